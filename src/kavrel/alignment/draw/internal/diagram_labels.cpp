/*
 * Writes station and elevation texts and places labels at distances counted in the drawing's own
 * text height. DrawShoulder lays out a line and two texts level in a drawing of its own, turns
 * them as one piece and then hands them to the target. The helpers for angle and alignment leave
 * the drawing with the new settings.
 */
#include "kavrel/alignment/draw/internal/diagram_labels.h"

#include "kavrel/utility/station_text.h"
#include "kavrel/utility/units.h"

namespace kavrel::internal {

void SetTextPose(CSketra& drawing, double angle, long align) {
    drawing.SetTextAngle(angle);
    drawing.SetTextAlignHorz(align);
}

void SetUprightTexts(CSketra& drawing) {
    SetTextPose(drawing, 90.0, kAlignStart);
}

CString StationLabel(double station) {
    return GetStringStation(MmToM(station), TRUE);
}

CString ElevationLabel(double elevation) {
    return GetStringElevation(MmToM(elevation), TRUE);
}

void DrawTextsBesideLine(CSketra& drawing, const CDPoint& start, const CString& left,
                         const CString& right) {
    const double h = drawing.GetTextHeight(TRUE);
    drawing.TextOut(start.x - kAboveLine * h, start.y, left);
    drawing.TextOut(start.x + kBelowLine * h, start.y, right);
}

void DrawShoulder(CSketra& target, const CDPoint& foot, const BridgeEnd& end, double length,
                  double stationWidth, const CString& title, const CString& station) {
    CSketra shoulder(&target);
    const double h = shoulder.GetTextHeight(TRUE);
    // The station text is centred here, so half its width plus one height is needed: a width of 10
    // and a height of 2 put the middle 7 out and the near end 2 out.
    const double middle = foot.x + end.outward * (stationWidth / 2.0 + h);
    shoulder.LineTo(foot, {foot.x + end.outward * length, foot.y}, kCurrentGroup);
    SetTextPose(shoulder, 0.0, kAlignMiddle);
    shoulder.TextOut(middle, foot.y + kAboveLine * h, title);
    shoulder.TextOut(middle, foot.y - kBelowLine * h, station);
    // It rises by 1 in 2.
    shoulder.Rotate(foot, {2.0, end.outward});
    target << shoulder;
}

}  // namespace kavrel::internal
