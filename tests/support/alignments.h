#pragma once

#include <cmath>
#include <random>
#include <vector>

#include "kavrel/alignment/line_info.h"

// Alignments for tests and benchmarks. Lengths are in mm.

namespace kavrel::test {

/// Somewhere on the national grid.
inline constexpr CDPoint kMapOrigin{215000000.0, 550000000.0};

/// The curve at one IP, and the deflection there: radians, positive to the left.
struct Curve {
    double deflection = 0.0;
    CIPRecord record;
};

/// A circle with clothoids where their parameters are not 0. Radius 0 is a corner.
inline Curve Ordinary(double deflection, double radius, double a1 = 0.0, double a2 = 0.0) {
    Curve curve{deflection, CIPRecord()};
    curve.record.m_dR = radius;
    curve.record.m_dA1 = a1;
    curve.record.m_dA2 = a2;
    curve.record.m_dSpeed = 100000.0;
    return curve;
}

/// An egg with the one deflection at which it meets both legs. `turn` is +1 left or -1 right.
inline Curve Egg(int turn, double radius, double radius2, double a) {
    const double turned = a * a / 2.0 * (1.0 / (radius2 * radius2) - 1.0 / (radius * radius));
    Curve curve = Ordinary(turn * std::fabs(turned), radius);
    curve.record.m_dR2 = radius2;
    curve.record.m_dACpx = a;
    return curve;
}

/// A circle with cubic parabolas, for 100 km/h.
inline Curve Railway(double deflection, double radius, double factor = 1000.0) {
    Curve curve = Ordinary(deflection, radius);
    curve.record.m_dParabolaFactor = factor;
    return curve;
}

/// Lays out an IP polygon leg by leg:
///
///     CLineInfo line = Route().Leg(500000).At(Ordinary(0.5, 600000)).Leg(500000).Build();
class Route {
public:
    explicit Route(CDPoint bp = {}, double heading = 0.0, double bpStation = 0.0)
        : m_heading(heading) {
        m_line.m_xyBp = m_line.m_xyEp = bp;
        m_line.m_dStaBp = bpStation;
        m_line.SetValidLineInuptData(TRUE);
    }

    /// Goes on to the next IP, or to the EP.
    Route& Leg(double length) {
        m_line.m_xyEp = m_line.m_xyEp + length * GetAngVecByRadian(m_heading);
        return *this;
    }

    /// Puts an IP at the end of the last leg.
    Route& At(const Curve& curve) {
        CIPRecord& record = m_line.m_pIPRecord[m_line.m_nQtyIp++];
        record = curve.record;
        record.m_xyIp = m_line.m_xyEp;
        if (record.m_dParabolaFactor > 0.0) m_line.SetRailRoad(TRUE);
        m_heading += curve.deflection;
        return *this;
    }

    /// The built alignment. The texts of the build are appended to `errors`.
    CLineInfo Build(CString* errors = nullptr) const {
        CLineInfo line = m_line;
        CString ignored;
        line.SetDataIpLineOne(errors != nullptr ? *errors : ignored);
        return line;
    }

private:
    CLineInfo m_line;
    double m_heading;
};

/// The curves in a row, with straights of the given length before, between and after them.
inline CLineInfo WithStraights(const std::vector<Curve>& curves, double straight,
                               Route route = Route()) {
    for (const Curve& curve : curves) {
        const CLineInfo alone = Route().Leg(1e6).At(curve).Leg(1e6).Build();
        const CLineSplit& element = *alone.GetLineSplitStt();
        route.Leg(straight + (element.m_xyIp - element.m_xyBtc).GetLength()).At(curve);
        route.Leg((element.m_xyEtc - element.m_xyIp).GetLength());
    }
    return route.Leg(straight).Build();
}

/// Every kind of element, turning both ways, at map coordinates and from station 1000 m: 0 and 1
/// with clothoids, 2 a plain circle, 3 an egg that tightens, 4 one that opens, 5 and 6 railway.
inline CLineInfo EveryKind() {
    return WithStraights(
        {Ordinary(0.6, 600000, 250000, 200000), Ordinary(-0.8, 400000, 200000, 200000),
         Ordinary(0.4, 500000), Egg(-1, 800000, 400000, 300000), Egg(1, 400000, 800000, 300000),
         Railway(-0.7, 600000), Railway(0.5, 800000)},
        300000, Route(kMapOrigin, 0.3, 1000000));
}

/// One curve of each kind with transitions to both sides: clothoids, eggs that tighten and open,
/// railway curves. Radii of 250 m to 700 m.
inline std::vector<Curve> CurvesOfEveryKindToBothSides() {
    return {Ordinary(0.9, 300000, 250000, 200000),
            Ordinary(-1.2, 250000, 200000, 250000),
            Egg(1, 300000, 700000, 350000),
            Egg(-1, 700000, 300000, 350000),
            Railway(0.8, 400000),
            Railway(-1.1, 300000)};
}

/// A station inside each piece that has a length, `fraction` of the way along it.
inline std::vector<double> StationOnEachPiece(const CLineInfo& line, double fraction = 0.4) {
    std::vector<double> stations;
    for (const CLineSplit* element : line.m_arrLineSplit) {
        for (const CLineSplit::Piece piece : CLineSplit::kPieces) {
            const auto [begin, end] = element->GetSpan(piece);
            const double btc = line.m_dStaBp + element->m_dLenStt;
            if (begin < end) stations.push_back(btc + begin + fraction * (end - begin));
        }
    }
    return stations;
}

enum class Traffic { kRoad, kRailway };

/// The ranges of a random alignment's radii, in mm, and of its deflections, in radians. A railway
/// curve's radius lies 400 m above its range. With `evenInLog` as many radii lie between 50 m
/// and 100 m as between 1 km and 2 km.
struct Spread {
    double leastRadius = 200000;
    double mostRadius = 1500000;
    double mostDeflection = 1.0;
    bool evenInLog = false;
};

/// An alignment that fits, at map coordinates, the same for the same seed. A road has circles with
/// no, one or two clothoids and eggs of both kinds. It winds, but never comes back near itself.
inline CLineInfo RandomAlignment(unsigned seed, int ips, Traffic traffic = Traffic::kRoad,
                                 Spread spread = {}) {
    std::mt19937 random(seed);
    const auto between = [&](double low, double high) {
        return low + (high - low) * (random() / 4294967296.0);
    };
    std::vector<Curve> curves;
    double drift = 0.0;
    for (int i = 0; i < ips; ++i) {
        const int turn = drift + between(-0.4, 0.4) < 0.0 ? 1 : -1;
        const double deflection = turn * between(0.45, spread.mostDeflection);
        const double radius =
            spread.evenInLog
                ? std::exp(between(std::log(spread.leastRadius), std::log(spread.mostRadius)))
                : between(spread.leastRadius, spread.mostRadius);
        const double a1 = radius * between(0.33, 0.65);
        const double a2 = radius * between(0.33, 0.65);
        const double larger = radius * between(1.5, 3.0);
        const Curve roadCurves[] = {
            Ordinary(deflection, radius, a1, a2), Ordinary(deflection, radius),
            Ordinary(deflection, radius, a1, 0),  Ordinary(deflection, radius, 0, a2),
            Egg(turn, larger, radius, 1.5 * a1),  Egg(turn, radius, larger, 1.5 * a1)};
        curves.push_back(traffic == Traffic::kRailway ? Railway(deflection, radius + 400000)
                                                      : roadCurves[random() % 6]);
        drift += curves.back().deflection;
    }
    const CDPoint bp{between(2.5e8, 5.5e8), between(2.5e8, 5.5e8)};
    const double heading = between(0.0, kTwoPi);
    const double bpStation = between(-1e6, 5e7);
    return WithStraights(curves, between(20000, 400000), Route(bp, heading, bpStation));
}

}  // namespace kavrel::test
