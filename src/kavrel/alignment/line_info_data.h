#pragma once

#include "kavrel/alignment/element/ip_record.h"
#include "kavrel/platform/core/cstring.h"
#include "kavrel/platform/core/types.h"
#include "kavrel/utility/point.h"

namespace kavrel {

/// The step of the polylines that draw transitions, in mm.
inline constexpr double kDefaultStepClothoid = 600.0;

/// The plain values of an alignment (CLineInfo) with their defaults. Lengths are in mm.
struct LineInfoData {
    BOOL m_bIpDataTotal = FALSE;         ///< set once the elements have been built
    BOOL m_bValidLineInuptData = FALSE;  ///< set by the host; nothing is built without it
    CString m_strNameLineEach;           ///< the name by which a set finds the alignment
    CString m_strNameProject;
    CString m_strVersion = "2.01";
    DWORD m_dwData = 0;     ///< the host's own
    BOOL m_bOption = TRUE;  ///< only stored

    // The plan.
    CDPoint m_xyBp;  ///< beginning point; x east, y north
    CDPoint m_xyEp;  ///< end point
    double m_dStaBp = 0.0;
    short m_nQtyIp = 0;  ///< IP records in use; BP and EP don't count
    /// The elements that matching searches, the end excluded; negative while unset.
    long m_nSearchIpStt = -1;
    long m_nSearchIpEnd = -1;

    // Railways.
    BYTE m_bRailRoad = 0;
    double m_dFactorCant = 11.8;  ///< C of the cant C V² / R
    double m_dGauge = 1435.0;
    double m_dCantMax = kDefaultCantMax;    ///< for records from archives that have none
    double m_dCantRadiusLimit = 2000000.0;  ///< a larger radius has this one's cant; 0 for none
    double m_dCantReduce = 33.0;            ///< taken off the cant
    double m_dRunOffFactor = 1700.0;        ///< run-off length over cant, without transition

    // Drawings and reports.
    BOOL m_bShow = TRUE;            ///< drawn with its set
    double m_dUnitChain = 20000.0;  ///< spacing of the chain stations
    double m_dStepClothoid = kDefaultStepClothoid;
    double m_dTextHeightIp = 5000.0;
    double m_dTextHeightChain = 2000.0;
    double m_dGridCoord = 100000.0;  ///< spacing of the coordinate grid
    BOOL m_bDrawChain = TRUE;
    BOOL m_bTextCant = FALSE;
    BOOL m_bTextStation = TRUE;
    BOOL m_bTextCoord = FALSE;
};

}  // namespace kavrel
