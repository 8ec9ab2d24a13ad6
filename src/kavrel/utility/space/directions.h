#pragma once

#include "kavrel/utility/vector.h"

// Directions and offsets in space. A slope is given as a run and a rise; one without a run counts
// as level.

namespace kavrel {

/// The unit normal about which the points run counter-clockwise (bCcw) or clockwise; null when they
/// lie on one line.
CVector GetNormalBy3Point(const CVector& p1, const CVector& p2, const CVector& p3, BOOL bCcw);

/// The unit vector over vPlan that rises by the slopes b1 : a1 and b2 : a2, both along vPlan.x.
CVector GetDirectionBySlopes(CDPoint vPlan, double a1, double b1, double a2, double b2);
CVector GetDirectionByGrades(CDPoint vPlan, double dGrade1, double dGrade2);

/// p moved along the plan direction u, which is skewed by the angle vector vAngle, until it is dL
/// further off in the square direction. It rises by the slope b : a over dL. It falls by the slope
/// d : c over dL·|cot| of the skew, unless that rounds to a multiple of 90°. A skew of 0 leaves the
/// plan position.
CVector GetXyzBySkewOffset(CVector p, double a, double b, double c, double d, CDPoint vAngle,
                           CDPoint u, double dL);

}  // namespace kavrel
