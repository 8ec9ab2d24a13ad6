/*
 * Keeps fonts, pens and bitmaps as plain descriptions in one table behind one mutex, with handles
 * as keys. Creating copies the caller's description in, GetObject copies it out, and DeleteObject
 * drops it. The owning classes hold a handle and go through the same functions.
 */
#include "kavrel/platform/ui/graphics.h"

#include <algorithm>
#include <mutex>
#include <variant>

#include "kavrel/platform/core/code_page.h"
#include "kavrel/platform/ui/internal/handle_table.h"

namespace kavrel {
namespace {

using Description = std::variant<LOGFONT, LOGPEN, BITMAP>;

constinit std::mutex objectsMutex;
constinit internal::HandleTable<HGDIOBJ, Description> objects;

HGDIOBJ AddObject(Description description) {
    const std::lock_guard lock(objectsMutex);
    return objects.Add(std::move(description));
}

template <class T>
BOOL Describe(HGDIOBJ handle, T* target) {
    const std::lock_guard lock(objectsMutex);
    // get_if gives null for another kind of object and also for the null pointer that Find returns
    // for an unknown handle, so the one test below covers both.
    const T* description = std::get_if<T>(objects.Find(handle));
    if (description == nullptr || target == nullptr) return FALSE;
    *target = *description;
    return TRUE;
}

// Divides rather than multiplying cx by cy, which could overflow. Six pixels fit 3 x 2, but not 4
// x 2, because 6 % 4 leaves 2.
bool IsComplete(const BITMAP& bitmap) {
    const long count = std::ssize(bitmap.pixels);
    const CSize size = bitmap.size;
    return count > 0 && size.cx > 0 && count % size.cx == 0 && count / size.cx == size.cy;
}

}  // namespace

void LOGFONT::SetFaceName(const CString& name) {
    const std::string_view fitting = CutToFit(name.View(), LF_FACESIZE - 1);
    // Zeroes the whole rest, not just one terminator: operator== compares the full array, so
    // remains of a longer name would make equal fonts differ.
    std::fill(std::ranges::copy(fitting, lfFaceName).out, std::end(lfFaceName), '\0');
}

CString LOGFONT::GetFaceName() const {
    return CString(std::string_view(lfFaceName, std::ranges::find(lfFaceName, '\0')));
}

HFONT CreateFontIndirect(const LOGFONT* pLogFont) {
    return pLogFont != nullptr ? static_cast<HFONT>(AddObject(*pLogFont)) : nullptr;
}

HBITMAP CreateBitmapIndirect(const BITMAP* pBitmap) {
    if (pBitmap == nullptr || !IsComplete(*pBitmap)) return nullptr;
    return static_cast<HBITMAP>(AddObject(*pBitmap));
}

BOOL DeleteObject(HGDIOBJ hObject) {
    const std::lock_guard lock(objectsMutex);
    return objects.Remove(hObject);
}

BOOL GetObject(HGDIOBJ hObject, LOGFONT* pLogFont) {
    return Describe(hObject, pLogFont);
}

BOOL GetObject(HGDIOBJ hObject, LOGPEN* pLogPen) {
    return Describe(hObject, pLogPen);
}

BOOL GetObject(HGDIOBJ hObject, BITMAP* pBitmap) {
    return Describe(hObject, pBitmap);
}

BOOL CGdiObject::Attach(HGDIOBJ hObject) {
    if (hObject == nullptr) return FALSE;
    // Attaching the handle already held must not delete it, as it stays in use.
    if (hObject != m_hObject) kavrel::DeleteObject(std::exchange(m_hObject, hObject));
    return TRUE;
}

BOOL CPen::CreatePen(UINT nPenStyle, int nWidth, COLORREF crColor) {
    return Attach(AddObject(LOGPEN{nPenStyle, nWidth, crColor}));
}

}  // namespace kavrel
