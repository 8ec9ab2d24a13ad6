#include "kavrel/utility/tables/concrete.h"

#include <algorithm>
#include <cmath>

#include "kavrel/utility/rounding.h"
#include "kavrel/utility/tables/unit_conversion.h"

namespace kavrel {
namespace {

/// The design codes round gravity.
constexpr double kNewtonsPerKgf = 10.0;
/// A weight within this of that of normal concrete takes the simplified formula.
constexpr double kWeightTolerance = 0.00001;
constexpr double kNormalWeight = 2.3;      // tf/m³
constexpr double kNormalDensity = 2300.0;  // kg/m³

/// Ec = factor·weight^1.5·root + constant, where root is a root of the strength. Normal concrete
/// has one rounded number for the first two.
struct Formula {
    double factor;
    double normalFactor;
    double constant;

    double Modulus(double root, double weight, double normalWeight) const {
        const bool isNormal = Compare(weight, normalWeight, "=", kWeightTolerance);
        return (isNormal ? normalFactor : factor * std::pow(weight, 1.5)) * root + constant;
    }
};

constexpr Formula kUpTo300Kgf{4270.0, 15000.0, 0.0};
constexpr Formula kAbove300Kgf{3000.0, 10500.0, 70000.0};
constexpr Formula kUpTo30Mpa{0.043, 4700.0, 0.0};
constexpr Formula kAbove30Mpa{0.03, 3300.0, 7700.0};
constexpr Formula kOnMeanStrength{0.077, 8500.0, 0.0};
/// What the mean strength has over the design strength, in MPa.
constexpr double kStrengthMargin = 8.0;

double ModulusInMpa(double strength, double density, bool onMeanStrength) {
    if (onMeanStrength) {
        const double root = std::pow(strength + kStrengthMargin, 1.0 / 3.0);
        return kOnMeanStrength.Modulus(root, density, kNormalDensity);
    }
    const Formula& formula = strength <= 30.0 ? kUpTo30Mpa : kAbove30Mpa;
    return formula.Modulus(std::sqrt(strength), density, kNormalDensity);
}

}  // namespace

double GetBeta1(double dFck) {
    // 0.007 less for each whole 10 kgf/cm² above 280.
    const int steps = std::max(Truncate((dFck - 280.0) / 10.0), 0);
    return std::max(0.85 - 0.007 * steps, 0.65);
}

double GetConcreteModulus(double dFck, double dUnitWeight, BOOL bSI, BOOL bNewCode) {
    if (!bSI) {
        const Formula& formula = dFck <= 300.0 ? kUpTo300Kgf : kAbove300Kgf;
        return formula.Modulus(std::sqrt(dFck), dUnitWeight, kNormalWeight);
    }
    const CString stress = "kgf/cm²"_kr;
    const double strength = ConvertUnit(dFck, stress, "MPa", kNewtonsPerKgf);
    const double modulus = ModulusInMpa(strength, dUnitWeight * 1000.0, bNewCode);
    return ConvertUnit(modulus, "MPa", stress, kNewtonsPerKgf);
}

}  // namespace kavrel
