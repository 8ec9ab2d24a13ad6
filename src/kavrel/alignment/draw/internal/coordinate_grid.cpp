/*
 * Draws a labelled coordinate grid around a group of alignments. IpBounds gives the box around
 * their ends and IP corners, GridFrame widens it to chain stations of the interval, and DrawGrid
 * fills such a frame with lines. Coordinates are in millimetres up to the labels, which show
 * metres.
 */
#include "kavrel/alignment/draw/internal/coordinate_grid.h"

#include <algorithm>
#include <cmath>

#include "kavrel/alignment/draw/internal/plan_marks.h"
#include "kavrel/alignment/station_walk.h"
#include "kavrel/utility/units.h"

namespace kavrel::internal {
namespace {

constexpr long kGridColor = 254;

/// The distances of the lines from the frame's edge, in whole mm; the far edge may have one.
StationWalk LineDistances(double extent, double interval) {
    // The extra 1 keeps the far edge inside the walk: an extent of 1000 at an interval of 500 is
    // walked from 0 to 1001, so 1000 is still reached.
    return StationWalk::Steps(0.0, std::trunc(extent) + 1.0, std::trunc(interval));
}

/// A text that reads outward from the end of a grid line, centred on it and one height away.
void DrawEndLabel(CSketra& grid, const CDPoint& end, const CDPoint& outward, double angle,
                  const CString& text) {
    const double h = grid.GetTextHeight(TRUE);
    grid.SetTextAngle(angle);
    // With a height of 200 the text starts 200 beyond the end of the line and 100 to its side.
    grid.TextOut(end + h * outward + h / 2.0 * outward.RotateInv90(), text);
}

}  // namespace

CDRect IpBounds(std::span<const CLineInfo* const> lines) {
    if (lines.empty()) return {};
    // Starts at a real point, since a box that started at zero would always take in the origin.
    CDRect box(lines.front()->m_xyBp, lines.front()->m_xyBp);
    const auto include = [&box](const CDPoint& p) {
        // Here top is the smallest y and bottom the greatest, and GridFrame relies on this when it
        // moves top back and bottom on.
        box = {{std::min(box.left, p.x), std::min(box.top, p.y)},
               {std::max(box.right, p.x), std::max(box.bottom, p.y)}};
    };
    for (const CLineInfo* line : lines) {
        include(line->m_xyBp);
        for (const CDPoint& corner : IpPolygon(*line)) include(corner);
        include(line->m_xyEp);
    }
    return box;
}

CDRect GridFrame(const CDRect& box, double interval) {
    // Written as a negation so that a NaN interval, too, leaves the box as it is.
    if (!(interval > 0.0)) return box;
    return {{PreviousChainStation(box.left, interval), PreviousChainStation(box.top, interval)},
            {NextChainStation(box.right, interval), NextChainStation(box.bottom, interval)}};
}

void DrawGrid(CSketra& target, const CDRect& frame, double interval, double textHeight) {
    // An infinite or NaN edge gives no finite distance to walk, so nothing is drawn.
    if (!IsFinite(frame.TopLeft()) || !IsFinite(frame.BottomRight())) return;
    const StationWalk rows = LineDistances(frame.Height(), interval);
    const StationWalk columns = LineDistances(frame.Width(), interval);

    // Colour, text height and angle are set on this separate drawing and not on the target, which
    // receives the finished grid at the end.
    CSketra grid;
    grid.SetLineColor(kGridColor);
    grid.SetTextHeight(textHeight);
    // Surveyors call the northing X and the easting Y.
    for (const double distance : rows) {
        const double y = frame.top + distance;
        // Rounded to whole metres: a line at 20000 mm reads X = 20.
        const CString text = Formatted("X = %.0lf", MmToM(y));
        DrawEndLabel(grid, {frame.left, y}, {-1.0, 0.0}, 180.0, text);
        DrawEndLabel(grid, {frame.right, y}, {1.0, 0.0}, 0.0, text);
        grid.LineTo(frame.left, y, frame.right, y, kCurrentGroup);
    }
    for (const double distance : columns) {
        const double x = frame.left + distance;
        const CString text = Formatted("Y = %.0lf", MmToM(x));
        DrawEndLabel(grid, {x, frame.top}, {0.0, -1.0}, 270.0, text);
        DrawEndLabel(grid, {x, frame.bottom}, {0.0, 1.0}, 90.0, text);
        grid.LineTo(x, frame.top, x, frame.bottom, kCurrentGroup);
    }
    target << grid;
}

}  // namespace kavrel::internal
