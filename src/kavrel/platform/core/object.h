#pragma once

namespace kavrel {

class CArchive;
class CDumpContext;

/// Names one of the class library's own classes.
struct CRuntimeClass {
    const char* m_lpszClassName;
};

/// Root of the classes that collections own and archives store.
class CObject {
public:
    virtual ~CObject() = default;

    /// The nearest base that belongs to the class library; Kavrel's classes add no information.
    virtual const CRuntimeClass* GetRuntimeClass() const;

    /// Stores or loads the object, whichever the archive is open for. The base has no data.
    virtual void Serialize(CArchive&) {}

    /// Hooks for a host's own diagnostics.
    virtual void AssertValid() const {}
    virtual void Dump(CDumpContext&) const {}

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

}  // namespace kavrel
