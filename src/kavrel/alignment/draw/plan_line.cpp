/*
 * Draws the horizontal line, or a parallel to it, between two stations, and the catenary line in
 * an arch. DrawLS and DrawHoriAlignLine settle range and step in different ways and then share
 * DrawParallel, which draws a single straight line when there are no IPs and otherwise goes
 * through the elements that the range touches.
 */
#include <algorithm>
#include <cmath>
#include <utility>

#include "kavrel/alignment/draw/internal/plan_range.h"
#include "kavrel/alignment/draw/internal/polyline.h"
#include "kavrel/alignment/line_info.h"
#include "kavrel/utility/plane/catenary.h"

namespace kavrel {
namespace {

void DrawElements(CSketra& drawing, const CLineInfo& line, double from, double to, double offset,
                  double step) {
    const long first = line.GetNumberIp(from);
    const long last = line.GetNumberIp(to);
    // The transitions are drawn in steps. One whose length isn't positive draws nothing, and must
    // not take off from the others.
    double transitions = 0.0;
    for (long i = first; i <= last; ++i) {
        transitions += std::max(0.0, line.m_arrLineSplit[i]->m_dL1) +
                       std::max(0.0, line.m_arrLineSplit[i]->m_dL2);
    }
    // This has to come before the drawing starts, so that too long a walk raises first.
    // Transitions of 120000 in a range of 50000 count as 50000, the most that the range can hold.
    CheckWalk(0.0, std::min(to - from, transitions), step);

    double station = from;
    for (long i = first; i <= last; ++i) {
        line.m_arrLineSplit[i]->DrawLineSplit(&drawing, station, to, offset, step);
    }
}

void DrawParallel(CSketra& drawing, const CLineInfo& line, double station1, double station2,
                  double offset, double step) {
    if (!line.IsBuilt() || std::isunordered(station1, station2)) return;
    if (line.m_nQtyIp == 0) {
        drawing.LineTo(line.GetXyLineDis(station1, offset), line.GetXyLineDis(station2, offset),
                       kCurrentGroup);
    } else {
        DrawElements(drawing, line, std::min(station1, station2), std::max(station1, station2),
                     offset, step);
    }
}

}  // namespace

void CLineInfo::DrawLS(CSketra* pDraw, double dSta1, double dSta2, double dOffset,
                       double /*dUnused*/) const {
    if (dSta1 > dSta2) std::swap(dSta1, dSta2);
    // Stations beyond the BP or the EP are cut off; a range wholly outside then has from above to
    // and draws nothing.
    const double from = std::max(dSta1, m_dStaBp);
    const double to = std::min(dSta2, GetStationEpLine());
    const double step = m_dStepClothoid > 0.0 ? m_dStepClothoid : kDefaultStepClothoid;
    if (from < to) DrawParallel(*pDraw, *this, from, to, dOffset, step);
}

void CLineInfo::DrawHoriAlignLine(CSketra* pDraw, double dSta1, double dSta2, double dOffset,
                                  double dStep) const {
    // Apart from (0, 0), range and step go on as they are, without being cut to the alignment.
    // DrawParallel puts reversed stations in order when there are IPs.
    const auto [from, to] = internal::RangeOrWhole(*this, dSta1, dSta2);
    DrawParallel(*pDraw, *this, from, to, dOffset, dStep);
}

void CLineInfo::DrawLineInArchByCatenary(CSketra* pDraw, double dX1, double dX2, double dStep,
                                         double dL, double dF, double dM, CDPoint xyCrown) const {
    // The last step may be shorter: from 0 to 10 in steps of 4, the points are at 0, 4, 8 and 10.
    internal::DrawSteppedPolyline(*pDraw, dX1, dX2, dStep,
                                  [&](double x) { return GetXyCatenary(dL, dF, dM, xyCrown, x); });
}

}  // namespace kavrel
