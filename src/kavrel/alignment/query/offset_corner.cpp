#include <limits>
#include <optional>
#include <vector>

#include "kavrel/alignment/internal/nearest.h"
#include "kavrel/alignment/internal/offset_piece.h"
#include "kavrel/alignment/line_info.h"
#include "kavrel/utility/plane/intersections.h"

namespace kavrel {
namespace {

using internal::OffsetPiece;
using Piece = CLineSplit::Piece;

/// A curve that ends nearer than this to an IP, in mm, ends at it.
constexpr double kCurveAtIp = 1.0;

/// Following a transition's tangents to the corner doubles the correct digits with each step.
constexpr int kMaxCornerSteps = 20;

/// The parallel on one side of a corner: a circle, or else a line. Where the side is a curve that
/// ends in a transition, the line is one of its tangents.
class CornerSide {
public:
    /// `leg` is the IP with the direction of travel. `end` is the neighbour's key point toward it.
    CornerSide(const Pose& leg, double offset, const CLineSplit* neighbour,
               CLineSplit::LINE_POINT end)
        : m_line{leg.Offset(offset), leg.tangent} {
        if (neighbour == nullptr || !(neighbour->m_dR > 0.0) ||
            !((neighbour->GetXyByPoint(end) - leg.xy).GetLength() < kCurveAtIp)) {
            return;
        }
        const double transition =
            end == CLineSplit::POINT_BTC ? neighbour->m_dL1 : neighbour->m_dL2;
        if (transition == 0.0 && !neighbour->IsTypeComplexLine_Split()) {
            m_circle.emplace(*neighbour, Piece::kCircle, offset);
            return;
        }
        for (const Piece kind : {Piece::kEntryTransition, Piece::kCircle, Piece::kExitTransition}) {
            const OffsetPiece piece(*neighbour, kind, offset);
            if (!piece.IsEmpty()) m_curve.push_back(piece);
        }
    }

    /// Takes the curve's tangent nearest to xy as the line.
    void Follow(CDPoint xy) {
        double least = std::numeric_limits<double>::infinity();
        for (const OffsetPiece& piece : m_curve) {
            const Pose pose = piece.NearestPose(xy);
            const double distance = (pose.xy - xy).GetLength();
            if (!(distance < least)) continue;
            least = distance;
            m_line = pose;
        }
    }

    /// Of two points, the one nearer to `near`.
    std::optional<CDPoint> Meet(const CornerSide& other, CDPoint near) const {
        if (m_circle && !other.m_circle) return other.Meet(*this, near);
        CDPoint first;
        CDPoint second;
        int count = 0;
        if (!other.m_circle) {
            // Straights in line have no corner, even where both parallels run through one point.
            const bool areStraights = m_curve.empty() && other.m_curve.empty();
            if (areStraights && m_line.tangent.Cross(other.m_line.tangent) == 0.0) return {};
            count = GetXyMatchLineAndLine(m_line.xy, m_line.tangent, other.m_line.xy,
                                          other.m_line.tangent, first);
        } else if (!m_circle) {
            count = GetXyMatchLineAndCircle(m_line.xy, m_line.tangent, other.m_circle->Centre(),
                                            other.m_circle->Radius(), first, second);
        } else if (other.m_circle->Radius() >= 0.0) {
            count = GetXyMatchCircleAndCircle(m_circle->Centre(), m_circle->Radius(),
                                              other.m_circle->Centre(), other.m_circle->Radius(),
                                              first, second);
        }
        if (count == 0) return {};
        const bool secondIsNearer = (second - near).GetLength() < (first - near).GetLength();
        return count == 2 && secondIsNearer ? second : first;
    }

private:
    Pose m_line;
    std::optional<OffsetPiece> m_circle;
    std::vector<OffsetPiece> m_curve;
};

}  // namespace

int CLineInfo::GetXyMatchLineOnlyNoRadiusByIp(long nIp, double dDis1, double dDis2,
                                              CDPoint& xy) const {
    const CLineSplit* element = GetLineSplitByIp(nIp);
    if (m_nQtyIp == 0 || element == nullptr || element->m_dR != 0.0 ||
        !internal::IsWithinReach(dDis1) || !internal::IsWithinReach(dDis2)) {
        return 0;
    }
    const CDPoint ip = element->m_xyIp;
    const Pose legIn{ip, (ip - element->m_xyPrev).Unit()};
    const Pose legOut{ip, (element->m_xyNext - ip).Unit()};
    CornerSide entry(legIn, dDis1, element->m_pPrev, CLineSplit::POINT_ETC);
    CornerSide exit(legOut, dDis2, element->m_pNext, CLineSplit::POINT_BTC);

    std::optional<CDPoint> previous;
    for (int step = 0; step < kMaxCornerSteps; ++step) {
        const auto corner = entry.Meet(exit, legIn.Offset(dDis1));
        if (!corner) return 0;
        if (previous && internal::Coincide(*corner, *previous)) {
            xy = *corner;
            return 1;
        }
        entry.Follow(*corner);
        exit.Follow(*corner);
        previous = corner;
    }
    return 0;
}

}  // namespace kavrel
