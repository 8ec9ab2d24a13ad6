#include "kavrel/alignment/internal/extension_bend.h"

#include <cmath>

#include "kavrel/utility/plane/intersections.h"

namespace kavrel::internal {
namespace {

/// Offset lines at a smaller angle are parallel: rounding would decide where they cross.
constexpr double kParallelSine = 1e-9;

ExtensionBend::Kind KindOf(const ExtensionBend& bend, const OffsetLaw& law) {
    using Kind = ExtensionBend::Kind;
    const CLineSplit& element = bend.element;
    const auto staysOutside = [&](double station) {
        return element.m_dR + element.GetTurn() * law.At(station) > 0.0;
    };
    if (staysOutside(bend.btc)) return element.m_dR > 0.0 ? Kind::kArc : Kind::kOuterCorner;
    // A steep taper that begins inside the curve is not lost to the offset it would have had.
    const bool beginsInside = bend.btc < law.from && law.from < bend.etc;
    return beginsInside && staysOutside(law.from) ? Kind::kArc : Kind::kCollapsed;
}

std::optional<CDPoint> CornerOf(const ExtensionBend& bend, const OffsetLaw& law) {
    if (!(std::fabs(bend.entry.tangent.Cross(bend.exit.tangent)) > kParallelSine)) return {};
    // Seen from the IP, a flat corner does not magnify the rounding of map coordinates.
    const CLineSplit& element = bend.element;
    const CDPoint ip = element.m_xyIp;
    const double entryOffset = law.At(bend.btc + (ip - element.m_xyBtc).GetLength());
    const double exitOffset = law.At(bend.etc - (ip - element.m_xyEtc).GetLength());
    CDPoint fromIp;
    const int found = GetXyMatchLineAndLine(
        entryOffset * element.GetEntryTangent().RotateInv90(), bend.entry.tangent,
        exitOffset * element.GetExitTangent().RotateInv90(), bend.exit.tangent, fromIp);
    return found ? std::optional(ip + fromIp) : std::nullopt;
}

}  // namespace

bool OffsetLaw::IsValid() const {
    return std::isfinite(to - from) && std::isfinite(Slope());
}

std::optional<OffsetLaw> OffsetLaw::On(const CLineInfo& line) const {
    const double bp = line.m_dStaBp;
    const double ep = line.GetStationEpLine();
    if (!line.IsBuilt() || ep < from || to < bp) return std::nullopt;

    OffsetLaw law = from > to ? OffsetLaw{to, from, toOffset, fromOffset} : *this;
    if (law.from < bp) law = {bp, law.to, law.At(bp), law.toOffset};
    if (ep < law.to) law = {law.from, ep, law.fromOffset, law.At(ep)};
    return law.IsValid() ? std::optional(law) : std::nullopt;
}

ExtensionBend::ExtensionBend(const CLineSplit& element, double bpStation, const OffsetLaw& law)
    : element(element), btc(bpStation + element.m_dLenStt), etc(btc + element.m_dLenTotal) {
    const auto pointAt = [&](double length) {
        return element.GetPose(length).Offset(law.At(btc + length));
    };
    const double length = element.m_dLenTotal + (element.m_dR > 0.0 ? 0.0 : kCornerLength);
    arc = {pointAt(0.0), pointAt(length / 2.0), pointAt(length)};
    entry = {arc.from, law.Beside(element.GetEntryTangent())};
    exit = {arc.to, law.Beside(element.GetExitTangent())};
    kind = KindOf(*this, law);
    corner = CornerOf(*this, law);
}

double ExtensionBend::FootOf(CDPoint xy) const {
    using Piece = CLineSplit::Piece;
    const auto distance = [&](double length) {
        return (element.GetXyLine(length) - xy).GetLength();
    };
    double nearest = distance(0.0) <= distance(element.m_dLenTotal) ? 0.0 : element.m_dLenTotal;
    for (const Piece piece : {Piece::kEntryTransition, Piece::kCircle, Piece::kExitTransition}) {
        const auto foot = element.FindFoot(piece, xy);
        if (foot && distance(*foot) < distance(nearest)) nearest = *foot;
    }
    return btc + nearest;
}

}  // namespace kavrel::internal
