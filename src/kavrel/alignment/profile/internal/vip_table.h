#pragma once

#include <algorithm>
#include <cmath>

#include "kavrel/alignment/profile/vertical_line.h"

namespace kavrel::internal {

/// Stations this close, in mm, are the same point of the profile. It forgives the last bit of a
/// sum, never a length that was meant.
inline constexpr double kProfileStationTolerance = 1e-10;

inline bool IsSameStation(double a, double b) {
    return std::abs(a - b) <= kProfileStationTolerance;
}

/// One row of the VIP table.
struct Vip {
    double station = 0.0;
    double elevation = 0.0;
    double length = 0.0;

    double Bvc() const { return station - length / 2.0; }
    double Evc() const { return station + length / 2.0; }
};

/// Reads the VIP table of a line, and stays inside it whatever the count says.
class VipTable {
public:
    explicit VipTable(const CVLine& line) : m_line(line) {}

    bool HasValidCount() const { return m_line.m_nVIPsu >= 0 && m_line.m_nVIPsu <= kMaxVips; }
    long Count() const { return HasValidCount() ? m_line.m_nVIPsu : 0; }
    bool HasSegments() const { return Count() >= 2; }

    /// Zeros for a row outside the table.
    Vip operator[](long i) const {
        if (i < 0 || i >= kMaxVips) return {};
        const double* row = m_line.m_dVIPData[i];
        return {row[0], row[1], row[2]};
    }
    Vip First() const { return (*this)[0]; }
    Vip Last() const { return (*this)[Count() - 1]; }

    /// The segment that holds the station, the outer ones reaching on for ever. Needs segments.
    long SegmentAt(double station) const {
        return std::min(m_line.GetJongDanVIP(station), Count() - 1);
    }

    /// The grade of a segment, or of the nearest one that exists; 0.0 for one without length.
    double Grade(long segment) const {
        if (!HasSegments()) return 0.0;
        const long i = std::clamp(segment, 1L, Count() - 1);
        const Vip from = (*this)[i - 1];
        const Vip to = (*this)[i];
        const double run = to.station - from.station;
        return run == 0.0 ? 0.0 : (to.elevation - from.elevation) / run;
    }

    /// The VIP whose formula gives the elevation after the first VIP: that of the segment's end,
    /// or of its start while that one's curve lasts. Where curves overlap, the next one takes over
    /// at the EVC of the one before, so the elevation steps there. Needs segments.
    long FormulaAt(double station) const {
        const long i = SegmentAt(station);
        return (*this)[i - 1].Evc() > station ? i - 1 : i;
    }

    /// The elevation by the formula of a VIP: its grades, joined by its parabola. Each half of the
    /// parabola is measured from its own end, so that it joins its grade without a rounding error.
    double ElevationBy(long vip, double station) const {
        const Vip at = (*this)[vip];
        const double g1 = Grade(vip);
        const double g2 = Grade(vip + 1);
        const double l = at.length / 2.0;
        const double d = station - at.station;
        if (station <= at.Bvc()) return at.elevation + d * g1;
        if (!(station < at.Evc())) return at.elevation + d * g2;

        const double x = l - std::abs(d);
        const double drop = (g1 - g2) / (4.0 * l) * (x * x);
        return d <= 0.0 ? at.elevation - l * g1 + x * g1 - drop
                        : at.elevation + l * g2 - x * g2 - drop;
    }

    /// The grade of the polygon just after a station, which on a VIP is the outgoing one.
    double GradeAfter(double station) const {
        return Grade(m_line.GetJongDanVIP(station + kJustAfter));
    }

private:
    static constexpr double kJustAfter = 0.1;  ///< mm

    const CVLine& m_line;
};

}  // namespace kavrel::internal
