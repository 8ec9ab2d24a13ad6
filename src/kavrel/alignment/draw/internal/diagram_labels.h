#pragma once

#include "kavrel/drawiface/drawing/sketra.h"

// The shapes of label that the profile and the superelevation diagram have in common.

namespace kavrel::internal {

/// From a line to the base line of a text that stands on it, and of one that hangs under it, in
/// text heights.
inline constexpr double kAboveLine = 0.3;
inline constexpr double kBelowLine = 1.3;

/// The directions of an arrow's shaft, seen from its tip.
inline constexpr long kShaftToRight = 0;
inline constexpr long kShaftToLeft = 4;

/// The end of a bridge that a label belongs to. Its leaders point away from the bridge.
struct BridgeEnd {
    double outward;  ///< the sign of x
    long shaft;
    long align;  ///< of a text that reaches from outside toward the bridge
};

inline constexpr BridgeEnd kBridgeStart{-1.0, kShaftToLeft, kAlignStart};
inline constexpr BridgeEnd kBridgeFinish{1.0, kShaftToRight, kAlignEnd};

/// The angle is in degrees.
void SetTextPose(CSketra& drawing, double angle, long align);
/// Texts that read upward from their point.
void SetUprightTexts(CSketra& drawing);

/// "STA. 1K+234.5000" and "EL. 12.3400", from millimetres.
CString StationLabel(double station);
CString ElevationLabel(double elevation);

/// Two texts that start beside a point, on either side of a vertical line through it. They read
/// properly when texts are upright.
void DrawTextsBesideLine(CSketra& drawing, const CDPoint& start, const CString& left,
                         const CString& right);

/// A line of that length which rises outward from a point, with a title on it and a station under
/// it. The station text keeps one text height from the point.
void DrawShoulder(CSketra& target, const CDPoint& foot, const BridgeEnd& end, double length,
                  double stationWidth, const CString& title, const CString& station);

}  // namespace kavrel::internal
