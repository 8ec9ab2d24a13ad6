#pragma once

#include "kavrel/utility/point.h"

// Curves other than the circle, each in a frame of its own.

namespace kavrel {

/// The point at length dL on the clothoid of parameter dA (A² = R·L) that leaves the origin along
/// +x and turns toward +y; (0, 0) when either is 0. It is good to a few units in the last place of
/// the length at any turn: by its series up to three radians, by the rest of the Fresnel integrals
/// beyond. Where the turn overflows the point is the clothoid's limit, |A| √π / 2 along both axes.
CDPoint GetXyClothoidLocal(double dA, double dL);

/// On the ellipse with the semi-axes dA along x and dB along y, the direction of the point with the
/// parameter angle dAngle, or without bToPolar the reverse. Both angles lie in [0, 2π).
double GetAngleOnEllipse(double dAngle, double dA, double dB, short bToPolar);

/// The kinds of curve that rise from the origin.
enum CurveType { kCurveCircle, kCurveParabola, kCurvePower };

/// What fixes the curve of the CurveType nType through (dA, dB): the circle's radius, the k of
/// y = k·x², or the n of y = xⁿ. 0.0 when dA or dB is 0, and for any other type.
double GetCurveCoefficient(double dA, double dB, int nType);

/// The ordinate at dX of that curve through (dL, dH); 0.0 when dH is 0 or there is no such curve.
/// A negative dH mirrors the curve of -dH. The power curve is turned over so that its vertex is
/// (dL, dH); beyond its radius the circle has no point, and the result is NaN.
double GetOrdinateOfCurve(double dL, double dH, double dX, int nType);

/// The length of y = dA·x^dN between two abscissae, by chords dStep wide from the smaller one. A
/// rest shorter than a step isn't measured, so a step that is not positive gives 0.0. More than a
/// million chords are replaced by that many wider ones.
double GetLengthOfPowerCurve(double dX1, double dX2, double dA, double dN, double dStep);

}  // namespace kavrel
