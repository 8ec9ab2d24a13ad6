#include "kavrel/lineset/dxf/internal/chaining.h"

#include <algorithm>
#include <cmath>

#include "kavrel/drawiface/entity/curves.h"
#include "kavrel/utility/rounding.h"

namespace kavrel::internal {
namespace {

/// In degrees. The IP of a wider curve would lie far from it, and at a half turn there is none.
constexpr double kPieceSweep = 90.0;

/// In degrees: what the angles of an arc are off by, at most, when a file has six decimals of
/// them. So small a remainder goes to the piece before it.
constexpr double kSweepRounding = 2e-6;

void AppendCurves(const CObArc& arc, bool isForward, std::vector<Corner>& corners) {
    const double start = isForward ? arc.m_dAngStt : arc.m_dAngStt + arc.m_dAngSweep;
    const double turn = (arc.m_dAngSweep > 0.0) == isForward ? 1.0 : -1.0;
    const double sweep = std::fabs(arc.m_dAngSweep);
    const int pieces = std::max(Truncate(std::ceil((sweep - kSweepRounding) / kPieceSweep)), 1);
    for (int i = 0; i < pieces; ++i) {
        const double done = i * kPieceSweep;
        const double half = (i + 1 < pieces ? kPieceSweep : sweep - done) / 2.0;
        // The tangents at both ends of a piece cross on its bisector, R / cos(half) from the
        // centre.
        const CDPoint bisector = GetAngVecByRadian(ToRadian(start + turn * (done + half)));
        const double distance = arc.m_dRadius / std::cos(ToRadian(half));
        corners.push_back({CDPoint(arc.m_xyzCenter) + distance * bisector, arc.m_dRadius});
    }
}

std::vector<Corner> WithoutCurveEnds(const std::vector<Corner>& corners) {
    const auto isCurve = [&](long i) {
        return i >= 0 && i < std::ssize(corners) && corners[i].radius != 0.0;
    };
    std::vector<Corner> kept;
    for (long i = 0; i < std::ssize(corners); ++i) {
        if (isCurve(i) || !(isCurve(i - 1) || isCurve(i + 1))) kept.push_back(corners[i]);
    }
    return kept;
}

/// An arc on its own keeps the angle point at its end.
Plan PlanOfIsolated(const CDrawObject* object, const Ends& ends) {
    Plan plan{ends.start, {}, ends.end};
    if (object->GetEttKind() == ETT_ARC) AppendCorners(object, ends.start, plan.corners);
    return plan;
}

/// The chain that starts at the free end of `first`, whose other end is `linkedEnd`.
Plan WalkChain(ObjectLinks& links, const CDrawObject* first, const CDPoint& linkedEnd) {
    Plan plan;
    plan.bp = EndsOf(first)->Opposite(linkedEnd);
    CDPoint entry = plan.bp;
    for (const CDrawObject* object = first; object != nullptr;
         object = links.TakeLinked(object, entry)) {
        AppendCorners(object, entry, plan.corners);
        plan.ep = EndsOf(object)->Opposite(entry);
    }
    // The far end of the last object is the EP.
    if (!plan.corners.empty()) plan.corners.pop_back();
    return plan;
}

}  // namespace

void AppendCorners(const CDrawObject* object, const CDPoint& entry, std::vector<Corner>& corners) {
    const std::optional<Ends> ends = EndsOf(object);
    if (!ends) return;
    if (object->GetEttKind() == ETT_ARC) {
        const auto& arc = static_cast<const CObArc&>(*object);
        if (arc.m_dRadius == 0.0 || arc.m_dAngSweep == 0.0) return;
        AppendCurves(arc, ends->IsStartNearer(entry), corners);
    }
    corners.push_back({ends->Opposite(entry)});
}

std::vector<Plan> ChainObjects(CPtrList& objects, bool dropCurveEnds) {
    ObjectLinks links(objects);
    std::vector<Plan> plans;
    while (const CDrawObject* object = links.TakeIsolated()) {
        if (const auto ends = EndsOf(object)) plans.push_back(PlanOfIsolated(object, *ends));
    }
    for (CDPoint linkedEnd; const CDrawObject* first = links.TakeChainEnd(linkedEnd);) {
        Plan& plan = plans.emplace_back(WalkChain(links, first, linkedEnd));
        if (dropCurveEnds) plan.corners = WithoutCurveEnds(plan.corners);
    }
    links.RemoveTakenFrom(objects);
    return plans;
}

}  // namespace kavrel::internal
