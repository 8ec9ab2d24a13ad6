#pragma once

#include <memory>

#include "kavrel/platform/ui/graphics.h"

namespace kavrel {

/// A bitmap with the name of its file. Copies share the handle, which goes with the last of them.
class CImage {
public:
    CString m_strTitle;

    /// Holds a copy of the bitmap. FALSE, changing nothing, for one without pixels or with another
    /// number of them than its size says.
    BOOL Create(const BITMAP& bitmap, const CString& strFileName);

    BOOL IsValidate() const { return m_bitmap != nullptr; }
    /// An HBITMAP, or null.
    void* GetImageHandle() const { return m_bitmap ? m_bitmap->GetSafeHandle() : nullptr; }
    CString GetFileName() const { return m_fileName; }

    int GetXSize() const { return static_cast<int>(m_size.cx); }
    CSize GetSize() const { return m_size; }
    /// The width of a row as it is stored, in pixels. Rows of four bytes a pixel need no padding.
    int GetTotalWidth() const { return GetXSize(); }
    /// In bytes.
    long GetDataSize() const { return m_size.cx * long{sizeof(COLORREF)} * m_size.cy; }

private:
    std::shared_ptr<const CBitmap> m_bitmap;
    CSize m_size;
    CString m_fileName;
};

/// The description of a host's picture.
class CPicture {
public:
    /// In pixels.
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nBitsPerPixel = 0;
    DWORD m_dwFileSize = 0;

    CPicture() = default;
    CPicture(const CPicture&) = default;
    CPicture& operator=(const CPicture&) = default;
    virtual ~CPicture() = default;
};

}  // namespace kavrel
