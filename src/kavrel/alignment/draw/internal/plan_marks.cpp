/*
 * Builds the names, rings and key point labels of a plan, and the corners that its IP polygon runs
 * through. LabelledKeyPoints goes through the elements and picks points by IsLabelled;
 * DrawKeyPointLabel turns one such key into a label, for which the element gives the name and
 * place and the line gives the direction. Corner names and key point labels are composed in a
 * drawing of their own and added to the target when complete.
 */
#include "kavrel/alignment/draw/internal/plan_marks.h"

#include "kavrel/alignment/draw/internal/diagram_labels.h"
#include "kavrel/utility/rounding.h"
#include "kavrel/utility/units.h"

namespace kavrel::internal {
namespace {

// A complex element labels its points other than BC and EC. Elsewhere BC and EC count, and so does
// every point of a parabola; otherwise BTC needs a nonzero A1 and the remaining points a nonzero
// A2.
bool IsLabelled(const CLineSplit& element, CLineSplit::LINE_POINT point) {
    const bool onCircle = point == CLineSplit::POINT_BC || point == CLineSplit::POINT_EC;
    if (element.IsTypeComplexLine_Split()) return !onCircle;
    if (onCircle || element.GetType() == CLineSplit::LINESPLIT_PARABOLA) return true;
    return (point == CLineSplit::POINT_BTC ? element.GetA1() : element.GetA2()) != 0.0;
}

}  // namespace

std::vector<CDPoint> IpPolygon(const CLineInfo& line) {
    if (!line.IsBuilt()) return {};
    std::vector<CDPoint> corners{line.GetLineSplitStt()->m_xyPrev};
    for (long i = 0; i < line.GetQtyIp(); ++i) corners.push_back(line.GetLineSplitByIp(i)->m_xyIp);
    corners.push_back(line.GetQtyIp() == 0 ? line.m_xyEp : line.GetLineSplitEnd()->m_xyNext);
    return corners;
}

CString BpName(const CLineInfo& line) {
    return Formatted("BP(%s)", line.GetNameLineEach());
}

CString EpName(const CLineInfo& line) {
    return Formatted("EP(%s)", line.GetNameLineEach());
}

CString IpName(long index) {
    // Adding the 1 as a double keeps even the largest index from overflowing.
    return Formatted("IP %.0f", static_cast<double>(index) + 1.0);
}

void DrawCornerName(CSketra& target, const CDPoint& at, const CString& name, double height) {
    CSketra label;
    label.SetLineColor(kPlanLabelColor);
    label.SetTextHeight(height);
    label.SetTextAlignHorz(kAlignMiddle);
    label.TextOut(at, name);
    target << label;
}

void DrawRing(CSketra& drawing, const CDPoint& centre, double outerRadius, double innerRadius) {
    drawing.Circle(centre, outerRadius, FALSE, 0.0);
    drawing.Circle(centre, innerRadius, FALSE, 0.0);
}

std::vector<KeyPoint> LabelledKeyPoints(const CLineInfo& line) {
    std::vector<KeyPoint> keys;
    for (int ip = 0; line.IsBuilt() && ip < line.GetQtyIp(); ++ip) {
        const CLineSplit& element = *line.GetLineSplitByIp(ip);
        const bool outside = element.IsTypeComplexLine_Split();
        for (const auto point : CLineSplit::kKeyPoints) {
            if (IsLabelled(element, point)) keys.push_back({ip, point, outside});
        }
    }
    return keys;
}

void DrawKeyPointLabel(CSketra& target, const CLineInfo& line, const KeyPoint& key, double height,
                       bool withCoordinates) {
    const CLineSplit* element = key.ip < line.GetQtyIp() ? line.GetLineSplitByIp(key.ip) : nullptr;
    const CString name = element != nullptr ? element->GetNamePT(key.point) : CString();
    // An ip past the last one leaves the element null and the name empty, so this return also
    // guards the uses of the element below.
    if (name.IsEmpty()) return;

    const CDPoint at = element->GetXyByPoint(key.point);
    const double station = element->GetStationByPointLineInfoIp(key.point, line.m_dStaBp);
    const Pose pose = line.GetPose(station);
    CString text = StationLabel(station);
    if (withCoordinates) text += CoordinateText(pose.xy);
    // GetTurn scales a quarter turn that is added to the tangent: with the tangent at 0 and a turn
    // of 1, inward is 90 degrees. A label on the outside adds another 180.
    const double inward = pose.tangent.GetAngleRadian() + element->GetTurn() * kPi / 2.0;

    CSketra label;
    label.SetLineColor(kPlanLabelColor);
    label.SetTextColor(kPlanTextColor);
    label.SetTextHeight(height);
    label.DimTextLineExt(at.x, at.y, text.GetLength() * height, name, text, FALSE);
    label.Rotate(NormalizeAngle(key.outside ? inward + kPi : inward, TRUE), at.x, at.y);
    target << label;
}

CString CoordinateText(const CDPoint& point) {
    return Formatted("  X = %.6lf  Y = %.6lf", MmToM(point.y), MmToM(point.x));
}

}  // namespace kavrel::internal
