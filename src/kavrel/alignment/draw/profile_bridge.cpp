#include <algorithm>
#include <cmath>
#include <vector>

#include "kavrel/alignment/draw/internal/diagram_labels.h"
#include "kavrel/alignment/draw/internal/profile_frame.h"
#include "kavrel/alignment/profile/vertical_line.h"
#include "kavrel/alignment/station_walk.h"
#include "kavrel/utility/units.h"

namespace kavrel {
namespace {

using namespace internal;

/// The run between the vertices of a bridge's polylines, in mm.
constexpr double kDeckStep = 1000.0;

/// The band under a bridge has ten lines, this far apart.
constexpr int kBandLines = 10;
constexpr double kBandSpacing = 200.0;

/// A flag's pole and bar, and the gap up to its text, as sizes on paper.
constexpr double kFlagSize = 20000.0;
constexpr double kFlagTextGap = 1000.0;

/// The length of an elevation's arrow, in widths of the start's elevation text.
constexpr double kElevationArrowPerWidth = 1.2;

/// Collects the vertices of the grade line over a bridge, VIP by VIP.
class DeckWalk {
public:
    explicit DeckWalk(const ProfileFrame& frame) : m_frame(frame), m_stations{frame.start} {
        frame.CheckCurves(kDeckStep);
        const std::vector<Vip> vips = frame.SpanningVips();
        for (std::size_t i = 0; i < vips.size(); ++i) {
            const bool last = i + 1 == vips.size();
            m_limit = last ? frame.end : std::min(frame.end, vips[i + 1].Bvc());
            if (i > 0) {
                PassCurve(vips[i]);
            } else if (frame.start <= vips[i].Evc()) {
                LeaveCurve(vips[i]);
            } else {
                continue;
            }
            if (!last) Add(m_limit);
        }
        if (m_stations.back() < frame.end) m_stations.push_back(frame.end);
    }

    const std::vector<double>& Stations() const { return m_stations; }

private:
    /// The polyline never turns back, and one VIP's vertices stop where the next curve begins.
    void Add(double station) {
        if (m_stations.back() <= station && station <= m_limit) m_stations.push_back(station);
    }

    /// Steps over half a curve and adds its end. The last step is between one and two steps long.
    /// False when the half is too short for that.
    bool StepOverHalf(const Vip& vip, double from, double to) {
        const auto steps = StationWalk::Steps(kDeckStep, vip.length / 2.0 - kDeckStep, kDeckStep);
        for (const double run : steps) Add(from + run);
        Add(to);
        return !steps.IsEmpty();
    }

    /// A curve too short for steps has only its VIP's station as a vertex.
    void PassCurve(const Vip& vip) {
        if (StepOverHalf(vip, vip.Bvc(), vip.station)) StepOverHalf(vip, vip.station, vip.Evc());
    }

    /// A bridge that begins on the second half of a curve counts that half from its own start.
    void LeaveCurve(const Vip& vip) {
        if (m_frame.start > vip.station) Add(m_frame.start);
        StepOverHalf(vip, m_frame.start, m_frame.start + vip.length / 2.0);
    }

    const ProfileFrame& m_frame;
    std::vector<double> m_stations;
    double m_limit = 0.0;
};

void DrawPolyline(CSketra& target, const ProfileFrame& frame, const std::vector<double>& stations,
                  double shift, double z) {
    target.PMoveTo(stations[0], frame.At(stations[0], shift).y, z, FALSE, FALSE);
    for (std::size_t i = 1; i < stations.size(); ++i) {
        target.PLineTo(stations[i], frame.At(stations[i], shift).y, z);
    }
    target.PLineEnd();
}

void DrawFlag(CSketra& target, const CDPoint& foot, const BridgeEnd& end, const CString& text) {
    const double size = target.Always(kFlagSize);
    target.MoveTo(foot.x, foot.y);
    target.LineToEx(0.0, size, kCurrentGroup);
    target.LineToEx(end.outward * size, 0.0, kCurrentGroup);
    SetTextPose(target, 0.0, kAlignMiddle);
    target.TextOut(foot.x + end.outward * size / 2.0, foot.y + size + target.Always(kFlagTextGap),
                   text);
}

/// The dimensions above a bridge. The texts of its start size those of both ends.
class BridgeDimensions {
public:
    BridgeDimensions(CSketra& target, const ProfileFrame& frame)
        : m_target(target),
          m_frame(frame),
          m_height(target.GetTextHeight(TRUE)),
          m_stationWidth(target.GetTextWidth(StationLabel(frame.start), 0)),
          m_arrowLength(kElevationArrowPerWidth * target.GetTextWidth(Elevation(frame.start), 0)),
          m_base(frame.line.GetMaxSectionEL(frame.start, frame.end) * frame.scale +
                 m_stationWidth / 2.0) {}

    /// A leg up from the grade line, with the elevation on an arrow and a shoulder on top.
    void DrawEnd(double station, const BridgeEnd& end, const CString& title) const {
        const CDPoint top(station, Level(4.0));
        const double reach = end.outward * m_arrowLength;
        CSketra leg(&m_target);
        leg.LineTo(m_frame.At(station), top, kCurrentGroup);
        SetTextPose(leg, 0.0, end.align);
        leg.TextOut(station + reach, Level(1.0 + kAboveLine), Elevation(station));
        ScaleArrowHeads(leg, m_frame);
        leg.GiSiArrowExt(station, Level(1.0), 0.0, reach, end.shaft, "", FALSE);
        m_target << leg;
        DrawShoulder(m_target, top, end, m_stationWidth + m_height, m_stationWidth, title,
                     StationLabel(station));
    }

    void DrawLength(const CString& title) const {
        const double y = Level(2.0);
        const double length = m_frame.end - m_frame.start;
        const double middle = m_frame.start + length / 2.0;
        CSketra dimension(&m_target);
        dimension.LineTo(m_frame.start, y, m_frame.end, y, kCurrentGroup);
        dimension.Circle(m_frame.start, y, m_height / 4.0, TRUE, 0.0);
        dimension.Circle(m_frame.end, y, m_height / 4.0, TRUE, 0.0);
        SetTextPose(dimension, 0.0, kAlignMiddle);
        dimension.TextOut(middle, y + kAboveLine * m_height, title);
        dimension.TextOut(middle, y - kBelowLine * m_height, Formatted("L = %.3lf", MmToM(length)));
        m_target << dimension;
    }

    void DrawGrade() const {
        const double middle = (m_frame.start + m_frame.end) / 2.0;
        const double grade = m_frame.line.GetJongDanGiul(middle);
        const CString text = Formatted("S = %.6lf %%", 100.0 * grade);
        const GradeLabel label(m_frame, middle, grade);
        label.DrawArrow(m_target, text, false);
        label.DrawText(m_target, text, kAboveLine);
    }

private:
    CString Elevation(double station) const {
        return ElevationLabel(m_frame.line.GetElevationPlanEl(station));
    }
    double Level(double textHeights) const { return m_base + textHeights * m_height; }

    CSketra& m_target;
    const ProfileFrame& m_frame;
    double m_height;
    double m_stationWidth;
    double m_arrowLength;
    double m_base;  ///< half a station text above the bridge's highest point
};

}  // namespace

void CVLine::DrawJongBridge(CSketra* pDraw, double dStaStt, double dStaEnd, double dBrStt,
                            double dBrEnd, double dScale, const CString& strStt,
                            const CString& strEnd, const CString& strLength) const {
    pDraw->SetLineColor(kGradeLineColor);
    DrawJongBridgeCurve(pDraw, dStaStt, dStaEnd, dBrStt, dBrEnd, dScale);
    pDraw->SetLineColor(kProfileLabelColor);
    pDraw->SetTextColor(kProfileTextColor);
    DrawJongDanVIPTextOut(pDraw, dStaStt, dStaEnd, dScale, 0);
    DimJongDanBridge(pDraw, dBrStt, dBrEnd, dScale, strStt, strEnd, strLength);
}

void CVLine::DrawJongBridgeCurve(CSketra* pDraw, double dStaStt, double dStaEnd, double dBrStt,
                                 double dBrEnd, double dScale) const {
    // The band is made first, since either walk may raise.
    CSketra band(pDraw);
    for (int i = 1; i < kBandLines; ++i) {
        CSketra copy(pDraw);
        DrawJongDanCurve(&copy, dBrStt, dBrEnd, dScale, 0, 0.0);
        copy.Move(0.0, -kBandSpacing * i, 0.0);
        band << copy;
    }
    DrawJongDanCurve(pDraw, dStaStt, dStaEnd, dScale, 0, 0.0);
    *pDraw << band;
}

void CVLine::DrawJongDanCurveOnlyBridge(CSketra* pDraw, double /*dStaStt*/, double /*dStaEnd*/,
                                        double dBrStt, double dBrEnd, double dScale,
                                        int /*nUnused*/) const {
    const ProfileFrame frame(*this, dBrStt, dBrEnd, dScale);
    if (!frame.IsDrawable()) return;

    // The steps stop a whole step short of the end.
    const double stepped = dBrEnd - kDeckStep - std::trunc(dBrStt);
    std::vector<double> stations{dBrStt};
    for (const double run : StationWalk::ChainThrough(0.0, stepped, kDeckStep)) {
        stations.push_back(dBrStt + run);
    }
    stations.push_back(dBrEnd);
    for (int i = 1; i <= kBandLines; ++i) {
        DrawPolyline(*pDraw, frame, stations, -kBandSpacing * i, 0.0);
    }
}

void CVLine::DrawBridgeLine(CSketra* pDraw, double dBrStt, double dBrEnd, double dScale,
                            double dZ) const {
    const ProfileFrame frame(*this, dBrStt, dBrEnd, dScale);
    if (!frame.IsDrawable()) return;

    const DeckWalk deck(frame);
    DrawFlag(*pDraw, frame.At(dBrStt), kBridgeStart, "START");
    DrawPolyline(*pDraw, frame, deck.Stations(), 0.0, dZ);
    DrawFlag(*pDraw, frame.At(dBrEnd), kBridgeFinish, "END");
}

void CVLine::DimJongDanBridge(CSketra* pDraw, double dBrStt, double dBrEnd, double dScale,
                              const CString& strStt, const CString& strEnd,
                              const CString& strLength) const {
    const auto frame = ProfileFrame::OfRange(*this, dBrStt, dBrEnd, dScale);
    if (!frame.IsDrawable()) return;

    const BridgeDimensions dimensions(*pDraw, frame);
    dimensions.DrawEnd(frame.start, kBridgeStart, strStt);
    dimensions.DrawLength(strLength);
    dimensions.DrawEnd(frame.end, kBridgeFinish, strEnd);
    dimensions.DrawGrade();
}

void CVLine::DrawJongDanBridgeTextOut(CSketra* pDraw, double /*dStaStt*/, double /*dStaEnd*/,
                                      double dBrStt, double dBrEnd, double dScale, int /*nUnused*/,
                                      const CString& strStt, const CString& strEnd,
                                      const CString& strLength) const {
    DimJongDanBridge(pDraw, dBrStt, dBrEnd, dScale, strStt, strEnd, strLength);
}

}  // namespace kavrel
