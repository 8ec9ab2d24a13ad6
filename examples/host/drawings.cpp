/*
 * Draws the plan of a set of alignments, one sheet of a plan, a profile and a superelevation
 * diagram into CSketra drawings. The drawing calls of CLineInfo do the geometry; the code here
 * chooses text sizes, spacings, colours and order so that labels stay readable. Parts whose extent
 * is needed first go into a scratch drawing, which is measured and sometimes appended later.
 * Settings that belong to an alignment are changed on a copy, so the caller's data stays as it is.
 */
#include "host/drawings.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "host/picture.h"

namespace host {
namespace {

using namespace kavrel;

/// Text heights along a drawing that has few labels.
constexpr double kUsualTextCount = 200.0;

// The sides of the road in a superelevation diagram.
constexpr int kBothSides = 0;
constexpr int kLeftSide = 1;
constexpr int kRightSide = 2;

double LengthOf(const CLineInfo& line) {
    return line.GetStationEpLine() - line.m_dStaBp;
}

/// For labels along a length that take this many text heights in all.
double LabelHeight(double length, double taken) {
    // Fewer than 200 heights count as 200, which keeps the text of a short alignment from growing
    // too large. In a plan, 3 IPs take 3 * 40 = 120 and so count as 200, while 10 IPs take 400.
    return TextHeightFor(length, std::max(kUsualTextCount, taken));
}

/// Whether a chain text of height h would meet the label of a key point or the name of an IP.
bool MeetsLabel(const CLineInfo& line, double station, double h) {
    const double room = 3.0 * h;
    // Must come before the lookups below, which need an IP to index.
    if (line.GetQtyIp() == 0) return false;
    const long ip = line.GetNumberIp(station + room);
    // The text needs three text heights of room along the line on either side of each key point.
    for (const LINE_POINT point : {LINE_BTC, LINE_BC, LINE_EC, LINE_ETC}) {
        if (std::fabs(line.GetStationLinePointByIp(ip, point) - station) < room) return true;
    }
    // The text is taken to be centred three text heights beside the line. The name of the IP is
    // kept clear by 1.5 times that, 4.5 text heights.
    const CDPoint middleOfText = line.GetXyLineDis(station, room);
    return (line.m_pIPRecord[ip].m_xyIp - middleOfText).GetLength() < 1.5 * room;
}

/// A tick at every chain station, with its text where there is room.
void DrawChain(const CLineInfo& line, double h, CSketra& drawing) {
    constexpr double kTextsPerChain = 6.0;
    // The spacing grows with the text, about six text heights rounded to an even step, so
    // neighbouring chain texts do not run into each other.
    const double chain = RoundStep(kTextsPerChain * h);
    drawing.SetTextHeight(h);
    for (const double station : StationWalk::Chain(line.m_dStaBp, line.GetStationEpLine(), chain)) {
        line.DrawCantValueByChainSta(&drawing, station, !MeetsLabel(line, station, h));
    }
}

/// Dim, so that labels can be read across it.
void DrawGrid(const CLineInfoApp& set, double h, CSketra& drawing) {
    constexpr double kTextsPerSquare = 20.0;
    constexpr long kDarkGrey = 250;
    set.DrawCoordinateMulti(&drawing, RoundStep(kTextsPerSquare * h), FALSE);
    // Recolours every line in the drawing, not just the grid's, so the grid has to be drawn before
    // anything that should keep its colour.
    for (CDrawObject* entity : drawing.GetObjects()) {
        if (entity->GetEttKind() == ETT_LINE) entity->m_nColor = kDarkGrey;
    }
}

struct Bridge {
    double Middle() const { return std::midpoint(start, end); }

    double start, end;
};

std::optional<Bridge> FindBridge(const CLineInfo& line) {
    constexpr double kHighestEmbankment = MToMm(8.0);
    constexpr double kAbutmentHeight = MToMm(5.0);
    constexpr double kMostSteps = 2000.0;
    // A station without a ground level counts as having no clearance, so it cannot be the highest
    // point, and it ends a bridge.
    const auto clearance = [&](double station) {
        double ground = 0.0;
        if (!line.GetElevationErathOnStation(station, ground)) return 0.0;
        return line.GetElevationPlanEl(station) - ground;
    };
    // Steps of at least 5 m, and longer ones on long roads: 20 km / 2000 gives 10 m before
    // rounding. This bounds the number of elevation lookups.
    const double step = std::fmax(MToMm(5.0), RoundStep(LengthOf(line) / kMostSteps));
    const auto stations = StationWalk::Chain(line.m_dStaBp, line.GetStationEpLine(), step);

    long highest = 0;
    for (long i = 1; i < stations.GetSize(); ++i) {
        if (clearance(stations[i]) > clearance(stations[highest])) highest = i;
    }
    // The empty case is tested first, as there would be no station to index. The negated
    // comparison also turns down a clearance that is not a number.
    if (stations.IsEmpty() || !(clearance(stations[highest]) > kHighestEmbankment)) return {};
    // Walks outwards from the highest point until the clearance is 5 m or less, or the list ends.
    // Clearances of 2, 4, 7, 9, 6 and 3 m have their highest at index 3, and the bridge runs from
    // index 1 to index 5.
    long first = highest;
    long last = highest;
    while (first > 0 && clearance(stations[first]) > kAbutmentHeight) --first;
    while (last < stations.GetSize() - 1 && clearance(stations[last]) > kAbutmentHeight) ++last;
    return Bridge{stations[first], stations[last]};
}

/// The usual exaggeration of 10, or less where the profile would get too tall.
double VerticalScale(const CLineInfo& line, double length) {
    // Drawn without exaggeration, only to measure the height of ground and grade line together.
    CSketra unscaled;
    line.DrawJongEarthLine(&unscaled, 1.0);
    line.DrawJongDanLine(&unscaled, 0.0, 0.0, 1.0, 0);
    const double relief = unscaled.GetExtRect().Height();
    // Aims at a profile about half as tall as it is long. A relief of 50 m over 2 km gives 0.05,
    // so the floor of 0.1 applies and the result is 10; 400 m over 2 km gives 0.4 before rounding,
    // and so about 2.5.
    return 1.0 / std::fmax(0.1, RoundStep(2.0 * relief / length));
}

/// A bridge shows its own grade, so a segment's label that would meet it is left out.
void LabelGrades(const CLineInfo& line, double scale, const std::optional<Bridge>& bridge,
                 CSketra& drawing) {
    const double room = drawing.GetTextWidth("S = -0.000000 %", 6);
    // Segment i lies between VIPs i - 1 and i, so fewer than two VIPs give no label.
    for (long i = 1; i < line.m_nVIPsu; ++i) {
        const double middle = std::midpoint(line.m_dVIPData[i - 1][0], line.m_dVIPData[i][0]);
        if (bridge && std::fabs(middle - bridge->Middle()) < room) continue;
        line.DrawJongDanHeightLengthTextOut(&drawing, middle, middle + 1.0, scale, FALSE, TRUE);
    }
}

/// The per cent scale, the centre line and both slope lines. Leaves the texts upright.
void DrawSlopeLines(const CLineInfo& line, double scale, CSketra& drawing) {
    drawing.SetTextAlignHorz(kAlignMiddle);
    line.DrawPyungubaeRatioBar(&drawing, 0.0, 0.0, scale, kBothSides, TRUE, FALSE);
    line.DrawPyungubaeCenterLine(&drawing, 0.0, 0.0, kBothSides, FALSE);
    drawing.SetTextAlignHorz(kAlignStart);
    line.DrawPyungubaeCenterLineText(&drawing, line.m_dStaBp, kBothSides, FALSE);
    drawing.SetLineColor(kCyan);
    line.DrawPyungubaePlan(&drawing, 0.0, 0.0, scale, kLeftSide, FALSE);
    drawing.SetLineColor(kYellow);
    line.DrawPyungubaePlan(&drawing, 0.0, 0.0, scale, kRightSide, FALSE);
    drawing.SetLineColor(kColorForeground);
    drawing.SetTextAngle(90.0);
}

/// Curve by curve, so that the point between two curves that touch gets one label.
void LabelKeyPoints(const CLineInfo& line, double scale, CSketra& drawing) {
    drawing.SetLineColor(kGreen);
    double from = line.m_dStaBp;
    for (long ip = 0; ip < line.GetQtyIp(); ++ip) {
        // The next number above the ETC, so that the ETC itself lies strictly below the end of the
        // range.
        const double to = std::nextafter(line.GetStationLinePointByIp(ip, LINE_ETC), INFINITY);
        line.DrawPyungubaeLineInfoDim(&drawing, from, to, scale, kBothSides, FALSE, TRUE);
        // The next range starts one text height further on. If the next curve begins exactly at
        // this ETC, its first point falls before the range and is not labelled again.
        from = to + drawing.GetTextHeight(TRUE);
    }
}

// The colours must match those in DrawSlopeLines, cyan for the left side and yellow for the right.
// The extent is read before either text is added, so both are placed from the same corner.
void DrawLegend(CSketra& drawing) {
    const double h = drawing.GetTextHeight(TRUE);
    const CDPoint corner = drawing.GetExtRect().BottomLeft();
    drawing.SetLineColor(kCyan);
    drawing.TextOut(corner.x, corner.y - h, "좌측"_kr);
    drawing.SetLineColor(kYellow);
    drawing.TextOut(corner.x, corner.y - 3.0 * h, "우측"_kr);
}

}  // namespace

void DrawPlan(const CLineInfoApp& set, CSketra& drawing) {
    constexpr double kTextsPerIp = 40.0;

    // The sizes of a plan are data of its alignments, so they are set on a copy.
    CLineInfoApp plan = set;
    std::vector<CLineInfo*> shown;
    long mostIps = 0;
    for (long k = 0; k < plan.GetLinesu(); ++k) {
        CLineInfo* line = plan.GetLine(k);
        // An alignment that is not built is hidden on the copy, which keeps it out of DrawLineAll
        // as well as out of the list.
        if (!line->IsBuilt()) line->m_bShow = FALSE;
        line->m_dStepClothoid = kDefaultStepClothoid;
        if (line->m_bShow) shown.push_back(line);
        mostIps = std::max(mostIps, line->GetQtyIp());
    }
    // With nothing to show there is no extent to derive a text height from.
    if (shown.empty()) return;

    // The centre lines are drawn first because their extent decides the text height, which the
    // grid and the labels need. They are added to the drawing last.
    CSketra centreLines;
    plan.DrawLineAll(&centreLines, 0.0, 0.0, FALSE, FALSE, FALSE);
    const CDRect extent = centreLines.GetExtRect();
    const double h = LabelHeight(std::fmax(extent.Width(), extent.Height()), kTextsPerIp * mostIps);
    plan.SetTextHeightIp(h);
    DrawGrid(plan, h, drawing);
    for (CLineInfo* line : shown) {
        line->m_dTextHeightIp = line->m_dTextHeightChain = h;
        line->DrawCoordinateIpLineAndStation(&drawing);
        line->DrawIPText(&drawing);
        if (line->m_bDrawChain) DrawChain(*line, h, drawing);
    }
    drawing << centreLines;  // over the IP polygons
}

std::optional<CDRect> DrawSheet(const CLineInfo& line, CSketra& drawing) {
    constexpr double kClosestStationTexts = MToMm(20.0);
    constexpr CDPoint kRoomForLabels = MToMm(CDPoint(40.0, 40.0));
    CLineInfo sheet = line;
    sheet.m_dUnitChain = std::fmax(line.m_dUnitChain, kClosestStationTexts);

    const double start = line.m_dStaBp;
    const double end = std::fmin(line.GetStationEpLine(), start + kSheetLength);
    CSketra centreLine;
    sheet.DrawHoriAlignLine(&centreLine, start, end, 0.0, kDefaultStepClothoid);
    // Measured from the centre line alone, so the labels already put in the drawing do not widen
    // the box; the fixed margin of 40 m makes room for them.
    const CDRect box = centreLine.GetExtRect();
    sheet.DrawHoriAlignIPLine(&drawing, start, end);
    sheet.DrawHoriAlignIPFactor(&drawing, start, end);
    sheet.DrawHoriAlignChain(&drawing, start, end);
    drawing << centreLine;

    // An exact comparison is enough, since fmin returns one of its two arguments unchanged. A box
    // is returned only if the alignment goes on past this sheet.
    if (end == line.GetStationEpLine()) return std::nullopt;
    return CDRect(box.TopLeft() - kRoomForLabels, box.BottomRight() + kRoomForLabels);
}

void DrawProfile(const CLineInfo& line, CSketra& drawing) {
    constexpr double kTextsPerVip = 30.0;
    // At least 1, so that the index vips - 1 cannot fall below zero.
    const long vips = std::max(line.m_nVIPsu, 1L);
    const double length = line.m_dVIPData[vips - 1][0] - line.m_dVIPData[0][0];
    // One scale for ground, grade line, bridge and labels, as they would not meet otherwise.
    const double scale = VerticalScale(line, length);
    const std::optional<Bridge> bridge = FindBridge(line);
    drawing.SetTextHeight(LabelHeight(length, kTextsPerVip * vips));

    line.DrawJongEarthLine(&drawing, scale);
    drawing.SetLineColor(kGrey);
    line.DrawJongDanLine(&drawing, 0.0, 0.0, scale, 0);
    drawing.SetLineColor(kColorForeground);
    line.DrawJongDanCurve(&drawing, 0.0, 0.0, scale, 0, 0.0);
    if (bridge) {
        line.DrawJongDanCurveOnlyBridge(&drawing, 0.0, 0.0, bridge->start, bridge->end, scale, 0);
    }

    drawing.SetLineColor(kRed);
    drawing.SetTextColor(kCyan);
    line.DrawJongDanVIPTextOut(&drawing, 0.0, 0.0, scale, 0);
    LabelGrades(line, scale, bridge, drawing);
    if (bridge) {
        line.DimJongDanBridge(&drawing, bridge->start, bridge->end, scale, "교량 시점"_kr,
                              "교량 종점"_kr, "교량"_kr);
    }
}

void DrawSuperelevation(const CLineInfo& line, CSketra& drawing) {
    constexpr double kTextsPerRow = 16.0;
    constexpr double kTextsPerPercent = 1.8;

    // A side without rows has the default slope, but would not be drawn.
    CLineInfo road = line;
    // A row at each end, both with the default slope, gives the empty side a line along the whole
    // road. The rows go into the copy.
    for (SlopeRows* side : {&road.m_LSlop, &road.m_RSlop}) {
        if (!side->IsEmpty()) continue;
        AddNewObject<CSlop>(*side, road.m_dStaBp, kDefaultCrossSlope);
        AddNewObject<CSlop>(*side, road.GetStationEpLine(), kDefaultCrossSlope);
    }
    // Counts at least four rows for each IP, one for each of its key points. Five IPs count as 20
    // rows and take 16 * 20 = 320 text heights.
    const long rows = std::max({road.GetLSlopsu(), road.GetRSlopsu(), 4 * road.GetQtyIp()});
    const double h = LabelHeight(LengthOf(road), kTextsPerRow * rows);
    // One per cent is 0.01, which this scale draws 0.01 * 180 h = 1.8 text heights tall.
    const double scale = 100.0 * kTextsPerPercent * h;
    drawing.SetTextHeight(h);

    CSketra upper(&drawing);
    DrawSlopeLines(road, scale, upper);
    LabelKeyPoints(road, scale, upper);

    CSketra lower(&drawing);
    DrawSlopeLines(road, scale, lower);
    road.DrawPyungubaeStationDim(&lower, 0.0, 0.0, scale, kBothSides, FALSE, FALSE);
    if (const std::optional<Bridge> bridge = FindBridge(road)) {
        lower.SetLineColor(kRed);
        road.DrawPyungubaeBridgeLine(&lower, bridge->start, bridge->end, scale, FALSE);
        road.DrawPyungubaeBridgeDim(&lower, 0.0, 0.0, bridge->start, bridge->end, scale, kBothSides,
                                    FALSE);
    }

    // Moves the lower diagram in y only, so stations stay aligned between the two. With the upper
    // top at -50, the lower bottom at 60 and h = 5, the shift is -50 - 60 - 20 = -130, which puts
    // the lower bottom at -70, four text heights from the upper diagram.
    lower.Move(0.0, upper.GetExtRect().top - lower.GetExtRect().bottom - 4.0 * h, 0.0);
    drawing << upper << lower;
    DrawLegend(drawing);
}

}  // namespace host
