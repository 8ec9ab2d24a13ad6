#include <algorithm>
#include <cmath>
#include <vector>

#include "kavrel/alignment/profile/internal/vip_table.h"
#include "kavrel/alignment/profile/vertical_line.h"
#include "kavrel/utility/plane/intersections.h"
#include "kavrel/utility/rounding.h"

namespace kavrel {
namespace {

using internal::VipTable;

/// A direction within so many degrees of +y points straight up.
constexpr double kUprightTolerance = 1e-5;

/// A point this near to the line, in mm, lies on it: as far as a segment reaches beyond its ends.
constexpr double kOnLineTolerance = 5e-5;

/// Enough to narrow any real grade down to the last bit of a station.
constexpr int kHalvings = 64;

constexpr CDPoint kNoCrossing(-0.1, -0.1);

/// Collects the points at which a line meets the raised profile.
class CrossingSearch {
public:
    CrossingSearch(const CVLine& profile, double shift, CDPoint point, CDPoint direction)
        : m_profile(profile),
          m_vips(profile),
          m_shift(shift),
          m_point(point),
          m_direction(direction.Unit()) {}

    CDPoint PointAt(double station) const {
        return {station, m_profile.GetElevationPlanEl(station) + m_shift};
    }

    /// Searches a stretch that is one straight or one parabola. So is the distance from the line:
    /// it has at most one zero on each side of its turning point. The stretch is judged by its own
    /// formula up to its ends, where overlapping curves may already step to the next one, and a
    /// crossing there is the point of that formula.
    void SearchPiece(double from, double to) {
        const double middle = (from + to) / 2.0;
        m_formula = m_vips.FormulaAt(middle);
        if (IsOnLine(from) && IsOnLine(middle) && IsOnLine(to)) return;

        const double h = (to - from) / 4.0;
        const double before = Distance(middle - h);
        const double after = Distance(middle + h);
        const double bend = before - 2.0 * Distance(middle) + after;
        const double turn = middle + h * (before - after) / (2.0 * bend);
        if (from < turn && turn < to) {
            SearchMonotone(from, turn);
            SearchMonotone(turn, to);
        } else {
            SearchMonotone(from, to);
        }
    }

    const std::vector<CDPoint>& Crossings() const { return m_crossings; }

private:
    CDPoint OnPiece(double station) const {
        return {station, m_vips.ElevationBy(m_formula, station) + m_shift};
    }
    /// Positive to the left of the line, on the piece being searched.
    double Distance(double station) const { return m_direction.Cross(OnPiece(station) - m_point); }
    bool IsOnLine(double station) const { return std::abs(Distance(station)) <= kOnLineTolerance; }

    void Offer(double station) {
        if (IsOnLine(station)) m_crossings.push_back(OnPiece(station));
    }

    void SearchMonotone(double from, double to) {
        const bool startsLeft = Distance(from) > 0.0;
        if (startsLeft == (Distance(to) > 0.0)) {
            // The line may still touch an end.
            Offer(from);
            Offer(to);
            return;
        }
        for (int i = 0; i < kHalvings; ++i) {
            const double middle = (from + to) / 2.0;
            ((Distance(middle) > 0.0) == startsLeft ? from : to) = middle;
        }
        Offer(startsLeft ? to : from);
    }

    const CVLine& m_profile;
    VipTable m_vips;
    long m_formula = 0;
    double m_shift;
    CDPoint m_point;
    CDPoint m_direction;
    std::vector<CDPoint> m_crossings;
};

/// The ascending stations at which the profile's straights and parabolas end.
std::vector<double> PieceEnds(const VipTable& vips) {
    std::vector<double> ends;
    for (long i = 0; i < vips.Count(); ++i) {
        for (const double station : {vips[i].Bvc(), vips[i].station, vips[i].Evc()}) {
            if (vips.First().station <= station && station <= vips.Last().station) {
                ends.push_back(station);
            }
        }
    }
    std::sort(ends.begin(), ends.end());
    ends.erase(std::unique(ends.begin(), ends.end()), ends.end());
    return ends;
}

}  // namespace

int CVLine::GetXyMatchByJongDanXyAndAngle(CDPoint xy, CDPoint vDir, CDPoint& xyMatch,
                                          double dElShift) const {
    const VipTable vips(*this);
    CrossingSearch search(*this, dElShift, xy, vDir);
    if (Compare(vDir.GetAngleDegree(), 90.0, "=", kUprightTolerance)) {
        xyMatch = search.PointAt(xy.x);
        return 1;
    }
    if (!vips.HasSegments()) return 0;
    if (vips.Count() == 2) {
        return GetXyMatchSegAndLine(search.PointAt(vips.First().station),
                                    search.PointAt(vips.Last().station), xy, vDir, xyMatch);
    }

    const std::vector<double> ends = PieceEnds(vips);
    for (std::size_t i = 1; i < ends.size(); ++i) search.SearchPiece(ends[i - 1], ends[i]);
    if (search.Crossings().empty()) {
        xyMatch = kNoCrossing;
        return 0;
    }
    const auto distance = [&](const CDPoint& crossing) { return (crossing - xy).GetLength(); };
    xyMatch = std::ranges::min(search.Crossings(), {}, distance);
    return 1;
}

}  // namespace kavrel
