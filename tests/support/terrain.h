#pragma once

#include <random>
#include <vector>

#include "kavrel/terrain/tin/sim_com.h"
#include "kavrel/utility/vector.h"

// Surveyed points in metres, on a square site at map coordinates.

namespace kavrel::test {

inline constexpr CDPoint kSiteOrigin(200123.456, 500654.321);
inline constexpr double kSiteSide = 1000.0;
inline constexpr CDRect kSite(kSiteOrigin, kSiteOrigin + CDPoint(kSiteSide, kSiteSide));

/// The point of rolling hills at an offset from the site's origin.
inline CVector OnHills(const CDPoint& offset) {
    CVector p = kSiteOrigin + offset;
    p.z = 300.0 + 40.0 * std::sin(offset.x / 170.0) * std::cos(offset.y / 130.0);
    return p;
}

inline std::vector<CVector> RandomPoints(int count, unsigned seed = 1) {
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> along(0.0, kSiteSide);
    std::vector<CVector> points;
    while (std::ssize(points) < count) points.push_back(OnHills({along(random), along(random)}));
    return points;
}

/// A square grid in row order, turned about the site's origin.
inline std::vector<CVector> GridPoints(int count, double turn = 0.0) {
    const int perRow = static_cast<int>(std::ceil(std::sqrt(count)));
    std::vector<CVector> points;
    for (int i = 0; i < count; ++i) {
        const CDPoint node(i % perRow, i / perRow);
        points.push_back(OnHills((node * (kSiteSide / perRow)).Rotate(GetAngVecByRadian(turn))));
    }
    return points;
}

/// The vertices of the contour lines of a hill with spurs, line by line from its foot to its top.
/// They are about three times as close along a line as the lines are to each other.
inline std::vector<CVector> HillPoints(int count) {
    const int lines = static_cast<int>(std::sqrt(count / 10.0));
    std::vector<CVector> points;
    for (int line = lines; line > 0; --line) {
        const int vertices = 2 * count / (lines + 1) * line / lines + 1;
        for (int i = 0; i < vertices && std::ssize(points) < count; ++i) {
            const double a = kTwoPi * i / vertices;
            const double reach =
                0.4 + 0.06 * std::sin(3.0 * a) + 0.03 * std::sin(7.0 * a + line / 9.0);
            const CDPoint offset =
                CDPoint(0.5, 0.5) + GetAngVecByRadian(a) * (reach * line / lines);
            points.push_back(kSiteOrigin + offset * kSiteSide);
            points.back().z = 2.0 * (lines - line);
        }
    }
    return points;
}

/// Closed contour lines as a digitised map gives them: 200 rings around the site's origin,
/// outermost first, with their vertices a metre apart. Their spacing grows with the count.
inline std::vector<CVector> RingPoints(int count) {
    constexpr int kRings = 200;
    constexpr double kVertexSpacing = 1.0;
    // The rings' lengths, about 2π times their reach, add up to the count of metres.
    const double spacing = count * kVertexSpacing / (kTwoPi * kRings * (kRings + 1) / 2.0);
    std::vector<CVector> points;
    for (int ring = kRings; ring > 0 && std::ssize(points) < count; --ring) {
        const double reach = spacing * ring;
        const int vertices = static_cast<int>(kTwoPi * reach / kVertexSpacing) + 3;
        for (int i = 0; i < vertices && std::ssize(points) < count; ++i) {
            const double a = kTwoPi * i / vertices;
            const double wobble = 1.0 + 0.05 * std::sin(3.0 * a + ring / 7.0);
            points.push_back(kSiteOrigin + GetAngVecByRadian(a) * (reach * wobble));
            points.back().z = 2.0 * (kRings - ring);
        }
    }
    return points;
}

/// The same for a hillside with valleys, whose lines cross the site from edge to edge.
inline std::vector<CVector> HillsidePoints(int count) {
    const int perLine = static_cast<int>(std::sqrt(3.0 * count));
    const int lines = (count + perLine - 1) / perLine;
    std::vector<CVector> points;
    for (int i = 0; i < count; ++i) {
        const int line = i / perLine;
        const double x = (i % perLine + 0.5 + 0.4 * std::sin(i)) / perLine;
        const double y = 0.1 + 0.8 * line / lines + 0.06 * std::sin(9.0 * x) +
                         0.03 * std::sin(31.0 * x + line / 19.0);
        points.push_back(kSiteOrigin + CDPoint(x, y) * kSiteSide);
        points.back().z = 2.0 * line;
    }
    return points;
}

inline void AddPoints(SimCom& tin, const std::vector<CVector>& points) {
    for (const CVector& p : points) tin.AddPoint(p.x, p.y, p.z);
}

/// Starts the TIN anew, with its frame around the site.
inline void Triangulate(SimCom& tin, const std::vector<CVector>& points) {
    tin.Initialize();
    tin.SetBoundryRect(kSite, 250.0);
    tin.New();
    AddPoints(tin, points);
}

}  // namespace kavrel::test
