#include "kavrel/utility/point.h"
#include "kavrel/utility/rounding.h"

namespace kavrel {
namespace {

/// Keeps the rounding of a computed direction from pulling a whole degree below itself.
constexpr int kDegreeDecimals = 7;

/// Digits of the part of a second: enough for its leading zeros where it is a decimal fraction.
int FractionDigits(int scale) {
    int digits = 1;
    for (; scale > 0 && scale % 10 == 0; scale /= 10) ++digits;
    return scale == 1 ? digits : 1;
}

/// format takes degrees, minutes, seconds, and the width and value of the part of a second.
CString FormatDms(const char* format, double angle, int scale) {
    if (angle == 360.0) angle = 0.0;
    const int degrees = Truncate(angle);
    const double allMinutes = (angle - degrees) * 60.0;
    const int minutes = Truncate(allMinutes);
    const double allSeconds = (allMinutes - minutes) * 60.0;
    const int seconds = Truncate(allSeconds);
    const int fraction = Truncate((allSeconds - seconds) * 10.0 * scale);
    return Formatted(format, degrees, minutes, seconds, FractionDigits(scale), fraction);
}

}  // namespace

CString CDPoint::GetStringDMS(int nSecScale, BOOL bCad) const {
    const CString format = bCad ? CString("%3d%%%%d%02d'%02d.%0*d\"") : "%3d˚%02d´%02d.%0*d˝"_kr;
    return FormatDms(format, Round(GetAngleDegree(), kDegreeDecimals), nSecScale);
}

CString CDPoint::GetStringDMSDash(int nSecScale) const {
    return FormatDms("%3d-%02d-%02d-%0*d", GetAngleDegree(), nSecScale);
}

}  // namespace kavrel
