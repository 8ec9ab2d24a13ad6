#pragma once

#include "kavrel/platform/core/archive.h"
#include "kavrel/platform/core/arrays.h"

namespace kavrel {

/// The BP, the EP or one IP of a VK2005 design, in metres. The members are in file order.
class CVkIpData : public CObject {
public:
    double m_dX = 0.0;  ///< easting
    double m_dY = 0.0;  ///< northing
    double m_dR = 0.0;
    double m_dA1 = 0.0;
    double m_dA2 = 0.0;
    double m_dR2 = 0.0;
    double m_dACpx = 0.0;
    double m_dParabolaFactor = 0.0;  ///< transition factor of a railway curve
    double m_dSpeed = 0.0;           ///< design speed in km/h

    CVkIpData() = default;
    CVkIpData(double dX, double dY, double dR, double dA1, double dA2, double dR2, double dACpx,
              double dParabolaFactor, double dSpeed);

    void Serialize(CArchive& ar) override;
};

/// One row of a design's ground line, profile or cross slopes. Stations and lengths are in
/// kilometres, elevations in metres, and cross slopes are fractions.
///
///                 m_d0           m_d1            m_d2         m_d3
///     ground      -              station         elevation    -
///     VIP         -              station         elevation    length of the vertical curve
///     slope       left station   right station   left slope   right slope
class CVkStationData : public CObject {
public:
    double m_d0 = 0.0;
    double m_d1 = 0.0;
    double m_d2 = 0.0;
    double m_d3 = 0.0;
    int m_nFlag = 0;  ///< means nothing to an alignment

    CVkStationData() = default;
    CVkStationData(double d0, double d1, double d2, double d3, int nFlag);

    void Serialize(CArchive& ar) override;
};

/// A document of the road-design program VK2005 (*.vkd). It owns its records.
class CVkDocument {
public:
    static constexpr int kRailway = 2;

    CString m_strName;                                ///< of the project
    int m_nType = 0;                                  ///< kRailway, or a kind of road
    CTypedPtrArray<CObArray, CVkIpData*> m_arrPoint;  ///< BP, the IPs, EP
    CTypedPtrArray<CObArray, CVkStationData*> m_arrGround;
    CTypedPtrArray<CObArray, CVkStationData*> m_arrVip;
    CTypedPtrArray<CObArray, CVkStationData*> m_arrSlope;

    CVkDocument() = default;
    CVkDocument(const CVkDocument&) = delete;
    CVkDocument& operator=(const CVkDocument&) = delete;
    ~CVkDocument();

    /// The name, the type, then each list as a count and its records. Loading drops a slope record
    /// whose left station repeats the one before it. A count that is negative or that the data
    /// doesn't cover raises CArchiveException, and so does a value that is not finite, also once
    /// it is in millimetres. The exception names the byte.
    void Serialize(CArchive& ar);
};

}  // namespace kavrel
