#pragma once

#include <array>

#include "kavrel/platform/core/arrays.h"
#include "kavrel/platform/ui/pixels.h"
#include "kavrel/utility/extent.h"

// Records that a host fills and keeps beside its views. They are copied member by member.

namespace kavrel {

/// What a view showed, to return to it later.
class CSketraStateElement {
public:
    CVector m_xyzBaseDrawPoint;
    CDRect m_rectDrawArea;
    double m_dRatioWindow = 1.0;
    CPoint m_ptMouse;
    COLORREF m_crBackground = 0;

    CSketraStateElement() = default;
    CSketraStateElement(const CSketraStateElement&) = default;
    CSketraStateElement& operator=(const CSketraStateElement&) = default;
    virtual ~CSketraStateElement() = default;
};

/// The camera of a view in space.
class CGLStateInfo {
public:
    /// Column by column.
    using Matrix = std::array<double, 16>;
    static constexpr Matrix kIdentity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    CVector m_xyzEye;
    CVector m_xyzTarget;
    CRect m_rectViewport;
    COLORREF m_crBackground = 0;
    Matrix m_dModelView = kIdentity;
    Matrix m_dProjection = kIdentity;

    CGLStateInfo() = default;
    CGLStateInfo(const CGLStateInfo&) = default;
    CGLStateInfo& operator=(const CGLStateInfo&) = default;
    virtual ~CGLStateInfo() = default;
};

/// The lights of a view in space.
class CLightingEffect {
public:
    struct Light {
        CVector position;
        COLORREF color = RGB(255, 255, 255);
    };

    CArray<Light> m_arrLight;

    long GetSize() const { return m_arrLight.GetSize(); }
};

/// The settings and the outcome of a host's conversion of a drawing file.
class CDwgReadWrite {
public:
    int m_nVersion = 0;
    int m_nCodePage = 949;
    int m_nEntitiesRead = 0;
    int m_nEntitiesWritten = 0;
    int m_nEntitiesSkipped = 0;
    CString m_strLastError;
    int m_nLastError = 0;

    CDwgReadWrite() = default;
    CDwgReadWrite(const CDwgReadWrite&) = default;
    CDwgReadWrite& operator=(const CDwgReadWrite&) = default;
    virtual ~CDwgReadWrite() = default;

    CString GetLastError() const { return m_strLastError; }
};

}  // namespace kavrel
