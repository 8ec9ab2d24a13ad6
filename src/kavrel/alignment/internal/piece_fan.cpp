#include "kavrel/alignment/internal/piece_fan.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kavrel::internal {
namespace {

using Piece = CLineSplit::Piece;

/// What a fan leaves for rounding, in radians.
constexpr double kFanSlack = 1e-6;

/// Between two samples of a transition its tangent turns by at most this, in radians.
constexpr double kSampleTurn = 0.05;

/// A transition that would need more samples gets a whole fan.
constexpr double kMostSamples = 64.0;

/// A railway curve's parabolas end a little beside PC and CP, and the transitions of a curve that
/// doesn't fit its corner overlap; from this many mm on either side the poses hold again.
constexpr double kPastJoint = 2e-5;

/// The tangents from a to b and those within `spread` of their mean; every direction where a and
/// b differ by a quarter turn or more.
TangentFan Between(CDPoint a, CDPoint b, double spread) {
    if (a.IsNull() || b.IsNull()) return {};
    const double apart = std::atan2(std::fabs(a.Cross(b)), a.Dot(b));
    if (!(apart < kPi / 2.0)) return {};
    return {(a + b).Unit(), std::max(apart / 2.0, spread) + kFanSlack};
}

/// Where the tangent turns by no more than `turnPerMm` radians per mm, it lies within half the turn
/// of a step from the mean of the tangents at the step's ends.
TangentFan FanOfTransition(const CLineSplit& element, CLineSplit::Span span, double turnPerMm) {
    if (!(span.begin < span.end)) return TangentFan::None();
    std::vector<double> marks{span.begin, span.end};
    const bool railway = element.GetType() == CLineSplit::LINESPLIT_PARABOLA;
    if (railway || (!element.IsTypeComplexLine_Split() && element.m_dLc < 0.0)) {
        for (const double at : {element.m_dL1, element.m_dL1 + element.m_dLc}) {
            for (const double side : {-kPastJoint, 0.0, kPastJoint}) {
                if (span.begin < at + side && at + side < span.end) marks.push_back(at + side);
            }
        }
    }
    std::sort(marks.begin(), marks.end());
    const double steps = std::ceil((span.end - span.begin) * turnPerMm / kSampleTurn);
    if (!(turnPerMm > 0.0) || !(steps <= kMostSamples)) return {};
    TangentFan fan = TangentFan::None();
    for (std::size_t i = 0; i + 1 < marks.size(); ++i) {
        const double from = marks[i];
        const double length = marks[i + 1] - from;
        const double parts = std::max(std::ceil(length * turnPerMm / kSampleTurn), 1.0);
        const double step = length / parts;
        CDPoint tangent = element.GetPose(from).tangent;
        for (double k = 1.0; k <= parts; ++k) {
            const double at = k == parts ? marks[i + 1] : from + k * step;
            const CDPoint next = element.GetPose(at).tangent;
            fan = Enclosing(fan, Between(tangent, next, step * turnPerMm / 2.0));
            tangent = next;
        }
    }
    return fan;
}

/// The normals of a circle pass through its centre, from the BC on through the circle's angle.
TangentFan FanOfCircle(const CLineSplit& element) {
    const CDPoint fromCentre = (element.m_xyBc - element.m_xyCenter).Unit();
    const double half = element.m_dLc / element.m_dR / 2.0;
    const CDPoint middle = fromCentre.Rotate(GetAngVecByRadian(element.m_nDir * half));
    // Along the stations, as the tangents of the other pieces, so that the fans of many add up.
    const TangentFan fan{static_cast<double>(element.m_nDir) * middle.Rotate90(),
                         std::fabs(half) + kFanSlack};
    const bool finite =
        std::isfinite(fan.spread) && std::isfinite(fan.mean.x) && std::isfinite(fan.mean.y);
    return finite && !fan.mean.IsNull() ? fan : TangentFan{};
}

}  // namespace

TangentFan FanOf(const CLineSplit& element, Piece piece) {
    switch (piece) {
        case Piece::kEntryStraight:
        case Piece::kExitStraight: {
            if (piece == Piece::kEntryStraight && element.m_pPrev != nullptr) {
                return TangentFan::None();
            }
            const CDPoint tangent = element.GetStartOfStraight(piece).tangent;
            if (tangent.IsNull()) return TangentFan::None();
            return Between(tangent, tangent, 0.0);
        }
        case Piece::kCircle:
            if (element.m_dR == 0.0) {
                return Between(element.GetEntryTangent(), element.GetExitTangent(), 0.0);
            }
            if (!(element.m_dR > 0.0) || element.IsTypeComplexLine_Split()) {
                return TangentFan::None();
            }
            return FanOfCircle(element);
        default: {
            // Twice the sharpest curvature, for the parabolas of a railway curve.
            const double sharpest = element.IsTypeComplexLine_Split()
                                        ? std::min(element.m_dR, element.m_dR2)
                                        : element.m_dR;
            return FanOfTransition(element, element.GetSpan(piece), 2.0 / sharpest);
        }
    }
}

}  // namespace kavrel::internal
