/*
 * Derives normals, sloped directions and skewed offsets, with each run and rise turned into a
 * height by one shared helper.
 */
#include "kavrel/utility/space/directions.h"

#include "kavrel/utility/rounding.h"
#include "kavrel/utility/vector_array.h"

namespace kavrel {
namespace {

double Climb(double distance, double run, double rise) {
    return run != 0.0 ? distance / run * rise : 0.0;
}

}  // namespace

CVector GetNormalBy3Point(const CVector& p1, const CVector& p2, const CVector& p3, BOOL bCcw) {
    const CVector normal = CVectorArray{p1, p2, p3}.GetNormal(0);
    return bCcw ? normal : -normal;
}

CVector GetDirectionBySlopes(CDPoint vPlan, double a1, double b1, double a2, double b2) {
    return CVector(vPlan.x, vPlan.y, Climb(vPlan.x, a1, b1) + Climb(vPlan.x, a2, b2)).Unit();
}

// A run of 1 makes the grade itself the rise: 0.02 and 0.03 over a vPlan.x of 1 climb 0.05.
CVector GetDirectionByGrades(CDPoint vPlan, double dGrade1, double dGrade2) {
    return GetDirectionBySlopes(vPlan, 1.0, dGrade1, 1.0, dGrade2);
}

CVector GetXyzBySkewOffset(CVector p, double a, double b, double c, double d, CDPoint vAngle,
                           CDPoint u, double dL) {
    if (dL == 0.0) return p;
    // Dividing by the sine keeps the square distance at dL: a skew of 30° moves p by 2·dL along u.
    CVector shift = u * dL / std::fabs(vAngle.y);
    shift.z = Climb(dL, a, b);
    if (Truncate(Round(vAngle.GetAngleDegree(), 0)) % 90 != 0) {
        shift.z -= Climb(dL * std::fabs(vAngle.x / vAngle.y), c, d);
    }
    return p + shift;
}

}  // namespace kavrel
