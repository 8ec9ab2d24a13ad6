#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "kavrel/alignment/internal/crossing.h"
#include "kavrel/alignment/internal/nearest.h"
#include "kavrel/alignment/internal/offset_piece.h"
#include "kavrel/alignment/line_info.h"
#include "kavrel/utility/plane/orientation.h"

namespace kavrel {
namespace {

using internal::OffsetPiece;

/// A chord is corrected until it is right to this many mm, or this often.
constexpr double kChordTolerance = 0.01;
constexpr int kMaxChordCorrections = 1001;

bool IsOnSegment(CDPoint xy, CDPoint from, CDPoint to) {
    const CDPoint direction = (to - from).Unit();
    const double along = std::clamp((xy - from).Dot(direction), 0.0, (to - from).GetLength());
    return internal::Coincide(xy, from + along * direction);
}

/// An alignment's parallel, for the pieces of another one to cross.
class CrossedParallel {
public:
    CrossedParallel(const CLineInfo& line, double offset)
        : m_line(line), m_offset(offset), m_pieces(OffsetPiece::AllOf(line, offset)) {}

    /// The station of the crossing whose centre-line point is nearest to the segment's start.
    std::optional<double> CrossSegment(CDPoint from, CDPoint to) const {
        internal::NearestCandidate nearest(from);
        for (const OffsetPiece& piece : m_pieces) {
            const auto poseAt = [&](double length) { return piece.CentrePoseAt(length); };
            const auto offer = [&](double length) {
                const double station = piece.StationAt(length);
                const Pose pose = m_line.GetPose(station);
                if (IsOnSegment(pose.Offset(m_offset), from, to)) nearest.Offer(station, pose.xy);
            };
            internal::ForEachCrossing(poseAt, piece.Begin(), piece.End(), m_offset, from, to - from,
                                      offer);
        }
        return nearest.Best();
    }

    /// The station at which a piece of the other alignment crosses.
    std::optional<double> Cross(const OffsetPiece& other) const {
        const auto mayMeet = [&](const OffsetPiece& piece) { return piece.MayMeet(other); };
        if (std::none_of(m_pieces.begin(), m_pieces.end(), mayMeet)) return {};
        if (other.IsCircle()) return CrossCircle(other);
        if (!other.IsStraight()) return CrossTransition(other);
        return CrossSegment(other.PoseAt(other.Begin()).xy, other.PoseAt(other.End()).xy);
    }

private:
    std::optional<double> CrossCircle(const OffsetPiece& circle) const {
        CDPoint start = circle.PoseAt(circle.Begin()).xy - circle.Centre();
        CDPoint end = circle.PoseAt(circle.End()).xy - circle.Centre();
        if (circle.Turn() < 0) std::swap(start, end);
        double station = 0.0;
        const int found = m_line.GetStationMatchArc(circle.Centre(), circle.Radius(), start, end,
                                                    station, m_offset);
        return found ? std::optional(station) : std::nullopt;
    }

    /// Of several crossings, the first along the transition.
    std::optional<double> CrossTransition(const OffsetPiece& transition) const {
        std::optional<double> first;
        std::optional<double> station;
        for (const OffsetPiece& piece : m_pieces) {
            if (!piece.MayMeet(transition)) continue;
            const auto length =
                transition.FirstCrossing([&](CDPoint xy) { return piece.NearestPose(xy); });
            if (!length || (first && *first <= *length)) continue;
            first = length;
            station = piece.StationAt(piece.Nearest(transition.PoseAt(*length).xy));
        }
        return station;
    }

    const CLineInfo& m_line;
    double m_offset;
    std::vector<OffsetPiece> m_pieces;
};

struct Crossing {
    double station;
    CDPoint targetTangent;
};

std::optional<Crossing> CrossTarget(const CLineInfo& line, double offset, const CLineInfo* target,
                                    double targetOffset) {
    if (target == nullptr) return {};
    const CrossedParallel parallel(line, offset);
    for (const OffsetPiece& piece : OffsetPiece::AllOf(*target, targetOffset)) {
        const auto station = parallel.Cross(piece);
        if (!station) continue;
        if (const auto length = piece.Locate(line.GetXyLineDis(*station, offset))) {
            return Crossing{*station, piece.PoseAt(*length).tangent};
        }
    }
    return {};
}

/// What the search of the target's last straight leaves in its station.
double StationOfMiss(const CLineInfo& line, double offset, const CLineInfo* target,
                     double targetOffset) {
    double station = kNoStation;
    if (target == nullptr) return station;
    const std::vector<OffsetPiece> pieces = OffsetPiece::AllOf(*target, targetOffset);
    if (pieces.empty() || !pieces.back().IsStraight()) return station;
    const OffsetPiece& last = pieces.back();
    line.GetStationMatchSegment(last.PoseAt(last.Begin()).xy, last.PoseAt(last.End()).xy, station,
                                offset);
    return station;
}

/// Where the skewed line from a pose meets the target's parallel.
std::optional<CDPoint> SkewToTarget(const Pose& pose, CDPoint skew, const CLineInfo* target,
                                    double offset, double fromStation, double toStation) {
    double station = 0.0;
    if (target == nullptr || pose.tangent.IsNull() ||
        !target->GetStationMatchByXyAndAngle(pose.xy, pose.tangent.Rotate(skew), station, offset,
                                             fromStation, toStation)) {
        return {};
    }
    return target->GetXyLineDis(station, offset);
}

}  // namespace

int CLineInfo::GetStationMatchSegment(CDPoint p1, CDPoint p2, double& dSta, double dDis) const {
    if (p1 == p2 || !GetStationMatchByXyAndAngle(p1, (p2 - p1).Unit(), dSta, dDis)) return 0;
    if (IsOnSegment(GetXyLineDis(dSta, dDis), p1, p2)) return 1;
    // The line's nearest crossing may lie behind p1, and another one on the segment.
    const auto station = CrossedParallel(*this, dDis).CrossSegment(p1, p2);
    dSta = station.value_or(dSta);
    return station ? 1 : 0;
}

int CLineInfo::GetStationMatchLine(double dDis, const CLineInfo* pTarget, double dDisTarget,
                                   double& dSta) const {
    const auto crossing = CrossTarget(*this, dDis, pTarget, dDisTarget);
    dSta = crossing ? crossing->station : StationOfMiss(*this, dDis, pTarget, dDisTarget);
    return crossing ? 1 : 0;
}

int CLineInfo::GetAngleMatchLine(double dDis, const CLineInfo* pTarget, double dDisTarget,
                                 CDPoint& vAngle) const {
    const auto crossing = CrossTarget(*this, dDis, pTarget, dDisTarget);
    if (!crossing) return 0;
    vAngle = GetAngleAzimuth(crossing->station).BetweenAngle(crossing->targetTangent).Unit();
    return 1;
}

CDPoint CLineInfo::GetXyMatchLineDis(double dSta, CDPoint vAngle, const CLineInfo* pTarget,
                                     double dDis) const {
    return SkewToTarget(GetPose(dSta), vAngle, pTarget, dDis, 0.0, 0.0).value_or(CDPoint());
}

double CLineInfo::GetDisMatchAngByTargetLine(const CLineInfo* pTarget, double dSta, CDPoint vAng,
                                             double dStaStt, double dStaEnd) const {
    if (pTarget == this) return 0.0;
    const Pose pose = GetPose(dSta);
    const auto point = SkewToTarget(pose, vAng, pTarget, 0.0, dStaStt, dStaEnd);
    if (!point) return 0.0;
    const double distance = (*point - pose.xy).GetLength();
    return IsRightSide(pose.xy, pose.tangent, *point) ? distance : -distance;
}

double CLineInfo::GetStationBySegment(double dSta, double dLen, double dOffset) const {
    if (dLen == 0.0 || m_nQtyIp == 0 || !IsBuilt()) return dSta + dLen;
    const CDPoint start = GetXyLineDis(dSta, dOffset);
    double station = GetStationByDisLength(dSta, dLen, dOffset);
    for (int i = 0; i < kMaxChordCorrections; ++i) {
        const double chord = (GetXyLineDis(station, dOffset) - start).GetLength();
        const double correction = dLen - std::copysign(chord, dLen);
        if (!(std::fabs(correction) > kChordTolerance)) break;
        station += correction;
    }
    return station;
}

}  // namespace kavrel
