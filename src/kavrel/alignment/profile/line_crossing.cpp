#include <algorithm>
#include <cmath>
#include <limits>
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

/// A line touches the profile at a point without crossing it where it crosses the tangent there
/// nearer than this, in mm along the profile: as far as a segment reaches beyond its ends.
constexpr double kTouchReach = 5e-5;

/// A distance from the line within this part of the coordinates that it comes from, 64 units in
/// their last place, is no more than their rounding.
constexpr double kRoundingPart = 64.0 * std::numeric_limits<double>::epsilon();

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
        // The line runs along the piece.
        if (IsRounding(from) && IsRounding(middle) && IsRounding(to)) return;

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

    /// Whether the distance from the line at a station is no more than the rounding of the
    /// coordinates it comes from.
    bool IsRounding(double station) const {
        const CDPoint at = OnPiece(station);
        const double size = std::fabs(at.x) + std::fabs(at.y) + std::fabs(m_point.x) +
                            std::fabs(m_point.y) + std::fabs(m_shift);
        return std::fabs(Distance(station)) <= kRoundingPart * size;
    }

    /// Takes a station where the line meets the piece without crossing it: where the distance is
    /// rounding, or where the line crosses the tangent within kTouchReach of it, along the piece.
    /// The tangent is found toward `inside`, another station of the same piece.
    void OfferTouch(double station, double inside) {
        if (!IsRounding(station)) {
            const double step =
                std::copysign(std::fmin(1.0, std::fabs(inside - station)), inside - station);
            const double rate = (Distance(station + step) - Distance(station)) / step;
            const double rise = (OnPiece(station + step).y - OnPiece(station).y) / step;
            const double along = std::fabs(Distance(station) / rate) * std::hypot(1.0, rise);
            if (!(along < kTouchReach)) return;
        }
        m_crossings.push_back(OnPiece(station));
    }

    /// Searches a stretch of a piece over which the distance rises or falls.
    void SearchMonotone(double from, double to) {
        const bool startsLeft = Distance(from) > 0.0;
        if (startsLeft == (Distance(to) > 0.0)) {
            // The line may still touch an end.
            OfferTouch(from, to);
            OfferTouch(to, from);
            return;
        }
        // The distance changes its sign on one formula, which is continuous: a crossing.
        for (int i = 0; i < kHalvings; ++i) {
            const double middle = (from + to) / 2.0;
            ((Distance(middle) > 0.0) == startsLeft ? from : to) = middle;
        }
        m_crossings.push_back(OnPiece(startsLeft ? to : from));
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
