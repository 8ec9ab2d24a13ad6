#pragma once

#include <array>

#include "kavrel/drawiface/entity/colors.h"
#include "kavrel/platform/core/cstring.h"
#include "kavrel/platform/core/types.h"

// The records of a drawing's tables.

namespace kavrel {

class CObLayer {
public:
    CString m_strKey;
    long m_nColor = kColorForeground;
    /// The entities of a layer that is not visible are neither painted nor picked.
    BOOL m_bVisible = TRUE;
    /// Whether surfaces drawn on it take its colour, whatever the pen's is.
    BOOL m_bColorsSurfaces = FALSE;
    CString m_strLineType;

    CObLayer() = default;
    CObLayer(const CObLayer&) = default;
    CObLayer& operator=(const CObLayer&) = default;
    virtual ~CObLayer() = default;

    CString GetKeyString() const { return m_strKey; }
};

/// A line type.
class CObLType {
public:
    CString m_strKey;
    DWORD m_dwFlags = 0;
    CString m_strDescription;
    double m_dPatternLength = 0.0;
    /// The lengths of the pattern's strokes, and as negative numbers of its gaps.
    std::array<double, 30> m_dDash{};
    long m_nDashCount = 0;

    CObLType() = default;
    CObLType(const CObLType&) = default;
    CObLType& operator=(const CObLType&) = default;
    virtual ~CObLType() = default;

    CString GetKeyString() const { return m_strKey; }
};

/// A named way of writing texts.
class CObStyle {
public:
    CString m_strKey;
    CString m_strFontFile;
    CString m_strBigFontFile;
    CString m_strFaceName;
    CString m_strDescription;
    /// Words that belong to the host.
    std::array<DWORD, 12> m_dwData{};

    CObStyle() = default;
    CObStyle(const CObStyle&) = default;
    CObStyle& operator=(const CObStyle&) = default;
    virtual ~CObStyle() = default;

    CString GetKeyString() const { return m_strKey; }
};

/// A layer's name with its place in a list of layers.
class CLayerTerm {
public:
    CString m_strLayer;
    POSITION m_pos = nullptr;

    CLayerTerm() = default;
    CLayerTerm(const CString& name, POSITION pos) : m_strLayer(name), m_pos(pos) {}
    CLayerTerm(const CLayerTerm&) = default;
    CLayerTerm& operator=(const CLayerTerm&) = default;
    virtual ~CLayerTerm() = default;
};

/// The same for the texts of one colour.
class CTextTerm : public CLayerTerm {
public:
    long m_nColor = kColorOfPen;

    using CLayerTerm::CLayerTerm;
};

}  // namespace kavrel
