/*
 * Draws the diagram of the road's cross slope against station, for the left side, the right side
 * or both. DrawPyungubae and DrawPyungubaeDefault settle the range and hand it to DrawOneSide,
 * which runs the passes for the scale, the zero line, the slope line and the station labels. Each
 * pass takes the asked range and works out from the side's rows what it really covers, so it can
 * also be called by itself. The passes share one geometry: x is the station, y is the slope times
 * SlopeScale(dScale), and zero slope lies at y = 0.
 */
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "kavrel/alignment/draw/internal/diagram_labels.h"
#include "kavrel/alignment/draw/internal/slope_diagram.h"
#include "kavrel/alignment/profile/internal/owner.h"
#include "kavrel/alignment/station_walk.h"
#include "kavrel/utility/rounding.h"

namespace kavrel {
namespace {

using namespace internal;

// The text poses are set here because DrawPyungubaeRatioBar sets none of its own: its texts need
// the level, centred pose, and the station labels the upright one.
void DrawOneSide(const CVLine& line, CSketra* target, const DiagramRange& range, bool left,
                 double scale) {
    const int side = left ? kLeftSide : kRightSide;
    SetTextPose(*target, 0.0, kAlignMiddle);
    line.DrawPyungubaeRatioBar(target, range.start, range.end, scale, side, TRUE, FALSE);
    line.DrawPyungubaeCenterLine(target, range.start, range.end, side, FALSE);
    line.DrawPyungubaePlan(target, range.start, range.end, scale, side, TRUE);
    SetUprightTexts(*target);
    line.DrawPyungubaeStationDim(target, range.start, range.end, scale, side, TRUE, FALSE);
}

// Needs at least one row, and takes the first and last rows as the ends, so the rows must be in
// station order.
DiagramRange RangeOfRows(const SlopeSide& side) {
    return {side[0].m_dStation, side[side.Count() - 1].m_dStation};
}

/// The station at which a side that has rows begins, for a range that starts at `start`.
double DrawnStart(const CVLine& line, const SlopeSide& side, double start) {
    // A single row holds for the whole alignment, so the side then begins at the BP. Otherwise it
    // begins at the station of the row found for `start`, which need not be `start` itself.
    return side.Count() == 1 ? OwnerOf(line).m_dStaBp : side[side.RowAt(start)].m_dStation;
}

/// The station that the scale stands before. None when the side selected last has no rows.
std::optional<double> ScaleStation(const CVLine& line, int sideCode, DiagramRange asked,
                                   bool exact) {
    std::optional<double> station;
    for (const SlopeSide& side : SlopeSide::Selected(line, sideCode)) {
        if (side.Count() == 0) {
            // When both sides are asked for, a right side without rows counts as starting at
            // station 0 and the other side is still looked at. Any other empty side means no
            // scale. With the right side empty and the left starting at 500, the result is 0.
            if (sideCode != kBothSides || !side.IsRight()) return std::nullopt;
            station = 0.0;
            continue;
        }
        // The first side with rows settles a whole range, and a side after it works with that same
        // range.
        if (asked.IsWhole()) asked = RangeOfRows(side);
        const double start = exact ? asked.start : DrawnStart(line, side, asked.start);
        // The smaller start wins, so that the scale stands before both sides.
        station = std::min(station.value_or(start), start);
    }
    return station;
}

/// The whole per cents of a slope, brought up to a multiple of the step.
double ScaleReach(double slope, double step) {
    // For a slope of 0.0375, the whole per cents are 3. A step of 2 brings that up to 4, and a
    // step of 1 leaves it at 3. The sign is dropped, and the caller puts it back for the downward
    // part.
    return std::ceil(std::trunc(100.0 * std::abs(slope)) / step) * step;
}

CString ScaleText(double percent) {
    // The sign is written apart from the number, which is padded to two places, so 4 gives "+ 4 %"
    // and -2 gives "- 2 %". Zero gets a blank in place of the sign.
    const char* sign = percent > 0.0 ? "+" : percent < 0.0 ? "-" : " ";
    return Formatted("%s%2ld %%", sign, Truncate<long>(std::abs(percent)));
}

}  // namespace

void CVLine::DrawPyungubae(CSketra* pDraw, double dStaStt, double dStaEnd, int bLeft,
                           double dScale) const {
    const SlopeSide side(*this, !bLeft);
    if (side.Count() == 0) return;
    DiagramRange range{dStaStt, dStaEnd};
    // One row applies everywhere, so the caller's stations are replaced by the alignment's.
    if (side.Count() == 1) range = RangeOfAlignment(*this);
    if (range.IsWhole()) range = RangeOfRows(side);
    DrawOneSide(*this, pDraw, range, bLeft, dScale);
}

void CVLine::DrawPyungubaeDefault(CSketra* pDraw, int bLeft, double dScale) const {
    DrawOneSide(*this, pDraw, RangeOfAlignment(*this), bLeft, dScale);
}

void CVLine::DrawPyungubaeRatioBar(CSketra* pDraw, double dStaStt, double dStaEnd, double dScale,
                                   int nSide, int bDetail, int bExactRange) const {
    const auto station = ScaleStation(*this, nSide, {dStaStt, dStaEnd}, bExactRange);
    if (!station) return;
    const double step = bDetail ? 1.0 : 2.0;
    const double up = ScaleReach(GetSlopMax(dStaStt, dStaEnd, nSide), step);
    const double down = ScaleReach(GetSlopMin(dStaStt, dStaEnd, nSide), step);
    // Covers the full scale, from the lowest mark to the highest, before a single mark is made.
    CheckWalk(-down, up, step);

    CSketra marks(pDraw);
    const double h = marks.GetTextHeight(TRUE);
    const double tick = marks.GetTextWidth(" 0000 %", 0);
    // The zero line begins CaptionRoom before the range, and the scale stands half a text height
    // further out, clear of it.
    const double x = *station - CaptionRoom(marks) - h / 2.0;
    // Per cents are turned back into a slope and scaled as in DrawPyungubaePlan, so the 2 % mark
    // is level with a slope of 0.02.
    const auto level = [&](double percent) { return SlopeScale(dScale) * percent / 100.0; };
    const auto mark = [&](double percent) {
        const double y = level(percent);
        marks.TextOut(x - tick / 2.0, y + kAboveLine * h, ScaleText(percent));
        marks.LineTo(x, y, x - tick, y, kCurrentGroup);
    };
    mark(0.0);
    for (const double percent : StationWalk::ChainThrough(0.0, up, step)) mark(percent);
    // The downward part is walked in positive numbers and negated for each mark. With up = 4, down
    // = 2 and a step of 2, the lowest mark is -2 and the axis runs from 4 to -2.
    for (const double percent : StationWalk::ChainThrough(0.0, down, step)) mark(-percent);
    pDraw->LineTo(x, level(up), x, level(-down), kCurrentGroup);
    *pDraw << marks;
}

void CVLine::DrawPyungubaeCenterLine(CSketra* pDraw, double dStaStt, double dStaEnd, int nSide,
                                     int bExactRange) const {
    const DiagramRange range = CenterLineRange(*this, nSide, {dStaStt, dStaEnd}, bExactRange);
    if (range.start == range.end) return;
    // Starts ahead of the range by CaptionRoom, which keeps a stretch of the line free for a
    // caption. DrawPyungubaeRatioBar counts on the same distance.
    pDraw->LineTo(range.start - CaptionRoom(*pDraw), 0.0, range.end, 0.0, kCurrentGroup);
}

void CVLine::DrawPyungubaePlan(CSketra* pDraw, double dStaStt, double dStaEnd, double dScale,
                               int nSide, int bExactRange) const {
    for (const SideView& view : ViewsOf(*this, nSide, {dStaStt, dStaEnd})) {
        // A limit at station 0 counts as not given, so a range from 0 to 5000 is drawn over
        // view.drawn even when bExactRange is set.
        const bool exact = bExactRange && view.limited.start != 0.0 && view.limited.end != 0.0;
        const DiagramRange range = exact ? view.limited : view.drawn;
        const auto inside = [&](double station) { return range.HasInside(station); };
        DrawSlopeLine(*pDraw, view.side, range, LaterRows(view.side, view.rows, inside),
                      SlopeScale(dScale), 0.0);
    }
}

void CVLine::DrawPyungubaeStationDim(CSketra* pDraw, double dStaStt, double dStaEnd, double dScale,
                                     int nSide, int bDetail, int bExactRange) const {
    const double scale = SlopeScale(dScale);
    // The extremes are taken over the asked range and the selected sides together, so the labels
    // above zero line up on one level and those below on another.
    const double top = GetSlopMax(dStaStt, dStaEnd, nSide);
    const double bottom = GetSlopMin(dStaStt, dStaEnd, nSide);
    for (const SideView& view : ViewsOf(*this, nSide, {dStaStt, dStaEnd})) {
        const auto mark = [&](double station, double slope) {
            DrawPyungubaeStationTextOut(pDraw, station, {station, scale * slope},
                                        {station, scale * (slope >= 0.0 ? top : bottom)},
                                        !view.side.IsRight(), bDetail);
        };
        // The rows between the ends are picked by the limited range in either case. bExactRange
        // changes just where the two end marks stand.
        const auto inside = [&](double station) { return view.limited.HasInside(station); };
        const DiagramRange range = bExactRange ? view.limited : view.drawn;
        mark(range.start, view.side.SlopeAt(range.start));
        for (const CSlop* row : LaterRows(view.side, view.rows, inside)) {
            mark(row->m_dStation, row->m_dSlop);
        }
        mark(range.end, view.side.SlopeAt(range.end));
    }
}

void CVLine::DrawPyungubaeStationTextOut(CSketra* pDraw, double dSta, CDPoint xySlope,
                                         CDPoint xyEdge, int bLeft, int bDetail) const {
    const CString station = DiagramStation(dSta, bDetail, true);
    // The slope is looked up again from the station, because xySlope holds a scaled position on
    // the drawing and not the slope.
    const CString slope =
        Formatted("S = %s", DiagramPercent(GetPyungubaeRight(dSta, !bLeft), bDetail));

    CSketra mark(pDraw);
    const double gap = 2.0 * mark.GetTextHeight(TRUE);
    const double reach = gap + mark.GetTextWidth(station, 0);
    const bool above = xySlope.y >= 0.0;
    // Upright texts run upwards from their starting point, so above zero they start at the gap and
    // below zero at the far end. With a text height of 100 and a width of 600, gap is 200 and
    // reach 800. An edge at 1000 puts the text from 1200 to 1800, and one at -1000 puts it from
    // -1800 to -1200. The line ends level with the text's outer end both times. A slope of zero
    // counts as above.
    const CDPoint far(xySlope.x, above ? xyEdge.y + reach : xyEdge.y - reach);
    DrawTextsBesideLine(mark, above ? CDPoint(xySlope.x, xyEdge.y + gap) : far, station, slope);
    mark.LineTo(xySlope, far, kCurrentGroup);
    *pDraw << mark;
}

}  // namespace kavrel
