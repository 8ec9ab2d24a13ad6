#include "kavrel/utility/rounding.h"

namespace kavrel {

double Round(double d, int nDecimal) {
    const double scale = std::pow(10.0, nDecimal);
    const double half = std::pow(10.0, -(nDecimal + 1.0)) * 5.0;
    return std::floor((d + half) * scale) / scale;
}

CDPoint Round(const CDPoint& p, int nDecimal) {
    return {Round(p.x, nDecimal), Round(p.y, nDecimal)};
}

CVector Round(const CVector& v, int nDecimal) {
    return {Round(v.x, nDecimal), Round(v.y, nDecimal), Round(v.z, nDecimal)};
}

double RoundUp(double d, int nDecimal) {
    const double scale = std::pow(10.0, nDecimal);
    return std::ceil(scale * d) / scale;
}

double RoundDown(double d, int nDecimal) {
    const double scale = std::pow(10.0, nDecimal);
    return std::floor(scale * d) / scale;
}

BOOL Compare(double a, double b, const CString& strOp, double dTol) {
    const auto names = [&](char op) { return strOp.Find(op) >= 0; };
    return (names('=') && std::fabs(a - b) <= dTol) || (names('>') && a - b > dTol) ||
           (names('<') && b - a > dTol);
}

BOOL Compare(CDPoint p1, CDPoint p2, const CString& strOp, double dTol) {
    return Compare(p1.x, p2.x, strOp, dTol) && Compare(p1.y, p2.y, strOp, dTol);
}

double NormalizeAngle(double dAngle, BOOL bRadian) {
    if (!std::isfinite(dAngle)) return 0.0;
    const double turn = bRadian ? kTwoPi : 360.0;
    const double rest = std::fmod(dAngle, turn);
    return rest < 0.0 ? rest + turn : std::fabs(rest);  // fabs: a whole turn back leaves -0.0
}

double NormalizeDegree(double dDegree) {
    return NormalizeAngle(dDegree, FALSE);
}

}  // namespace kavrel
