#pragma once

#include <algorithm>
#include <cmath>

namespace kavrel::internal {

/// A parallel of a clothoid, measured between stations.
struct ClothoidParallel {
    double parameter;
    double outward;        ///< the offset, positive away from the centres of curvature
    double originStation;  ///< where the curvature is 0
    double sense;          ///< +1 when the curvature grows with the station, else -1

    /// The parallel's length between two stations, without sign; at offset 0, their difference.
    double Length(double station1, double station2) const {
        if (outward == 0.0 || station1 == station2) return station2 - station1;
        return std::fabs(FromOrigin(station2) - FromOrigin(station1));
    }

    /// The change of station that goes with `length` along the parallel from `station`.
    double StationChange(double station, double length) const {
        if (outward == 0.0 || length == 0.0) return length;
        const double target = FromOrigin(station) + sense * length;
        // The root of s + d s² / 2A² = target, in the form that keeps its digits for a small d.
        // An inner parallel has a greatest length; beyond it there is no root.
        const double radicand = 1.0 + 2.0 * outward * target / (parameter * parameter);
        const double s = std::fabs(2.0 * target / (1.0 + std::sqrt(std::max(radicand, 0.0))));
        return originStation + sense * s - station;
    }

    double FromOrigin(double station) const {
        const double s = sense * (station - originStation);
        return s == 0.0 ? 0.0 : s + outward * s * s / (2.0 * parameter * parameter);
    }
};

}  // namespace kavrel::internal
