#pragma once

#include "kavrel/utility/point.h"

// The axis of a catenary arch of span dL, rise dF and arch-axis coefficient dM, in mm. dX counts
// from the crown along +x, and the springings lie dF below the crown at ±dL/2. The arch is flat
// when dM is not above 1 or the span is 0. A walk of more than a million steps takes longer ones.

namespace kavrel {

/// Above the crown, so never positive for a positive rise.
double GetCatenaryHeight(double dL, double dF, double dM, double dX);
CDPoint GetXyCatenary(double dL, double dF, double dM, CDPoint xyCrown, double dX);

/// The unit tangent toward growing x.
CDPoint GetCatenaryDirection(double dL, double dF, double dM, CDPoint xyCrown, double dX);

/// The length from dX1 to dX2 by chords 10 mm wide; a single chord when dX2 is the smaller, and
/// 0.0 when either is not finite.
double GetCatenaryLength(double dL, double dF, double dM, CDPoint xyCrown, double dX1, double dX2);

/// The dX that lies dLength along the arch from dXStart, toward -x when it is negative; dXStart
/// for a length that is not finite.
double GetXByCatenaryLength(double dL, double dF, double dM, CDPoint xyCrown, double dXStart,
                            double dLength);

/// Meets a line with the arch, raised by dDy and taken as chords 500 mm wide over dRange times its
/// span. Returns 1 and the crossing nearest to xyLine, or 0 and leaves xyMatch.
int GetXyMatchCatenaryAndLine(double dL, double dF, double dM, CDPoint xyCrown, CDPoint xyLine,
                              CDPoint vDir, CDPoint& xyMatch, double dDy, double dRange);

}  // namespace kavrel
