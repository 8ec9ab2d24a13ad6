/*
 * Writes the texts of a vertical profile: stations and elevations of VIPs and curve ends, curve
 * lengths, and the grade of each stretch between VIPs. DrawJongDanVIPTextOut runs the pass for
 * curve ends and then the one for VIPs, and they share out the stations so that a VIP is left to
 * the second. Both build a LabelBand from the same range, which puts their labels on the same base
 * line as long as the text height stays the same. The grade labels do not use the band but stand
 * along the grade line.
 */
#include <algorithm>
#include <vector>

#include "kavrel/alignment/draw/internal/diagram_labels.h"
#include "kavrel/alignment/draw/internal/profile_frame.h"
#include "kavrel/alignment/profile/vertical_line.h"
#include "kavrel/utility/units.h"

namespace kavrel {
namespace {

using namespace internal;

/// From the grade line down to the base line of rise and run, in text heights.
constexpr double kRiseAndRunDrop = 1.7;

/// The labels below a profile. They stand on one base line, low enough for an upright station text
/// to clear the profile's lowest point.
class LabelBand {
public:
    LabelBand(CSketra& target, const ProfileFrame& frame)
        : m_target(target), m_frame(frame), m_height(target.GetTextHeight(TRUE)) {
        const double lowest = frame.line.GetMinSectionEL(frame.start, frame.end);
        const double width = target.GetTextWidth(StationLabel(frame.start), 0);
        // Upright texts start one text height above the base and reach up by their width, which
        // leaves one more text height below the lowest point. With the lowest point at 1000,
        // height 100 and width 600, the base is 200 and the text runs from 300 to 900. Just the
        // start's station is measured, and it stands for the others.
        m_base = lowest * frame.scale - (2.0 * m_height + width);
        SetUprightTexts(target);
    }

    void LabelPoint(double station, double elevation) {
        DrawTextsBesideLine(m_target, {station, m_base + m_height}, StationLabel(station),
                            ElevationLabel(elevation));
        m_target.LineTo(m_frame.Place(station, elevation), {station, m_base}, kCurrentGroup);
    }

    // Takes the elevation of the grade line itself. A VIP is labelled through LabelPoint with its
    // own elevation instead, since a vertical curve passes the VIP at a distance.
    void LabelGradeLine(double station) {
        LabelPoint(station, m_frame.line.GetElevationPlanEl(station));
    }

    void LabelCurveLength(const Vip& vip) {
        SetTextPose(m_target, 0.0, kAlignMiddle);
        m_target.TextOut(vip.station, m_base - kBelowLine * m_height,
                         Formatted("L = %.3lf", MmToM(vip.length)));
        m_target.LineTo(vip.Bvc(), m_base, vip.Evc(), m_base, kCurrentGroup);
        // LabelPoint sets no pose and counts on upright texts, so the pose has to be restored
        // after the level one used here.
        SetUprightTexts(m_target);
    }

private:
    CSketra& m_target;
    const ProfileFrame& m_frame;
    double m_height;
    double m_base = 0.0;
};

}  // namespace

void CVLine::DrawJongDanVIPTextOut(CSketra* pDraw, double dStaStt, double dStaEnd, double dScale,
                                   int /*nUnused*/) const {
    DimJongDanBvcEvc(pDraw, dStaStt, dStaEnd, dScale, 0);
    DimJongDanVip(pDraw, dStaStt, dStaEnd, dScale, 0);
}

void CVLine::DimJongDanVip(CSketra* pDraw, double dStaStt, double dStaEnd, double dScale,
                           int /*nUnused*/) const {
    const auto frame = ProfileFrame::OfRange(*this, dStaStt, dStaEnd, dScale);
    if (!frame.IsDrawable()) return;

    LabelBand band(*pDraw, frame);
    for (const Vip& vip : frame.SpanningVips()) {
        // The spanning VIPs can include some outside the range, which get no label.
        if (frame.Contains(vip.station)) band.LabelPoint(vip.station, vip.elevation);
    }
}

void CVLine::DimJongDanBvcEvc(CSketra* pDraw, double dStaStt, double dStaEnd, double dScale,
                              int /*nUnused*/) const {
    const auto frame = ProfileFrame::OfRange(*this, dStaStt, dStaEnd, dScale);
    if (!frame.IsDrawable()) return;

    LabelBand band(*pDraw, frame);
    const std::vector<Vip> vips = frame.SpanningVips();
    for (const double station : {frame.start, frame.end}) {
        // An end of the range that is exactly a VIP's station is skipped here, because
        // DimJongDanVip labels it.
        if (std::ranges::count(vips, station, &Vip::station) == 0) band.LabelGradeLine(station);
    }
    for (const Vip& vip : vips) {
        for (const double station : {vip.Bvc(), vip.Evc()}) {
            // Strictly inside, because the ends of the range were dealt with above. A curve end
            // that coincides with its VIP is left to DimJongDanVip.
            if (frame.start < station && station < frame.end && station != vip.station) {
                band.LabelGradeLine(station);
            }
        }
        if (frame.start <= vip.Bvc() && vip.Evc() <= frame.end) band.LabelCurveLength(vip);
    }
}

void CVLine::DrawJongDanHeightLengthTextOut(CSketra* pDraw, double dStaStt, double dStaEnd,
                                            double dScale, int bClip, int bArrowText) const {
    const auto frame = ProfileFrame::OfRange(*this, dStaStt, dStaEnd, dScale);
    const std::vector<Vip> vips = frame.SpanningVips();
    for (std::size_t i = 1; i < vips.size(); ++i) {
        // Clipping moves the label to the middle of the part within the range. For VIPs at 0 and
        // 1000 and a range from 400, the label stands at 700 instead of 500. With just two VIPs,
        // both ends of the one segment are clipped.
        const double from = bClip && i == 1 ? frame.start : vips[i - 1].station;
        const double to = bClip && i == vips.size() - 1 ? frame.end : vips[i].station;
        const double grade = frame.vips.GradeAfter(from);
        const GradeLabel label(frame, from + (to - from) / 2.0, grade);

        // Zero for both stations asks for the whole profile. Rise and run then come from the VIPs,
        // in metres, and go below the line through the negative drop.
        if (dStaStt == 0.0 && dStaEnd == 0.0) {
            const double rise = MmToM(vips[i].elevation - vips[i - 1].elevation);
            const double run = MmToM(vips[i].station - vips[i - 1].station);
            label.DrawText(*pDraw, Formatted("S = %.4lf%%", 100.0 * grade), kAboveLine);
            label.DrawText(*pDraw, Formatted("H = %.6lf L = %.6lf", rise, run), -kRiseAndRunDrop);
        } else {
            const CString text = Formatted("S = %.6lf%%", 100.0 * grade);
            label.DrawArrow(*pDraw, text, bArrowText);
            // With bArrowText the text goes to the arrow, so a second copy above the line is left
            // out.
            if (!bArrowText) label.DrawText(*pDraw, text, kAboveLine);
        }
    }
}

}  // namespace kavrel
