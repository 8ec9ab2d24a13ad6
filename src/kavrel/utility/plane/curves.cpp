#include "kavrel/utility/plane/curves.h"

#include <array>

namespace kavrel {
namespace {

// The Fresnel integrals as series in t = (L/A)², from the highest power down: x = L·Σ t²ⁿ/xₙ and
// y = L·t·Σ t²ⁿ/yₙ.
using Series = std::array<double, 6>;
constexpr Series kClothoidX = {-1.0 / 78033715200.0, 1.0 / 175472640.0, -1.0 / 599040.0,
                               1.0 / 3456.0,         -1.0 / 40.0,       1.0};
constexpr Series kClothoidY = {-1.0 / 1880240947200.0, 1.0 / 3530096640.0, -1.0 / 9676800.0,
                               1.0 / 42240.0,          -1.0 / 336.0,       1.0 / 6.0};

double Evaluate(const Series& series, double x) {
    double sum = series.front();
    for (std::size_t i = 1; i < series.size(); ++i) sum = sum * x + series[i];
    return sum;
}

}  // namespace

CDPoint GetXyClothoidLocal(double dA, double dL) {
    if (dA == 0.0 || dL == 0.0) return {};
    const double t = (dL / dA) * (dL / dA);
    return {dL * Evaluate(kClothoidX, t * t), dL * t * Evaluate(kClothoidY, t * t)};
}

}  // namespace kavrel
