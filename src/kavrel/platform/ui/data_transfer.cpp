#include "kavrel/platform/ui/data_transfer.h"

#include <utility>

namespace kavrel {

HANDLE OleDuplicateData(HANDLE hSource, WORD cfFormat, UINT /*nFlags*/) {
    BITMAP bitmap;
    if (cfFormat != CF_BITMAP || !GetObject(hSource, &bitmap)) return nullptr;
    return CreateBitmapIndirect(&bitmap);
}

void ReleaseStgMedium(STGMEDIUM* pmed) {
    if (pmed == nullptr) return;
    const STGMEDIUM medium = std::exchange(*pmed, {});
    if (medium.pUnkForRelease != nullptr) {
        medium.pUnkForRelease->Release();
    } else if (medium.tymed == TYMED_GDI) {
        DeleteObject(medium.hBitmap);
    }
}

}  // namespace kavrel
