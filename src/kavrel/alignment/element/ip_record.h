#pragma once

#include "kavrel/utility/point.h"

namespace kavrel {

/// The usual limit of the cant, in mm.
inline constexpr double kDefaultCantMax = 160.0;

/// One intersection point as it was entered, with the values that shape its curve, in mm.
/// A transition factor above 0 makes it a railway curve; else R, R2 and the egg parameter, when
/// none is 0, make it an egg; else it is a circle between two clothoids.
class CIPRecord {
public:
    int m_nTag = 0;                  ///< the host's own
    CDPoint m_xyIp;                  ///< x east, y north
    double m_dA1 = 0.0;              ///< parameter of the entry transition; 0 for none
    double m_dA2 = 0.0;              ///< parameter of the exit transition; 0 for none
    double m_dR = 0.0;               ///< 0 for a corner without curve; of an egg, the first radius
    double m_dACpx = 0.0;            ///< parameter of the egg clothoid
    double m_dR2 = 0.0;              ///< second radius of the egg
    double m_dParabolaFactor = 0.0;  ///< length of a railway transition over its cant
    double m_dSpeed = 0.0;           ///< design speed, km/h × 1000
    double m_dCantMax = kDefaultCantMax;  ///< 0 for no limit

    CIPRecord() = default;
    /// A copy of pSrc, or the defaults.
    explicit CIPRecord(const CIPRecord* pSrc);
    CIPRecord(const CIPRecord&) = default;
    CIPRecord& operator=(const CIPRecord&) = default;
    virtual ~CIPRecord() = default;

    bool IsRailway() const { return m_dParabolaFactor > 0.0; }
    bool IsEgg() const { return !IsRailway() && m_dR != 0.0 && m_dR2 != 0.0 && m_dACpx != 0.0; }

    /// Resets everything but the tag.
    void SetDataDefault();

    /// The record's version, then every member. A record of version 0 has no maximum cant, and
    /// loading it leaves that as it is.
    void Serialize(CArchive& ar);
    /// The form in alignment archives up to version 26: IP, A1, A2 and R.
    void SerializeOld(CArchive& ar);
};

/// Both run Serialize, so the archive's direction decides.
inline CArchive& operator<<(CArchive& ar, CIPRecord& rec) {
    rec.Serialize(ar);
    return ar;
}

inline CArchive& operator>>(CArchive& ar, CIPRecord& rec) {
    return ar << rec;
}

}  // namespace kavrel
