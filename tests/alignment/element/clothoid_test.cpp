#include <cmath>

#include <gtest/gtest.h>

#include "kavrel/alignment/line_info.h"

#include "support/alignments.h"

namespace kavrel {
namespace {

using namespace test;

/// The largest amount by which a chord of the centre line between stations `step` apart differs
/// from the chord of its circle of curvature, from one station to another. Across a step of the
/// curvature the chords are a thousand times shorter.
double WorstStep(const CLineInfo& line, double from, double to, double step) {
    double worst = 0.0;
    CDPoint before = line.GetXyLineDis(from, 0.0);
    for (double station = from + step; station <= to; station += step) {
        const CDPoint point = line.GetXyLineDis(station, 0.0);
        const double curvature = line.GetCurveRate(station - step / 2);
        if (step > 1.0 &&
            std::fabs(line.GetCurveRate(station - step) - line.GetCurveRate(station)) > 1e-8) {
            worst = std::fmax(worst, WorstStep(line, station - step, station, step / 1000));
        } else {
            const double chord = step * (1.0 - std::pow(step * curvature, 2) / 24.0);
            worst = std::fmax(worst, std::fabs((point - before).GetLength() - chord));
        }
        before = point;
    }
    return worst;
}

TEST(Clothoid, EggsThatTurnFarRunOnWithoutAStep) {
    const struct {
        double radius, radius2, a;
    } eggs[] = {
        {510000, 500000, 3588347.4781245594},  // one radian between the radii, 25 from the origin
        {500000, 510000, 3588347.4781245594},
        {810000, 800000, 3e6},
        {300000, 299000, 2.5e6},
        {400000, 410000, 4e6},
    };
    for (const auto& egg : eggs) {
        SCOPED_TRACE(testing::Message() << egg.radius << " to " << egg.radius2);
        const Curve curve = Egg(1, egg.radius, egg.radius2, egg.a);
        CString errors;
        const CLineInfo line = Route().Leg(1e7).At(curve).Leg(1e7).Build(&errors);
        EXPECT_EQ(errors, "");
        EXPECT_LT(WorstStep(line, line.m_dStaBp, line.GetStationEpLine(), 1000.0), 1e-6);
    }
}

}  // namespace
}  // namespace kavrel
