/*
 * Works out which stations the superelevation diagram covers, and writes its texts and slope
 * lines. ViewOf finds for one side the rows that span the asked range and the stations they allow.
 * ViewsOf hands the limited range of one side on to the next, whereas DrawnRange asks the sides
 * independently; JointRange then reduces what the views draw to one range.
 */
#include "kavrel/alignment/draw/internal/slope_diagram.h"

#include <algorithm>

#include "kavrel/alignment/profile/internal/owner.h"
#include "kavrel/utility/station_text.h"
#include "kavrel/utility/units.h"

namespace kavrel::internal {
namespace {

/// The side must have rows.
SideView ViewOf(const CVLine& line, const SlopeSide& side, const DiagramRange& asked) {
    const RowSpan rows = side.Span(asked.start, asked.end);
    const DiagramRange drawn =
        side.Count() == 1 ? RangeOfAlignment(line)
                          : DiagramRange{side[rows.first].m_dStation, side[rows.last].m_dStation};
    if (asked.IsWhole()) return {side, rows, drawn, drawn};

    DiagramRange limited{std::max(asked.start, drawn.start), asked.end};
    // An end beyond the rows is cut back to them: rows from 100 to 500 asked for 0 to 800 give 100
    // to 500. An end before the drawn start stays as asked.
    if (asked.end > drawn.start && asked.end > drawn.end) limited.end = drawn.end;
    return {side, rows, drawn, limited};
}

DiagramRange JointRange(const std::vector<SideView>& views, int sideCode) {
    DiagramRange joint;
    for (const SideView& view : views) {
        // With both sides, the left view widens what is there, which is (0, 0) when the right one
        // is missing: a left side from 200 to 800 alone gives 0 to 800.
        const bool widens = sideCode == kBothSides && !view.side.IsRight();
        joint = widens ? DiagramRange{std::min(joint.start, view.drawn.start),
                                      std::max(joint.end, view.drawn.end)}
                       : view.drawn;
    }
    return joint;
}

}  // namespace

std::vector<SideView> ViewsOf(const CVLine& line, int sideCode, DiagramRange asked) {
    std::vector<SideView> views;
    for (const SlopeSide& side : SlopeSide::Selected(line, sideCode)) {
        if (side.Count() == 0) continue;
        views.push_back(ViewOf(line, side, asked));
        // When (0, 0) is asked for, a right side with rows passes on their stations, so the left
        // side is then asked for that stretch and not for the whole.
        asked = views.back().limited;
    }
    return views;
}

DiagramRange DrawnRange(const CVLine& line, int sideCode, const DiagramRange& asked) {
    std::vector<SideView> views;
    for (const SlopeSide& side : SlopeSide::Selected(line, sideCode)) {
        if (side.Count() > 0) views.push_back(ViewOf(line, side, asked));
    }
    return JointRange(views, sideCode);
}

DiagramRange CenterLineRange(const CVLine& line, int sideCode, const DiagramRange& asked,
                             bool exact) {
    const std::vector<SideView> views = ViewsOf(line, sideCode, asked);
    if (!exact) return JointRange(views, sideCode);
    return views.empty() ? asked : views.back().limited;
}

DiagramRange RangeOfAlignment(const CVLine& line) {
    const CLineInfo& owner = OwnerOf(line);
    return {owner.m_dStaBp, owner.GetStationEpLine()};
}

CString CenterLineCaption() {
    return "도로중심선"_kr;
}

double CaptionRoom(const CSketra& drawing) {
    return 1.25 * drawing.GetTextWidth(CenterLineCaption(), 0);
}

CString DiagramStation(double station, bool detail, bool padded) {
    int km = 0;
    double metres = 0.0;
    SplitStation(MmToM(station), km, metres);
    const int decimals = detail ? 6 : 3;
    // Three digits, the point and the decimals: 3 decimals need a width of 7, as in 005.250. A
    // width of 0 pads nothing.
    const int width = padded ? decimals + 4 : 0;
    const CString metreText = Formatted("%0*.*f", width, decimals, metres);
    // A kilometre count of 0 has no sign to print, so the minus is written out here.
    return station < 0.0 && km == 0 ? Formatted("STA .  -0K+%s", metreText)
                                    : Formatted("STA . %3ldK+%s", km, metreText);
}

CString DiagramPercent(double slope, bool detail) {
    return Formatted(detail ? "%.4lf" : "%.1lf", 100.0 * slope);
}

void DrawSlopeLine(CSketra& target, const SlopeSide& side, const DiagramRange& range,
                   const std::vector<const CSlop*>& rows, double scale, double raise) {
    target.MoveTo(range.start, scale * side.SlopeAt(range.start) + raise);
    for (const CSlop* row : rows) {
        // The rows must come in station order and lie within the range, or the line runs back on
        // itself.
        target.LineTo(row->m_dStation, scale * row->m_dSlop + raise, kCurrentGroup);
    }
    target.LineTo(range.end, scale * side.SlopeAt(range.end) + raise, kCurrentGroup);
}

}  // namespace kavrel::internal
