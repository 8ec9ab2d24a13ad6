#pragma once

#include <vector>

#include "kavrel/platform/core/cstring.h"
#include "kavrel/platform/core/object.h"
#include "kavrel/platform/ui/pixels.h"

// Fonts, pens and bitmaps, known by handles. Any thread may use a handle. One that is null, deleted
// or of another kind makes a call fail and does no harm.

namespace kavrel {

/// What a window is painted on. Whoever shows the window provides it.
class CDC {
public:
    virtual ~CDC() = default;

    virtual void FillSolidRect(const CRect& rect, COLORREF color) = 0;
};

using HANDLE = void*;
using HGDIOBJ = HANDLE;
using HFONT = struct FontHandle*;
using HBITMAP = struct BitmapHandle*;
using HICON = struct IconHandle*;

inline constexpr int LF_FACESIZE = 32;
inline constexpr BYTE DEFAULT_CHARSET = 1;
inline constexpr BYTE OUT_DEVICE_PRECIS = 5;
inline constexpr BYTE CLIP_LH_ANGLES = 16;
inline constexpr BYTE DEFAULT_QUALITY = 0;

struct LOGFONT {
    /// Cuts a long name to fit, between two characters.
    void SetFaceName(const CString& name);
    /// Safe also when a host has filled lfFaceName to its end.
    CString GetFaceName() const;
    bool operator==(const LOGFONT&) const = default;

    long lfHeight = 0;
    long lfWidth = 0;
    long lfEscapement = 0;
    long lfOrientation = 0;
    long lfWeight = 0;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    BYTE lfCharSet = 0;
    BYTE lfOutPrecision = 0;
    BYTE lfClipPrecision = 0;
    BYTE lfQuality = 0;
    BYTE lfPitchAndFamily = 0;
    char lfFaceName[LF_FACESIZE] = {};
};

inline constexpr UINT PS_SOLID = 0;

struct LOGPEN {
    UINT lopnStyle = PS_SOLID;
    long lopnWidth = 0;
    COLORREF lopnColor = 0;
};

struct BITMAP {
    bool operator==(const BITMAP&) const = default;

    CSize size;
    std::vector<COLORREF> pixels;  ///< row by row from the top
};

/// The caller owns a new handle, and gives it up with DeleteObject.
HFONT CreateFontIndirect(const LOGFONT* pLogFont);
/// Null unless the bitmap has pixels, and as many as its size says.
HBITMAP CreateBitmapIndirect(const BITMAP* pBitmap);
BOOL DeleteObject(HGDIOBJ hObject);

/// Copy an object's description. FALSE leaves the target as it was.
BOOL GetObject(HGDIOBJ hObject, LOGFONT* pLogFont);
BOOL GetObject(HGDIOBJ hObject, LOGPEN* pLogPen);
BOOL GetObject(HGDIOBJ hObject, BITMAP* pBitmap);

/// Owns one handle, or none.
class CGdiObject : public CObject {
public:
    CGdiObject() = default;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    ~CGdiObject() override { kavrel::DeleteObject(m_hObject); }

    /// Takes the handle over, and deletes the one it had. FALSE for null.
    BOOL Attach(HGDIOBJ hObject);
    HGDIOBJ GetSafeHandle() const { return m_hObject; }

private:
    HGDIOBJ m_hObject = nullptr;
};

class CFont : public CGdiObject {
public:
    BOOL CreateFontIndirect(const LOGFONT* pLogFont) {
        return Attach(kavrel::CreateFontIndirect(pLogFont));
    }
    BOOL GetLogFont(LOGFONT* pLogFont) const { return GetObject(GetSafeHandle(), pLogFont); }
};

class CPen : public CGdiObject {
public:
    BOOL CreatePen(UINT nPenStyle, int nWidth, COLORREF crColor);
};

class CBitmap : public CGdiObject {
public:
    BOOL CreateBitmapIndirect(const BITMAP* pBitmap) {
        return Attach(kavrel::CreateBitmapIndirect(pBitmap));
    }
    BOOL GetBitmap(BITMAP* pBitmap) const { return GetObject(GetSafeHandle(), pBitmap); }
};

}  // namespace kavrel
