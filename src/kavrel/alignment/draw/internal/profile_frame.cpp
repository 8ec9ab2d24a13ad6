/*
 * Fits a stretch of a vertical line into a drawing where x is the station and y the elevation
 * times a scale, and labels grades there. The frame settles the range and the scale first, and
 * GradeLabel reads both position and slope through it. A frame refers to its line and a label to
 * its frame without owning them, so these must outlive their users.
 */
#include "kavrel/alignment/draw/internal/profile_frame.h"

#include <cmath>

#include "kavrel/alignment/draw/internal/diagram_labels.h"
#include "kavrel/alignment/station_walk.h"

namespace kavrel::internal {
namespace {

constexpr double kDefaultVerticalScale = 5.0;

/// The length of a grade's arrow, in widths of its text.
constexpr double kArrowPerTextWidth = 1.25;

}  // namespace

ProfileFrame::ProfileFrame(const CVLine& line, double start, double end, double scale)
    : line(line),
      vips(line),
      start(start),
      end(end),
      scale(scale == 0.0 ? kDefaultVerticalScale : scale) {}

ProfileFrame ProfileFrame::OfRange(const CVLine& line, double start, double end, double scale) {
    if (start != 0.0 || end != 0.0) return {line, start, end, scale};
    const VipTable vips(line);
    return {line, vips.First().station, vips.Last().station, scale};
}

bool ProfileFrame::IsDrawable() const {
    return vips.HasSegments() && std::isfinite(start) && std::isfinite(end) && start <= end;
}

std::vector<Vip> ProfileFrame::SpanningVips() const {
    std::vector<Vip> spanning;
    if (!IsDrawable()) return spanning;
    for (long i = FirstVip(), last = LastVip(); i <= last; ++i) spanning.push_back(vips[i]);
    return spanning;
}

void ProfileFrame::CheckCurves(double step) const {
    double length = 0.0;
    for (const Vip& vip : SpanningVips()) {
        // Leaving out lengths that are not positive keeps them from offsetting the others: 100,
        // -40 and 60 count as 160.
        if (vip.length > 0.0) length += vip.length;
    }
    CheckWalk(0.0, length, step);
}

// The angle is that of the drawn slope: a grade of 0.04 at a scale of 5 appears as 0.2, which is
// about 11.3 degrees.
GradeLabel::GradeLabel(const ProfileFrame& frame, double station, double grade)
    : m_frame(frame), m_station(station), m_angle(std::atan(grade * frame.scale)) {}

void GradeLabel::DrawText(CSketra& target, const CString& text, double heights) const {
    CSketra label(&target);
    SetTextPose(label, ToDegree(m_angle), kAlignMiddle);
    label.TextOut(m_station, m_frame.At(m_station).y + heights * label.GetTextHeight(TRUE), text);
    target << label;
}

void GradeLabel::DrawArrow(CSketra& target, const CString& text, bool carriesText) const {
    CSketra arrow(&target);
    const double h = arrow.GetTextHeight(TRUE);
    const double length = kArrowPerTextWidth * arrow.GetTextWidth(text, 0);
    // The arrow is laid out level and then turned about this point of the grade line, half its
    // length past the station. A text 8 wide gives a length of 10 and a pivot 5 further on.
    const CDPoint pivot = m_frame.At(m_station + length / 2.0);
    if (!carriesText) ScaleArrowHeads(arrow, m_frame);
    arrow.GiSiArrowExt(pivot.x, pivot.y + kAboveLine * h, 0.0, -length, kShaftToLeft,
                       carriesText ? text : CString(), FALSE);
    arrow.Rotate(m_angle, pivot.x, pivot.y);
    target << arrow;
}

void ScaleArrowHeads(CSketra& drawing, const ProfileFrame& frame) {
    drawing.SetScaleDim(drawing.GetTextHeight(TRUE) / frame.scale);
}

}  // namespace kavrel::internal
