/*
 * Builds a path in which every line or arc starts at the point and heading where the piece before
 * it ended. Each piece is recorded twice: as a drawing object and as a pose, from which At
 * computes points by formula. The poses never read the objects, so a caller may shuffle or take
 * these without changing what At and Length answer.
 */
#pragma once

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "kavrel/drawiface/entity/curves.h"

namespace kavrel::test {

/// Draws lines and arcs that are tangent to each other, and keeps their exact geometry.
class TangentChain {
public:
    TangentChain(const CDPoint& start, double degrees) { m_poses.push_back({start, degrees}); }

    // `reversed` swaps the ends of the object only; the chain itself still runs forward.
    void AddLine(double length, bool reversed) {
        const Pose from = Advance(length, 0.0);
        const CVector a(from.point.x, from.point.y, 0.0), b(End().x, End().y, 0.0);
        m_objects.push_back(reversed ? std::make_unique<CObLine>(b, a)
                                     : std::make_unique<CObLine>(a, b));
    }

    /// A positive turn goes to the left.
    void AddArc(double radius, double turn) {
        // The curvature takes the sign of the turn, so the length stays positive: radius 100 and
        // turn -90 give -1.571 / -0.01 = 157.1.
        const double curvature = std::copysign(1.0 / radius, turn);
        const Pose from = Advance(ToRadian(turn) / curvature, curvature);
        const CDPoint centre = from.point + from.Direction().Rotate90() / curvature;
        // The object gets a positive sweep, so a right turn is stored from its far end. With
        // heading 0 and turn -90 the chain runs from 90 to 0 degrees about the centre, and the
        // start is 0 + 90 - 90 = 0.
        const double start = turn > 0.0 ? from.degrees - 90.0 : from.degrees + 90.0 + turn;
        m_objects.push_back(std::make_unique<CObArc>(CVector(centre.x, centre.y, 0.0), radius,
                                                     start, std::fabs(turn)));
    }

    CDPoint Start() const { return m_poses.front().point; }
    CDPoint End() const { return m_poses.back().point; }
    double Length() const { return m_poses.back().station; }
    // The search stops at the last pose but one, as no piece follows the last; a station past the
    // end prolongs the final piece. A station on a joint belongs to the piece before it.
    CDPoint At(double station) const {
        auto pose = m_poses.begin();
        while (pose + 2 < m_poses.end() && pose[1].station < station) ++pose;
        return pose->After(station - pose->station).point;
    }

    std::vector<std::unique_ptr<CDrawObject>>& Objects() { return m_objects; }

private:
    struct Pose {
        CDPoint point;
        double degrees;
        double station = 0.0;
        double curvature = 0.0;  ///< of what follows

        CDPoint Direction() const { return GetAngVecByRadian(ToRadian(degrees)); }
        Pose After(double length) const {
            const double turn = length * curvature;
            // A straight needs its own case because the arc formula divides by the curvature.
            const CDPoint local = curvature == 0.0
                                      ? CDPoint(length, 0.0)
                                      : CDPoint(std::sin(turn), 1.0 - std::cos(turn)) / curvature;
            return {point + local.Rotate(Direction()), degrees + ToDegree(turn), station + length};
        }
    };

    Pose Advance(double length, double curvature) {
        m_poses.back().curvature = curvature;
        // Copied after the curvature is set, which After reads, and by value, since push_back may
        // move the poses.
        const Pose from = m_poses.back();
        m_poses.push_back(from.After(length));
        return from;
    }

    std::vector<Pose> m_poses;
    std::vector<std::unique_ptr<CDrawObject>> m_objects;
};

/// A chain in mm, with lines and arcs in any order.
inline TangentChain RandomChain(const CDPoint& start, int objects, std::mt19937& random) {
    const auto between = [&](double low, double high) {
        return std::uniform_real_distribution(low, high)(random);
    };
    TangentChain chain(start, between(0.0, 360.0));
    for (int i = 0; i < objects; ++i) {
        if (random() % 2 == 0) {
            chain.AddLine(between(20'000.0, 300'000.0), random() % 2 == 0);
        } else {
            const double radius = between(30'000.0, 600'000.0);
            // Above 180 degrees the arc is longer than a half circle.
            const double turn = between(1.0, 200.0);
            chain.AddArc(radius, random() % 2 == 0 ? turn : -turn);
        }
    }
    return chain;
}

}  // namespace kavrel::test
