/*
 * Keeps one bitmap medium in a holder that copies of the object share, and gives out duplicates of
 * the bitmap. SetData fills the holder, GetData reads it, and the holder's destructor releases an
 * owned medium.
 */
#include "kavrel/drawiface/controls/image_data_object.h"

namespace kavrel {

struct CImageDataObject::HeldMedium {
    ~HeldMedium() {
        if (owned) ReleaseStgMedium(&medium);
    }

    /// A medium with a release interface brings a reference of its own, and so is never the same.
    bool IsSame(const STGMEDIUM& other) const {
        return medium.tymed == other.tymed && medium.hBitmap == other.hBitmap &&
               medium.pUnkForRelease == nullptr && other.pUnkForRelease == nullptr;
    }

    STGMEDIUM medium;
    bool owned = false;
};

HRESULT CImageDataObject::QueryInterface(REFIID riid, void** ppv) {
    if (riid != IID_IUnknown && riid != IID_IDataObject) return E_NOINTERFACE;
    if (ppv == nullptr) return E_POINTER;
    *ppv = static_cast<IDataObject*>(this);
    AddRef();
    return S_OK;
}

ULONG CImageDataObject::Release() {
    if (m_count == 0) return 0;
    if (--m_count > 0) return m_count;
    delete this;
    return 0;
}

HRESULT CImageDataObject::GetData(FORMATETC* /*pfe*/, STGMEDIUM* pmed) {
    if (pmed == nullptr) return E_POINTER;
    if (m_held == nullptr) return E_HANDLE;
    // The consumer gets a bitmap of its own and, as no release interface comes with it, frees it
    // itself.
    const HANDLE copy = OleDuplicateData(m_held->medium.hBitmap, CF_BITMAP, 0);
    if (copy == nullptr) return E_HANDLE;
    *pmed = {TYMED_GDI, static_cast<HBITMAP>(copy), nullptr};
    return S_OK;
}

HRESULT CImageDataObject::SetData(FORMATETC* pfe, STGMEDIUM* pmed, BOOL fRelease) {
    if (pfe == nullptr || pmed == nullptr) return E_POINTER;
    m_format = *pfe;
    // Setting the same medium again keeps the holder, since replacing one that owns the bitmap
    // would release the bitmap just passed in. Only the ownership changes then, for all copies
    // that share the holder.
    if (m_held == nullptr || !m_held->IsSame(*pmed)) {
        m_held = std::make_shared<HeldMedium>();
        m_held->medium = *pmed;
    }
    m_held->owned = fRelease;
    return S_OK;
}

}  // namespace kavrel
