#pragma once

#include "kavrel/alignment/element/clothoid.h"
#include "kavrel/alignment/element/ip_record.h"
#include "kavrel/utility/point.h"

namespace kavrel {

/// The values of an element (CLineSplit): all that an assignment copies. Millimetres and radians.
struct LineSplitData {
    /// +1 counter-clockwise, -1 clockwise. An egg with R < R2 holds the opposite of its real turn.
    long m_nDir = 1;
    long m_nIp = 0;      ///< index of the IP, from 0
    CClothoid m_CldFir;  ///< seen from the previous point: the entry transition
    CClothoid m_CldSec;  ///< seen from the next point: the exit transition
    CDPoint m_xyPrev;    ///< the previous IP, or the BP
    CDPoint m_xyIp;      ///< on an alignment without IP, the EP
    CDPoint m_xyNext;    ///< the next IP, or the EP

    double m_dLenTotal = 0.0;         ///< from the BTC to the ETC
    double m_dLenPrevToBtc = 0.0;     ///< from the previous point to the BTC
    double m_dL1 = 0.0;               ///< entry transition; of an egg, its whole length
    double m_dLc = 0.0;               ///< circle
    double m_dL2 = 0.0;               ///< exit transition
    double m_dLenStraightNext = 0.0;  ///< from the ETC to the next BTC or the EP; 0 for an overlap
    double m_dLenEtcToNext = 0.0;     ///< from the ETC to the next point
    double m_dLenStt = 0.0;           ///< along the alignment from the BP to the BTC

    CDPoint m_xyBtc;  ///< start of the entry transition
    CDPoint m_xyBc;   ///< start of the circle
    CDPoint m_xyEc;   ///< end of the circle
    CDPoint m_xyEtc;  ///< end of the exit transition

    /// The deflection at the IP as either clothoid has it. A railway element holds the directions
    /// of its two tangents here.
    double m_dIA = 0.0;
    double m_dIASec = 0.0;
    CDPoint m_xyCenter;
    double m_dTau1 = 0.0;  ///< angle through which the entry transition turns
    double m_dTau2 = 0.0;  ///< angle through which the exit transition turns

    // From the IP record.
    double m_dCantMax = kDefaultCantMax;
    double m_dR = 0.0;
    double m_dA1 = 0.0;
    double m_dA2 = 0.0;
    double m_dParabolaFactor = 0.0;
    double m_dSpeed = 100000.0;
    double m_dACpx = 0.0;
    double m_dR2 = 0.0;
};

}  // namespace kavrel
