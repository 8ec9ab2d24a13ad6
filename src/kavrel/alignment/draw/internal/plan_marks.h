#pragma once

#include <vector>

#include "kavrel/alignment/line_info.h"
#include "kavrel/drawiface/drawing/sketra.h"

// The marks and labels that the plan and the sheet have in common. The two differ in their sizes.

namespace kavrel::internal {

inline constexpr long kPlanLabelColor = 1;
inline constexpr long kChainTickColor = 2;
inline constexpr long kPlanTextColor = 4;
inline constexpr long kIpPolygonColor = 5;

/// The mode of DrawCantValueByChain that writes labels.
inline constexpr int kWithLabels = 1;

/// The BP, the IPs and the EP as they were built; empty while they are not.
std::vector<CDPoint> IpPolygon(const CLineInfo& line);

/// "BP(name)", "EP(name)", and "IP 1" for index 0.
CString BpName(const CLineInfo& line);
CString EpName(const CLineInfo& line);
CString IpName(long index);
/// Centred on its point.
void DrawCornerName(CSketra& target, const CDPoint& at, const CString& name, double height);

/// The two circles that mark a corner of the IP polygon.
void DrawRing(CSketra& drawing, const CDPoint& centre, double outerRadius, double innerRadius);

struct KeyPoint {
    int ip;
    CLineSplit::LINE_POINT point;
    bool outside;  ///< the side of the curve on which its label stands
};

/// The key points that get a label. An egg's stand outside, clear of those of the circles that it
/// joins.
std::vector<KeyPoint> LabelledKeyPoints(const CLineInfo& line);
/// Nothing when the alignment has no such point.
void DrawKeyPointLabel(CSketra& target, const CLineInfo& line, const KeyPoint& key, double height,
                       bool withCoordinates);

/// The northing X and the easting Y in metres, to be appended to a label.
CString CoordinateText(const CDPoint& point);

}  // namespace kavrel::internal
