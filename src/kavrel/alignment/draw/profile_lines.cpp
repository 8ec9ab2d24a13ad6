#include <algorithm>
#include <vector>

#include "kavrel/alignment/draw/internal/profile_frame.h"
#include "kavrel/alignment/profile/vertical_line.h"
#include "kavrel/alignment/station_walk.h"

namespace kavrel {
namespace {

using namespace internal;

/// The run of the chords that stand for a vertical curve, in mm.
constexpr double kCurveChord = 500.0;

/// Before an inner VIP whose curve is one chord or none, the last chord of a longer curve runs on
/// along the grade, so that its EVC is no vertex.
bool RunsOnPastEvc(const VipTable& vips, long i) {
    return vips[i].length > kCurveChord && i + 2 < vips.Count() &&
           vips[i + 1].length <= kCurveChord;
}

/// The ascending stations of the grade line's vertices, both ends of the range included.
std::vector<double> GradeLineStations(const ProfileFrame& frame) {
    frame.CheckCurves(kCurveChord);
    std::vector<double> stations{frame.start};
    const auto advance = [&](double station) {
        if (stations.back() < station && station < frame.end) stations.push_back(station);
    };
    // The profile is level up to its first VIP. Neither that nor the last one joins two grades.
    advance(frame.vips.First().station);
    const long last = std::min(frame.LastVip(), frame.vips.Count() - 2);
    for (long i = std::max(frame.FirstVip(), 1L); i <= last; ++i) {
        const Vip vip = frame.vips[i];
        const double from = std::max(vip.Bvc(), frame.start);
        const double to = std::min(vip.Evc(), frame.end);
        for (const double station : StationWalk::Steps(from, to, kCurveChord)) advance(station);
        if (!RunsOnPastEvc(frame.vips, i)) advance(to);
    }
    if (frame.start < frame.end) stations.push_back(frame.end);
    return stations;
}

/// The point of the polygon, whose outer segments reach on for ever.
CDPoint PolygonPoint(const ProfileFrame& frame, double station) {
    const long segment = frame.vips.SegmentAt(station);
    const Vip to = frame.vips[segment];
    return frame.Place(station, to.elevation + (station - to.station) * frame.vips.Grade(segment));
}

}  // namespace

void CVLine::DrawJongDan(CSketra* pDraw, double dScale, double dElShift) const {
    const VipTable vips(*this);
    const double start = vips.First().station;
    const double end = vips.Last().station;

    pDraw->SetLineColor(kGradeLineColor);
    DrawJongDanCurve(pDraw, start, end, dScale, 0, dElShift);
    pDraw->SetLineColor(kVipPolygonColor);
    DrawJongDanLine(pDraw, start, end, dScale, 0);
    pDraw->SetLineColor(kProfileLabelColor);
    pDraw->SetTextColor(kProfileTextColor);
    DrawJongDanVIPTextOut(pDraw, start, end, dScale, 0);
    DrawJongDanHeightLengthTextOut(pDraw, start, end, dScale, FALSE, FALSE);
}

void CVLine::DrawJongDanCurve(CSketra* pDraw, double dStaStt, double dStaEnd, double dScale,
                              int /*nUnused*/, double dElShift) const {
    const auto frame = ProfileFrame::OfRange(*this, dStaStt, dStaEnd, dScale);
    if (!frame.IsDrawable()) return;

    const std::vector<double> stations = GradeLineStations(frame);
    for (std::size_t i = 1; i < stations.size(); ++i) {
        pDraw->LineTo(frame.At(stations[i - 1], dElShift), frame.At(stations[i], dElShift),
                      kCurrentGroup);
    }
}

void CVLine::DrawJongDanLine(CSketra* pDraw, double dStaStt, double dStaEnd, double dScale,
                             int /*nUnused*/) const {
    const auto frame = ProfileFrame::OfRange(*this, dStaStt, dStaEnd, dScale);
    if (!frame.IsDrawable()) return;

    pDraw->MoveTo3d(PolygonPoint(frame, frame.start));
    for (long i = frame.FirstVip() + 1, last = frame.LastVip(); i < last; ++i) {
        const Vip vip = frame.vips[i];
        pDraw->LineTo(frame.Place(vip.station, vip.elevation), kCurrentGroup);
    }
    pDraw->LineTo(PolygonPoint(frame, frame.end), kCurrentGroup);
}

void CVLine::DrawJongEarthLine(CSketra* pDraw, double dScale) const {
    const auto frame = ProfileFrame::OfRange(*this, 0.0, 0.0, dScale);
    const auto point = [&](long i) {
        return frame.Place(m_VEarthLine[i]->m_dStation, m_VEarthLine[i]->m_dEle);
    };
    CSketra ground(pDraw);
    ground.SetLineColor(kGroundLineColor);
    for (long i = 1; i < GetVEarthLinesu(); ++i) {
        ground.LineTo(point(i - 1), point(i), kCurrentGroup);
    }
    *pDraw << ground;
}

}  // namespace kavrel
