#pragma once

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <optional>

#include "kavrel/alignment/element/line_split.h"
#include "kavrel/utility/point.h"

namespace kavrel::internal {

/// Coordinates, offsets and radii beyond this many mm are out of reach of the searches: far
/// beyond any map, where the squares of distances would overflow.
inline constexpr double kOutOfReach = 1e100;

/// In radians, four whole turns. No road or track has a curve that winds so far, and a parallel
/// of one that does crosses its own windings ever more often toward their middle, so that no search
/// could list its crossings: such a curve crosses nothing.
inline constexpr double kMostTurn = 8.0 * kPi;

/// False also for a value that is not a number.
inline bool IsWithinReach(double value) {
    return std::fabs(value) < kOutOfReach;
}

inline bool IsWithinReach(CDPoint xy) {
    return IsWithinReach(xy.x) && IsWithinReach(xy.y);
}

inline bool AreWithinReach(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return IsWithinReach(v); });
}

/// A direction whose length is far from 1 scaled by a power of two, which keeps its direction to
/// the last bit; none for one that is not a number or infinite. (0, 0) stays.
inline std::optional<CDPoint> SteadyDirection(CDPoint direction) {
    if (!std::isfinite(direction.x) || !std::isfinite(direction.y)) return {};
    const double larger = std::max(std::fabs(direction.x), std::fabs(direction.y));
    if (larger == 0.0 || (larger > 1.0 / kOutOfReach && larger < kOutOfReach)) return direction;
    int exponent = 0;
    std::frexp(larger, &exponent);
    return CDPoint(std::ldexp(direction.x, -exponent), std::ldexp(direction.y, -exponent));
}

/// SteadyDirection, and none too where one of the stations or offsets is out of reach.
inline std::optional<CDPoint> SteadyDirection(CDPoint direction,
                                              std::initializer_list<double> values) {
    return AreWithinReach(values) ? SteadyDirection(direction) : std::nullopt;
}

/// Keeps, of the stations or lengths offered, the one whose point lies nearest to a target.
class NearestCandidate {
public:
    explicit NearestCandidate(CDPoint target) : m_target(target) {}

    /// Of two equally near candidates the lower rank wins, and of equal ranks the earlier offer.
    /// One whose distance is not a number is passed over.
    void Offer(double value, CDPoint point, long rank = 0) {
        const double distance = (point - m_target).GetLength();
        if (distance < m_distance || (distance == m_distance && (!m_best || rank < m_rank))) {
            m_best = value;
            m_distance = distance;
            m_rank = rank;
        }
    }

    CDPoint Target() const { return m_target; }
    std::optional<double> Best() const { return m_best; }
    /// Infinite until there is a candidate.
    double Distance() const { return m_distance; }

    /// The answer of a search: 1 and the candidate, or 0 and kNoStation.
    int Answer(double& value) const {
        value = m_best.value_or(kNoStation);
        return m_best ? 1 : 0;
    }

private:
    CDPoint m_target;
    std::optional<double> m_best;
    double m_distance = std::numeric_limits<double>::infinity();
    long m_rank = 0;
};

}  // namespace kavrel::internal
