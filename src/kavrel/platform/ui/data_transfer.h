#pragma once

#include <cstdint>
#include <string_view>

#include "kavrel/platform/ui/graphics.h"

// How one component hands a picture to another: counted objects, and the media that carry data.

namespace kavrel {

using ULONG = std::uint32_t;
/// Negative for a failure.
using HRESULT = std::int32_t;

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001);
inline constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002);
inline constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003);
inline constexpr HRESULT E_HANDLE = static_cast<HRESULT>(0x80070006);

/// Names an interface.
struct IID {
    bool operator==(const IID&) const = default;

    std::string_view name;
};
using REFIID = const IID&;

inline constexpr IID IID_IUnknown{"IUnknown"};
inline constexpr IID IID_IDataObject{"IDataObject"};

/// An object that counts its users, and ends with the last Release.
class IUnknown {
public:
    virtual HRESULT QueryInterface(REFIID riid, void** ppv) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    ~IUnknown() = default;
};

inline constexpr WORD CF_BITMAP = 2;
inline constexpr DWORD TYMED_NULL = 0;
inline constexpr DWORD TYMED_GDI = 16;

struct FORMATETC {
    WORD cfFormat = 0;
    DWORD tymed = TYMED_NULL;
};

struct STGMEDIUM {
    DWORD tymed = TYMED_NULL;
    HBITMAP hBitmap = nullptr;
    /// If set, it owns the bitmap, and is released in its place.
    IUnknown* pUnkForRelease = nullptr;
};

class IAdviseSink;
class IEnumFORMATETC;
class IEnumSTATDATA;

class IDataObject : public IUnknown {
public:
    virtual HRESULT GetData(FORMATETC* pfe, STGMEDIUM* pmed) = 0;
    virtual HRESULT GetDataHere(FORMATETC* pfe, STGMEDIUM* pmed) = 0;
    virtual HRESULT QueryGetData(FORMATETC* pfe) = 0;
    virtual HRESULT GetCanonicalFormatEtc(FORMATETC* pfeIn, FORMATETC* pfeOut) = 0;
    virtual HRESULT SetData(FORMATETC* pfe, STGMEDIUM* pmed, BOOL fRelease) = 0;
    virtual HRESULT EnumFormatEtc(DWORD dwDirection, IEnumFORMATETC** ppEnum) = 0;
    virtual HRESULT DAdvise(FORMATETC* pfe, DWORD dwFlags, IAdviseSink* pSink,
                            DWORD* pdwConnection) = 0;
    virtual HRESULT DUnadvise(DWORD dwConnection) = 0;
    virtual HRESULT EnumDAdvise(IEnumSTATDATA** ppEnum) = 0;

protected:
    ~IDataObject() = default;
};

/// An independent copy, which the caller owns. Null unless the format is CF_BITMAP and the handle
/// that of a bitmap.
HANDLE OleDuplicateData(HANDLE hSource, WORD cfFormat, UINT nFlags);

/// Gives up what the medium holds, and leaves it empty.
void ReleaseStgMedium(STGMEDIUM* pmed);

}  // namespace kavrel
