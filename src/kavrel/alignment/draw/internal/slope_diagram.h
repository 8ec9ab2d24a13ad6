#pragma once

#include <vector>

#include "kavrel/alignment/profile/internal/slope_side.h"
#include "kavrel/alignment/profile/vertical_line.h"
#include "kavrel/drawiface/drawing/sketra.h"

// What the superelevation diagram and its annotations share.

namespace kavrel::internal {

/// The scale that a host's argument stands for.
inline double SlopeScale(double scale) {
    return scale > 0.0 ? scale : 1.0;
}

struct DiagramRange {
    double start = 0.0;
    double end = 0.0;

    /// (0, 0) stands for all rows.
    bool IsWhole() const { return start == 0.0 && end == 0.0; }
    bool HasInside(double station) const { return start < station && station < end; }
};

/// What one side shows of the range that a host asks for.
struct SideView {
    SlopeSide side;
    RowSpan rows;          ///< those that span the range
    DiagramRange drawn;    ///< their stations; for a single row the BP's and the EP's
    DiagramRange limited;  ///< the asked range within those
};

/// The views of the selected sides that have rows, the right one first. The left side is asked for
/// the range as the right side has limited it.
std::vector<SideView> ViewsOf(const CVLine& line, int sideCode, DiagramRange asked);

/// The range that holds what the selected sides draw when each is asked for the same stations;
/// (0, 0) without rows. For both sides, a right side without rows counts as that.
DiagramRange DrawnRange(const CVLine& line, int sideCode, const DiagramRange& asked);

/// The same for the views of ViewsOf; or, when exact, the asked range as they leave it.
DiagramRange CenterLineRange(const CVLine& line, int sideCode, const DiagramRange& asked,
                             bool exact);

/// From the BP to the EP.
DiagramRange RangeOfAlignment(const CVLine& line);

/// The caption of the centre line, and how far the line begins before its start to carry it.
CString CenterLineCaption();
double CaptionRoom(const CSketra& drawing);

/// "STA .   1K+005.250" or "STA .  -0K+400.000". The metres are filled with zeros only when padded.
CString DiagramStation(double station, bool detail, bool padded);
/// A slope in per cent, without the sign "%".
CString DiagramPercent(double slope, bool detail);

/// A side's slope line between two stations, raised by a drawing distance, through the given rows.
void DrawSlopeLine(CSketra& target, const SlopeSide& side, const DiagramRange& range,
                   const std::vector<const CSlop*>& rows, double scale, double raise);

/// The rows of a span, its first one left out, whose station passes the test.
std::vector<const CSlop*> LaterRows(const SlopeSide& side, const RowSpan& span, auto accepts) {
    std::vector<const CSlop*> rows;
    for (long i = span.first + 1; i <= span.last; ++i) {
        if (accepts(side[i].m_dStation)) rows.push_back(&side[i]);
    }
    return rows;
}

}  // namespace kavrel::internal
