/*
 * Builds the road surface in space from cross-sections along the alignment. Sections yields the
 * stations, and GetXyzLineByPyungubae turns a station and an offset across the road into a point.
 * AddLinePoint hands such points to the caller in metres, DrawPlane draws a mesh with panels to
 * both sides of the axis, and DrawPlaneExt draws a band with a broken stripe along its middle.
 * Panels span two neighbouring sections, so fewer than two sections give no panels.
 */
#include <vector>

#include "kavrel/alignment/line_info.h"
#include "kavrel/alignment/station_walk.h"
#include "kavrel/drawiface/drawing/sketra.h"
#include "kavrel/utility/units.h"

namespace kavrel {
namespace {

/// From one cross-section to the next, in mm.
constexpr double kSectionStep = 10000.0;

constexpr long kMeshColor = 8;
constexpr long kPanelColor = 64;
constexpr long kStripeColor = 2;

/// In mm. The stripe is thicker than the band, so that it shows on top.
constexpr double kBandThickness = 80.0;
constexpr double kStripeThickness = 130.0;
constexpr double kStripeHalfWidth = 100.0;
/// The value by which a host knows the panels of band and stripe.
constexpr long kBandValue = 2;

// A null pointer stands for the alignment's own end on that side. For a line that is not built the
// range shrinks to its start, which leaves no stretch to lay panels over.
StationWalk Sections(const CLineInfo& line, const double* start, const double* end, double step) {
    const double from = start != nullptr ? *start : line.m_dStaBp;
    const double to = end != nullptr ? *end : line.GetStationEpLine();
    return StationWalk::Steps(from, line.IsBuilt() ? to : from, step);
}

/// The offsets of a mesh's lines from left to right. Raises CInvalidArgException when the mesh
/// would have more nodes than a walk may have steps.
std::vector<double> MeshOffsets(double width, long lanes, long sections) {
    // Returning early for zero sections also keeps the division below from dividing by zero.
    if (sections == 0 || lanes < 0) return {};
    // The limit is divided instead of the counts being multiplied, so a huge lane count cannot
    // overflow before it is refused.
    if (lanes > kMaxWalkSteps / sections / 2) {
        throw CInvalidArgException(ToUtf8(Formatted(
            "a mesh of %ld cross-sections with %ld lanes a side is too large", sections, lanes)));
    }
    std::vector<double> offsets;
    // Gives 2 * lanes + 1 offsets: a width of 3500 with 2 lanes yields -7000, -3500, 0, 3500 and
    // 7000. Zero lanes leave the axis alone.
    for (long j = -lanes; j <= lanes; ++j) offsets.push_back(static_cast<double>(j) * width);
    return offsets;
}

void DrawMeshLines(CSketra& drawing, const CLineInfo& line, const StationWalk& sections,
                   const std::vector<double>& offsets) {
    // The first node of a line moves the pen without drawing. Otherwise the end of one mesh line
    // would be joined to the start of the next.
    const auto goTo = [&](double station, double offset, bool starts) {
        const CVector node = line.GetXyzLineByPyungubae(station, offset);
        if (starts) {
            drawing.MoveTo3d(node);
        } else {
            drawing.LineTo3d(node);
        }
    };
    for (const double offset : offsets) {
        for (long i = 0; i < sections.GetSize(); ++i) goTo(sections[i], offset, i == 0);
    }
    for (const double station : sections) {
        for (std::size_t j = 0; j < offsets.size(); ++j) goTo(station, offsets[j], j == 0);
    }
}

/// One strip of panels across the road, between two stations.
void DrawPanels(CSketra& drawing, const CLineInfo& line, double from, double to,
                const std::vector<double>& offsets, double thickness, long value) {
    CVectorArray pairs;
    // Points go in as pairs, the one at `to` before the one at `from`, with the offsets in the
    // order given. Three offsets make six points.
    for (const double offset : offsets) {
        pairs.Add(line.GetXyzLineByPyungubae(to, offset));
        pairs.Add(line.GetXyzLineByPyungubae(from, offset));
    }
    drawing.QuadPan(pairs, thickness, value, nullptr);
}

}  // namespace

// Appends to arr without clearing it. Each section adds two points, the one at dDis1 first, so the
// two edges alternate in the array.
void CLineInfo::AddLinePoint(CVectorArray& arr, double dDis1, double dDis2, double dStep,
                             double* pStaStt, double* pStaEnd) const {
    for (const double station : Sections(*this, pStaStt, pStaEnd, dStep)) {
        arr.Add(MmToM(GetXyzLineByPyungubae(station, dDis1)));
        arr.Add(MmToM(GetXyzLineByPyungubae(station, dDis2)));
    }
}

void CLineInfo::DrawPlane(CSketra* pDraw, double dWidth, long nCount, double* pStaStt,
                          double* pStaEnd) const {
    const StationWalk sections = Sections(*this, pStaStt, pStaEnd, kSectionStep);
    // Comes before the first drawing call, so a mesh refused as too large leaves pDraw untouched.
    const std::vector<double> offsets = MeshOffsets(dWidth, nCount, sections.GetSize());
    pDraw->SetLineColor(kMeshColor);
    DrawMeshLines(*pDraw, *this, sections, offsets);
    pDraw->AddLayerByCADColorAC(kPanelColor, TRUE);
    for (long i = 1; i < sections.GetSize(); ++i) {
        DrawPanels(*pDraw, *this, sections[i - 1], sections[i], offsets, 0.0, 0);
    }
    pDraw->MoveTo3d(0.0, 0.0, 0.0);
}

void CLineInfo::DrawPlaneExt(CSketra* pDraw, double dDisL, double dDisR, double* pStaStt,
                             double* pStaEnd) const {
    const StationWalk sections = Sections(*this, pStaStt, pStaEnd, kSectionStep);
    // The stripe follows the middle of the band, not the axis: edges at -1000 and 3000 put it from
    // 900 to 1100.
    const double middle = (dDisL + dDisR) / 2.0;
    const std::vector band{dDisL, dDisR};
    const std::vector stripe{middle - kStripeHalfWidth, middle + kStripeHalfWidth};
    const CString layer = pDraw->GetLayerEx();
    for (long i = 1; i < sections.GetSize(); ++i) {
        const double from = sections[i - 1];
        DrawPanels(*pDraw, *this, from, sections[i], band, kBandThickness, kBandValue);
        pDraw->AddLayerByCADColorAC(kStripeColor, TRUE);
        // The stripe covers the first half of each section step, which makes dashes of 5000 mm
        // with gaps of 5000 mm.
        DrawPanels(*pDraw, *this, from, from + kSectionStep / 2.0, stripe, kStripeThickness,
                   kBandValue);
        // Back to the caller's layer, or the next strip of the band would land on the stripe's
        // layer.
        pDraw->SetLayer(layer);
    }
}

}  // namespace kavrel
