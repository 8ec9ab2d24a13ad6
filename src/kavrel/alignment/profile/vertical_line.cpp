/*
 * Answers elevation, grade and curve queries on the vertical alignment. Most go through a VipTable
 * made for the call, with GetJongDanVIP finding the segment and the table supplying grades and
 * curve formulas. Design elevations follow the parabolas, polygon elevations run straight from VIP
 * to VIP, and the ground line is interpolated separately from its own points.
 */
#include "kavrel/alignment/profile/vertical_line.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "kavrel/alignment/owned_arrays.h"
#include "kavrel/alignment/profile/internal/vip_table.h"

namespace kavrel {
namespace {

using internal::Vip;
using internal::VipTable;

/// Half the run over which GetJongDanGiul measures, in mm.
constexpr double kHalfGradeRun = 0.05;

/// The elevation of a profile without segments.
double LevelElevation(const VipTable& vips) {
    // A single VIP makes a level profile at its own elevation.
    return vips.HasValidCount() ? vips.First().elevation : 0.0;
}

// Compares VIP elevations only, including the VIPs that enclose the stretch. With VIPs at 0, 1000,
// 2000 and 3000, the stretch 1200 to 1800 compares those at 1000 and 2000.
double ExtremeVipElevation(const CVLine& line, double from, double to, auto beats) {
    const VipTable vips(line);
    if (!vips.HasSegments()) return LevelElevation(vips);

    const long first = line.GetJongDanVIP(from) - 1;
    const long last = vips.SegmentAt(to);
    double extreme = vips[first].elevation;
    for (long i = first; i <= last; ++i) extreme = std::min(extreme, vips[i].elevation, beats);
    return extreme;
}

double ExtremeDesignElevation(const CVLine& line, double from, double to, auto beats) {
    const VipTable vips(line);
    double extreme = std::min(line.GetElevationPlanEl(from), line.GetElevationPlanEl(to), beats);
    // VIP 0 can be left out: the profile is level up to it, so a stretch that starts at or before
    // it already has its elevation from the `from` end.
    for (long i = 1; i < vips.Count(); ++i) {
        const double station = vips[i].station;
        if (from <= station && station <= to) {
            extreme = std::min(extreme, line.GetElevationPlanEl(station), beats);
        }
    }
    return extreme;
}

}  // namespace

// The slope arrays own their rows, which are deleted here. The ground points stay.
void CVLine::SetJongDanDefault() {
    m_nVIPsu = 0;
    for (auto& row : m_dVIPData) std::ranges::fill(row, 0.0);
    DeleteAllObjects<CSlop>(m_LSlop);
    DeleteAllObjects<CSlop>(m_RSlop);
}

double CVLine::GetStationJongByInput(long i) const {
    return VipTable(*this)[i].station;
}

double CVLine::GetEleJongByInput(long i) const {
    return VipTable(*this)[i].elevation;
}

double CVLine::GetLengthJongByInput(long i) const {
    return VipTable(*this)[i].length;
}

double CVLine::GetStationBvc(long i) const {
    return VipTable(*this)[i].Bvc();
}

double CVLine::GetStationEvc(long i) const {
    return VipTable(*this)[i].Evc();
}

// The result runs from 1 to the VIP count, and is 1 for an empty table. VIPs at 0, 1000 and 2000
// give 1 at 1000, 2 at 1500 and 3 at 2500. That last value is no row in use, so callers must clamp
// or check it before indexing.
long CVLine::GetJongDanVIP(double dSta) const {
    const VipTable vips(*this);
    if (dSta <= vips.First().station) return 1;
    long i = 1;
    while (i < vips.Count() && !(dSta <= vips[i].station)) ++i;
    return i;
}

// A VIP takes over just after its BVC: with one at 1000 and a curve of 200, station 900 still
// belongs to the VIP before.
long CVLine::GetNumberVipByStation(double dSta) const {
    const VipTable vips(*this);
    if (!vips.HasSegments()) return 0;
    const long last = vips.Count() - 1;
    if (vips[last].Evc() <= dSta) return last;
    long i = 0;
    while (i < last && vips[i + 1].Bvc() < dSta) ++i;
    return i;
}

long CVLine::GetTypeLineJong(double dSta) const {
    const VipTable vips(*this);
    if (vips.Count() < 3) return 0;
    const long i = GetJongDanVIP(dSta);
    const bool leaving = vips[i - 1].Bvc() < dSta && dSta < vips[i - 1].Evc();
    // Needs no test against the EVC, because GetJongDanVIP has already placed the station at or
    // before VIP i.
    const bool entering = i < vips.Count() && vips[i].Bvc() < dSta;
    return leaving || entering ? 1 : 0;
}

double CVLine::GetElevationPlanEl(double dSta) const {
    const VipTable vips(*this);
    if (!vips.HasSegments() || dSta <= vips.First().station) return LevelElevation(vips);

    // Past the last VIP the profile goes on at the last grade, as both the segment and its grade
    // are clamped.
    return vips.ElevationBy(vips.FormulaAt(dSta), dSta);
}

// On a VIP without a curve this gives the mean of both grades: 0.02 and -0.01 give 0.005.
double CVLine::GetJongDanGiul(double dSta) const {
    const double before = GetElevationPlanEl(dSta - kHalfGradeRun);
    const double after = GetElevationPlanEl(dSta + kHalfGradeRun);
    return (after - before) / (2.0 * kHalfGradeRun);
}

// Ignores curves. On a VIP it gives the incoming grade, since the segment found is the one that
// ends there.
double CVLine::GetJongDanGiulVipToVip(double dSta) const {
    return VipTable(*this).Grade(GetJongDanVIP(dSta));
}

double CVLine::GetJongDanElevByVIP(double dSta) const {
    const VipTable vips(*this);
    if (!vips.HasSegments()) return LevelElevation(vips);

    const long i = vips.SegmentAt(dSta);
    const Vip from = vips[i - 1];
    // On a VIP the table's own elevation is returned, free of the rounding of the interpolation.
    if (internal::IsSameStation(dSta, vips[i].station)) return vips[i].elevation;
    if (internal::IsSameStation(dSta, from.station)) return from.elevation;
    return from.elevation + std::abs(from.station - dSta) * vips.Grade(i);
}

double CVLine::GetMaxJongDanEL(double dSta1, double dSta2) const {
    return ExtremeVipElevation(*this, dSta1, dSta2, std::greater());
}

double CVLine::GetMinJongDanEL(double dSta1, double dSta2) const {
    return ExtremeVipElevation(*this, dSta1, dSta2, std::less());
}

double CVLine::GetMaxSectionEL(double dSta1, double dSta2) const {
    return ExtremeDesignElevation(*this, dSta1, dSta2, std::greater());
}

double CVLine::GetMinSectionEL(double dSta1, double dSta2) const {
    return ExtremeDesignElevation(*this, dSta1, dSta2, std::less());
}

// Returns 0 and leaves dEl alone outside the ground line, and also on its last point.
int CVLine::GetElevationErathOnStation(double dSta, double& dEl) const {
    for (long i = 1; i < GetVEarthLinesu(); ++i) {
        const CVEarthLine& from = *m_VEarthLine[i - 1];
        const CVEarthLine& to = *m_VEarthLine[i];
        // The half-open test gives a shared point to the segment that starts there, and passes
        // over points with equal stations, so the division below has a length.
        if (from.m_dStation <= dSta && dSta < to.m_dStation) {
            const double rise = to.m_dEle - from.m_dEle;
            dEl = from.m_dEle + (dSta - from.m_dStation) * rise / (to.m_dStation - from.m_dStation);
            return 1;
        }
    }
    return 0;
}

}  // namespace kavrel
