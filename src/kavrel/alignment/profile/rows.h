#pragma once

#include "kavrel/platform/core/arrays.h"
#include "kavrel/platform/core/object.h"

namespace kavrel {

/// The cross slope of one side of the road at a station.
class CSlop : public CObject {
public:
    double m_dStation = 0.0;  ///< mm
    double m_dSlop = 0.0;     ///< a fraction; -0.02 falls away from the centre line by 2 %

    /// A copy of pSrc, or zeros.
    explicit CSlop(const CSlop* pSrc = nullptr);
    CSlop(double dStation, double dSlop) : m_dStation(dStation), m_dSlop(dSlop) {}

    /// Station and slope, then 40 reserved bytes that are written as zeros and never read.
    void Serialize(CArchive& ar) override;
};

/// A point of the ground line.
class CVEarthLine : public CObject {
public:
    double m_dStation = 0.0;  ///< mm
    double m_dEle = 0.0;      ///< mm

    CVEarthLine() = default;
    CVEarthLine(double dStation, double dEle) : m_dStation(dStation), m_dEle(dEle) {}

    /// Station, then elevation.
    void Serialize(CArchive& ar) override;
};

using SlopeRows = CTypedPtrArray<CObArray, CSlop*>;
using GroundPoints = CTypedPtrArray<CObArray, CVEarthLine*>;

}  // namespace kavrel
