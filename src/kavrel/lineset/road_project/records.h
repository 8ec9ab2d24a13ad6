#pragma once

#include "kavrel/platform/core/cstring.h"

// What the readers take from the files of Road Project. Every length is in metres.

namespace kavrel {

/// The BP, the EP or one IP of a plan.
class CRpIpData {
public:
    /// "BP", "EP" or "IP" from a calculation sheet. From an export file the whole line that opened
    /// the record, in upper case and trimmed.
    CString m_strName;
    double m_dX = 0.0;   ///< northing
    double m_dY = 0.0;   ///< easting
    double m_dR = 0.0;   ///< of an egg-shaped curve the first radius
    double m_dR2 = 0.0;  ///< the second radius of an egg-shaped curve
    double m_dA1 = 0.0;
    double m_dA2 = 0.0;
    double m_dACpx = 0.0;   ///< parameter of the clothoid between the two radii
    double m_dSpeed = 0.0;  ///< design speed, as the file gives it

    /// Keeps the name.
    void Clear() { *this = {m_strName}; }
    bool operator==(const CRpIpData&) const = default;
};

/// One row of a profile.
class CRpVipData {
public:
    double m_dStation = 0.0;
    double m_dElevation = 0.0;
    double m_dLength = 0.0;  ///< of the vertical curve

    void Clear() { *this = {}; }
    bool operator==(const CRpVipData&) const = default;
};

/// One point of a ground line.
class CRpEarthData {
public:
    double m_dStation = 0.0;
    double m_dElevation = 0.0;

    void Clear() { *this = {}; }
    bool operator==(const CRpEarthData&) const = default;
};

}  // namespace kavrel
