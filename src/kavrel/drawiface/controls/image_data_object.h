#pragma once

#include <memory>

#include "kavrel/platform/ui/data_transfer.h"

namespace kavrel {

/// Hands copies of one bitmap to a consumer. A copy of the object has the same count, format and
/// medium; an owned medium is released once, by the last of them that holds it. A null argument
/// that a member needs gives E_POINTER.
class CImageDataObject : public IDataObject {
public:
    CImageDataObject() = default;
    CImageDataObject(const CImageDataObject&) = default;
    CImageDataObject& operator=(const CImageDataObject&) = default;
    virtual ~CImageDataObject() = default;

    /// Knows IUnknown and IDataObject. For another interface *ppv stays as it was.
    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    /// The count starts at 0.
    ULONG AddRef() override { return ++m_count; }
    /// Deletes the object when the count falls to 0. Does nothing when it is 0 already.
    ULONG Release() override;

    /// A copy of the bitmap, whatever format is asked for; E_HANDLE when there is none.
    HRESULT GetData(FORMATETC* pfe, STGMEDIUM* pmed) override;
    /// With fRelease the object owns the medium. One that it owned before is released.
    HRESULT SetData(FORMATETC* pfe, STGMEDIUM* pmed, BOOL fRelease) override;

    HRESULT GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT QueryGetData(FORMATETC*) override { return E_NOTIMPL; }
    HRESULT GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
    HRESULT EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
    HRESULT DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
    HRESULT DUnadvise(DWORD) override { return E_NOTIMPL; }
    HRESULT EnumDAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }

private:
    struct HeldMedium;

    ULONG m_count = 0;
    std::shared_ptr<HeldMedium> m_held;
    FORMATETC m_format;
};

}  // namespace kavrel
