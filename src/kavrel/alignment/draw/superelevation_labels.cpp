/*
 * Draws the captions, ticks and labels that go with a slope diagram, where x is the station and y
 * the scaled slope. The methods do not call each other, and none changes the line. Heights are
 * built from multiples of the text height above the largest slope of the asked range. The key
 * point labels and the bridge labels both start from that height and from the width of a slope
 * text, so a change to one stack has to be matched in the other.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "kavrel/alignment/draw/internal/diagram_labels.h"
#include "kavrel/alignment/draw/internal/slope_diagram.h"
#include "kavrel/alignment/profile/internal/owner.h"
#include "kavrel/alignment/station_walk.h"
#include "kavrel/utility/units.h"

namespace kavrel {
namespace {

using namespace internal;

/// The slope with which a host marks a row as unknown.
constexpr double kUnknownSlope = -2.0;

constexpr long kChainTickGroup = 2;
/// The chain ticks that carry their station are this far apart, in mm.
constexpr double kLabelledTickSpacing = 100000.0;

/// A bridge's band has this many lines on each side of the slope line, this far apart.
constexpr int kBandLinesPerSide = 5;
constexpr double kBandSpacing = 500.0;

// Gives the text that is drawn and also the one that is measured, so a change of wording moves the
// labels too. Each side is tested for itself, and one may read N/A beside a percentage.
CString BothSlopes(const CVLine& line, double station, bool detail) {
    const auto percent = [&](bool right) {
        const double slope = line.GetPyungubaeRight(station, right);
        return slope == kUnknownSlope ? CString("N/A") : DiagramPercent(slope, detail);
    };
    return Formatted("좌측 S = %s 우측 S = %s"_kr, percent(false), percent(true));
}

struct KeyPoint {
    const char* name;
    double station;
};

/// The key points of every IP in order. A transition without length has no outer point.
std::vector<KeyPoint> KeyPoints(const CLineInfo& line) {
    std::vector<KeyPoint> points;
    // A line that is not built gives an empty list, so the caller's loop draws no labels.
    if (!line.IsBuilt()) return points;
    for (long ip = 0; ip < line.GetQtyIp(); ++ip) {
        const double btc = line.GetStationLinePointByIp(ip, LINE_BTC);
        const double bc = line.GetStationLinePointByIp(ip, LINE_BC);
        const double ec = line.GetStationLinePointByIp(ip, LINE_EC);
        const double etc = line.GetStationLinePointByIp(ip, LINE_ETC);
        // With BTC = BC = 120000, EC = 180000 and ETC = 200000 the list gets BC, EC and ETC.
        if (btc != bc) points.push_back({"BTC", btc});
        points.push_back({"BC", bc});
        points.push_back({"EC", ec});
        if (etc != ec) points.push_back({"ETC", etc});
    }
    return points;
}

// With `exact` the drawn range is cut to the asked one: asked 0 to 50000 and drawn 20000 to 80000
// give 20000 to 50000. Ranges that do not meet give a start beyond the end.
DiagramRange KeyPointRange(const CVLine& line, int sideCode, const DiagramRange& asked,
                           bool exact) {
    const DiagramRange drawn = DrawnRange(line, sideCode, asked);
    if (!exact || asked.IsWhole()) return drawn;
    return {std::max(asked.start, drawn.start), std::min(asked.end, drawn.end)};
}

}  // namespace

void CVLine::DrawPyungubaeCenterLineText(CSketra* pDraw, double dStaStt, int nSide,
                                         int bExactRange) const {
    // A range that ends where it starts has the same first row as any longer one.
    const double start = DrawnRange(*this, nSide, {dStaStt, dStaStt}).start;
    const double x = bExactRange ? std::max(dStaStt, start) : start;
    pDraw->TextOut(x - CaptionRoom(*pDraw), kAboveLine * pDraw->GetTextHeight(TRUE),
                   CenterLineCaption());
}

void CVLine::DrawPyungubaeCenterLineDim(CSketra* pDraw, double dStaStt, double dStaEnd,
                                        double dChain, int nSide, int bExactRange) const {
    const DiagramRange asked{dStaStt, dStaEnd};
    const DiagramRange range =
        CenterLineRange(*this, nSide, asked, bExactRange && !asked.IsWhole());
    // The negated comparison also turns away a chain that is not a number. A chain below 1 would
    // be truncated to a step of 0.
    if (range.start == range.end || !(dChain >= 1.0)) return;
    // Fractions of a metre are dropped: a chain of 20.7 steps by 20000 mm.
    const auto chain = StationWalk::Chain(range.start, range.end, MToMm(std::trunc(dChain)));

    CSketra ticks(pDraw);
    const double h = ticks.GetTextHeight(TRUE);
    const auto tick = [&](double station, bool labelled) {
        ticks.LineTo(station, h / 2.0, station, -h / 2.0, kChainTickGroup);
        if (labelled) ticks.TextOut(station, -1.5 * h, StationLabel(station));
    };
    tick(range.start, true);
    tick(range.end, true);
    for (const double station : chain) {
        // The remainder decides: 300000 leaves 0 and gets its text, 320000 leaves 20000 and gets a
        // bare tick.
        tick(station, std::fmod(station, kLabelledTickSpacing) == 0.0);
    }
    *pDraw << ticks;
}

void CVLine::DrawPyungubaeLineInfoDim(CSketra* pDraw, double dStaStt, double dStaEnd, double dScale,
                                      int nSide, int bDetail, int bExactRange) const {
    const DiagramRange range = KeyPointRange(*this, nSide, {dStaStt, dStaEnd}, bExactRange);
    // The height comes from the asked range, not from the clipped one, so clipping does not lower
    // the labels.
    const double top = SlopeScale(dScale) * GetSlopMax(dStaStt, dStaEnd, nSide);

    CSketra labels(pDraw);
    const double h = labels.GetTextHeight(TRUE);
    // One width, taken at the start of the range, serves all labels, so their lines end at the
    // same height.
    const double width = labels.GetTextWidth(BothSlopes(*this, range.start, bDetail), 0);
    for (const auto& [name, station] : KeyPoints(OwnerOf(*this))) {
        if (!range.HasInside(station)) continue;
        labels.Circle(station, 0.0, h / 2.0, FALSE, 0.0);
        // The texts stand upright, so their width counts as height here. With top = 1000, h = 250
        // and width = 3000 the texts are placed at 1500 and the line ends at 5000.
        labels.LineTo(station, 0.0, station, top + width + 4.0 * h, kCurrentGroup);
        DrawTextsBesideLine(labels, {station, top + 2.0 * h},
                            Formatted("%s %s", name, DiagramStation(station, bDetail, false)),
                            BothSlopes(*this, station, bDetail));
    }
    *pDraw << labels;
}

void CVLine::DrawPyungubaeBridgeLine(CSketra* pDraw, double dStaStt, double dStaEnd, double dScale,
                                     int bLeft) const {
    const SlopeSide side(*this, !bLeft);
    // Both ends count, so a row exactly at an end of the bridge is kept.
    const auto onBridge = [&](double station) { return dStaStt <= station && station <= dStaEnd; };
    const std::vector<const CSlop*> rows =
        LaterRows(side, side.Bracket(dStaStt, dStaEnd), onBridge);
    // The sign picks the side of the slope line. Counting from 1 leaves out offset 0, so the lines
    // lie at 500 to 2500 on either side and the slope line itself is not drawn here.
    for (const double spacing : {-kBandSpacing, kBandSpacing}) {
        for (int i = 1; i <= kBandLinesPerSide; ++i) {
            DrawSlopeLine(*pDraw, side, {dStaStt, dStaEnd}, rows, SlopeScale(dScale), spacing * i);
        }
    }
}

void CVLine::DrawPyungubaeBridgeDim(CSketra* pDraw, double dStaStt, double dStaEnd, double dBrStt,
                                    double dBrEnd, double dScale, int nSide, int bDetail) const {
    // Both labels clear the key points' upright slope texts, whose width the start's stands for.
    const double h = pDraw->GetTextHeight(TRUE);
    const double width = pDraw->GetTextWidth(BothSlopes(*this, dBrStt, bDetail), 0);
    const double clear = SlopeScale(dScale) * GetSlopMax(dStaStt, dStaEnd, nSide) + width;

    const auto label = [&](double station, const BridgeEnd& end, const CString& title) {
        // The leg ends 6 h above the clear height, and the arrow with the slopes sits halfway up
        // that stretch, at 3 h.
        const CDPoint top(station, clear + 6.0 * h);
        CSketra leg(pDraw);
        leg.Circle(station, 0.0, h / 2.0, TRUE, 0.0);
        leg.LineTo({station, 0.0}, top, kCurrentGroup);
        SetTextPose(leg, 0.0, end.align);
        leg.GiSiArrowExt(station, clear + 3.0 * h, width / 5.0, end.outward * width, end.shaft,
                         BothSlopes(*this, station, bDetail), FALSE);
        *pDraw << leg;

        const CString text = DiagramStation(station, bDetail, true);
        const double textWidth = pDraw->GetTextWidth(text, 0);
        // The shoulder's length follows the station text alone; a longer title would not lengthen
        // it.
        DrawShoulder(*pDraw, top, end, 2.0 * h + textWidth, textWidth, title, text);
    };
    label(dBrStt, kBridgeStart, "교량시점"_kr);
    label(dBrEnd, kBridgeFinish, "교량종점"_kr);
}

}  // namespace kavrel
