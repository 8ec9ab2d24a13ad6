#include "kavrel/drawiface/view/image.h"

namespace kavrel {

BOOL CImage::Create(const BITMAP& bitmap, const CString& strFileName) {
    auto copy = std::make_shared<CBitmap>();
    if (!copy->CreateBitmapIndirect(&bitmap)) return FALSE;
    m_fileName = strFileName;
    m_bitmap = std::move(copy);
    m_size = bitmap.size;
    return TRUE;
}

}  // namespace kavrel
