#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "kavrel/alignment/line_info.h"

#include "support/alignments.h"
#include "support/geometry.h"

namespace kavrel {
namespace {

using namespace test;

constexpr double kDegree = kPi / 180;

/// The largest step of the line from the BP to the EP, found without the elements: a scan of its
/// points and directions every 100 mm, halved down to where the chord is not the mean direction
/// times the length, as it is on a smooth line to within h³/12R² and on a railway parabola to
/// within its approximation. The line must end at the EP too.
/// Only from `from` to `to`, where they are given.
double LargestStep(const CLineInfo& line, double from = std::nan(""), double to = std::nan("")) {
    const auto unexplained = [&line](double a, double b) {
        const CDPoint chord = line.GetXyLine(b) - line.GetXyLine(a);
        const CDPoint mean = (line.GetAngleAzimuth(a) + line.GetAngleAzimuth(b)) * ((b - a) / 2);
        return (chord - mean).GetLength();
    };
    const bool whole = std::isnan(from);
    const double end = whole ? line.GetStationEpLine() : to;
    double largest = whole ? (line.GetXyLine(end) - line.m_xyEp).GetLength() : 0.0;
    for (double a = whole ? line.m_dStaBp : from; a < end; a += 100) {
        double low = a;
        double high = std::min(a + 100, end);
        if (unexplained(low, high) < 0.01) continue;
        // Down to 1e-7 mm, so that a key point's own station, where the line may be neither of its
        // sides, lies inside.
        for (int i = 0; i < 30; ++i) {
            const double mid = (low + high) / 2;
            (unexplained(low, mid) >= unexplained(mid, high) ? high : low) = mid;
        }
        largest = std::max(largest, unexplained(low, high));
    }
    return largest;
}

/// The number before `unit` in a text, or NaN without one.
double NumberBefore(const CString& text, const std::string& unit) {
    const std::string utf8 = ToUtf8(text);
    const auto at = utf8.find(unit);
    if (at == std::string::npos) return std::nan("");
    const auto start = utf8.find_last_of(' ', at) + 1;
    return std::atof(utf8.substr(start, at - start).c_str());
}

/// What the build and the plan check say of a step, in mm.
struct StepTexts {
    CString build;
    CString check;
    double built = 0.0;
    double checked = 0.0;
};

StepTexts TextsOf(const CLineInfo& line, const CString& build) {
    return {build, line.GetStringCheckPlaneMsg(), NumberBefore(build, "만큼 어긋납니다"),
            NumberBefore(line.GetStringCheckPlaneMsg(), "(m) 어긋납니다") * 1000};
}

CLineInfo Alone(const Curve& curve, CString* errors = nullptr) {
    return Route(kMapOrigin, 0.3).Leg(1e6).At(curve).Leg(1e6).Build(errors);
}

Curve Turned(Curve curve, double by) {
    curve.deflection += by;
    return curve;
}

Curve Mirrored(Curve curve) {
    curve.deflection = -curve.deflection;
    return curve;
}

TEST(CornerFit, EveryKindThatDoesntFitItsCornerSaysByHowMuch) {
    const Curve egg = Egg(1, 300000, 200000, 150000);
    const Curve opening = Egg(1, 200000, 300000, 150000);
    const struct {
        const char* name;
        Curve curve;
    } cases[] = {
        {"transitions of 2 × 28.6° at 20°", Ordinary(20 * kDegree, 200000, 200000, 200000)},
        {"one transition of 20.7° at 20°", Ordinary(20 * kDegree, 200000, 0, 170000)},
        {"the same at the entry", Ordinary(20 * kDegree, 200000, 170000, 0)},
        {"transitions at a collinear IP", Ordinary(0, 200000, 100000, 100000)},
        {"a negative R", Ordinary(20 * kDegree, -200000)},
        {"a negative R with transitions", Ordinary(20 * kDegree, -200000, 100000, 100000)},
        {"railway transitions of 2 × 7.6° at 10°", Railway(10 * kDegree, 600000)},
        {"railway transitions at a collinear IP", Railway(0, 600000)},
        {"a railway curve with a negative R", Railway(30 * kDegree, -600000)},
        {"an egg that turns 0.001 short", Turned(egg, 1e-3)},
        {"an egg that turns 0.001 too far", Turned(egg, -1e-3)},
        {"an egg that turns 0.1 short", Turned(egg, 0.1)},
        {"an opening egg that turns 0.001 short", Turned(opening, 1e-3)},
        {"an opening egg that turns 0.001 too far", Turned(opening, -1e-3)},
        {"an egg at a collinear IP", Turned(egg, -egg.deflection)},
        {"an egg with a negative R", Egg(1, -300000, 200000, 150000)},
        {"an egg with a negative R2", Egg(1, 300000, -200000, 150000)},
    };
    for (const auto& [name, curve] : cases) {
        for (const Curve& turned : {curve, Mirrored(curve)}) {
            SCOPED_TRACE(testing::Message() << name << ", turning " << turned.deflection);
            CString errors;
            const CLineInfo line = Alone(turned, &errors);
            const StepTexts texts = TextsOf(line, errors);
            const double step = LargestStep(line);
            EXPECT_GT(step, 1.0);
            EXPECT_NEAR(texts.built, step, 1e-3 * step);
            EXPECT_NEAR(texts.checked, step, 0.05 + 1e-3 * step);
            EXPECT_THAT(ToUtf8(texts.check), testing::StartsWith("IP1 "));
        }
    }
}

TEST(CornerFit, ARandomCurveSaysSoExactlyWhenItsLineSteps) {
    std::mt19937 random(7);
    const auto between = [&](double low, double high) {
        return low + (high - low) * (random() / 4294967296.0);
    };
    // Ordinary curves whose transitions often turn more than their corner, and eggs off theirs by
    // up to 0.01, mostly by far less, so that some steps lie near what the texts show.
    int steps = 0;
    for (int i = 0; i < 60; ++i) {
        const double r = between(100000, 800000);
        const int turn = random() % 2 == 0 ? 1 : -1;
        const Curve curve =
            i % 2 == 0
                ? Ordinary(turn * between(0, 2.2), r, r * between(0, 1.2), r * between(0, 1.2))
                : Turned(Egg(turn, r, r * between(0.3, 3), r * between(0.3, 1.2)),
                         between(-0.01, 0.01) * between(0, 1) * between(0, 1));
        SCOPED_TRACE(testing::Message() << "case " << i);
        CString errors;
        const CLineInfo line = Route(kMapOrigin, 0.3).Leg(3e6).At(curve).Leg(3e6).Build(&errors);
        const double step = LargestStep(line);
        const StepTexts texts = TextsOf(line, errors);
        EXPECT_EQ(!std::isnan(texts.built), step >= kShownLength) << step;
        if (std::isnan(texts.built)) continue;
        ++steps;
        // Where the curve also runs beyond its legs, the line has other steps. At a leg the text
        // gives how far the curve's end lies beside it, d. The straight along the leg is as long
        // as the way to that end, s, so it runs d² / 2s past its foot, and the jump is longer.
        const CLineSplit& element = *line.GetLineSplitStt();
        const double reach = std::max((element.m_xyBtc - element.m_xyIp).GetLength(),
                                      (element.m_xyEtc - element.m_xyIp).GetLength());
        if (reach < 3e6 && element.m_dLenTotal > 0) {
            const double straight = 3e6 - reach;
            EXPECT_NEAR(texts.built, step, 1e-4 + 1e-3 * step + step * step / straight) << i;
        }
    }
    EXPECT_GT(steps, 10);
    EXPECT_LT(steps, 50);
}

TEST(CornerFit, ClothoidOverrunsMatchAnExactFormula) {
    // Transitions that turn by τ1 + τ2 more than the deflection make the circle run the wrong way:
    // it ends 2R sin(τ1 + τ2 − IA) from the EC, where the exit transition begins.
    const auto overrun = [](double deflection, double r, double a1, double a2) {
        const double turned = (a1 * a1 + a2 * a2) / (2 * r * r);
        return 2 * r * std::sin(turned - deflection);
    };
    const double r = 200000;
    const double filling =
        r * std::sqrt(20 * kDegree);  // two transitions that meet at the bisector
    const struct {
        double a1;
        double a2;
        double measured;  // the step as a scan of the line found it, to two figures
    } cases[] = {{200000, 200000, 242000}, {0, 170000, 4900}, {filling + 1, filling + 1, 2.4}};
    for (const auto& [a1, a2, measured] : cases) {
        SCOPED_TRACE(testing::Message() << "A1 " << a1 << ", A2 " << a2);
        CString errors;
        const CLineInfo line = Alone(Ordinary(20 * kDegree, r, a1, a2), &errors);
        const double exact = overrun(20 * kDegree, r, a1, a2);
        EXPECT_NEAR(TextsOf(line, errors).built, exact, 1e-6 * exact);
        EXPECT_NEAR(exact, measured, 0.02 * measured);
    }
}

TEST(CornerFit, CurvesOnTheEdgeOfTheirCornerFitWhereTheTextsCantShowTheStep) {
    const double r = 200000;
    const double filling = r * std::sqrt(20 * kDegree);
    const double rail = 2 * std::atan(160000.0 / (2 * 600000));  // the turn of both parabolas
    const Curve egg = Egg(-1, 300000, 200000, 150000);
    const struct {
        const char* name;
        Curve curve;
        bool fits;
    } cases[] = {
        {"transitions 0.01 mm short of the bisector",
         Ordinary(20 * kDegree, r, filling - 0.01, filling - 0.01), true},
        {"transitions that meet at the bisector", Ordinary(20 * kDegree, r, filling, filling),
         true},
        {"transitions 0.01 mm beyond it, a step of 0.024 mm",
         Ordinary(20 * kDegree, r, filling + 0.01, filling + 0.01), true},
        {"transitions 0.05 mm beyond it, a step of 0.12 mm",
         Ordinary(20 * kDegree, r, filling + 0.05, filling + 0.05), false},
        {"railway transitions that just fit", Railway(rail + 1e-9, 600000), true},
        {"railway transitions 0.0006 mm too long", Railway(rail - 1e-9, 600000), true},
        {"railway transitions 0.6 mm too long", Railway(rail - 1e-6, 600000), false},
        {"an egg 1e-6 off, a step of 0.006 mm", Turned(egg, 1e-6), true},
        {"an egg 1e-6 off the other way", Turned(egg, -1e-6), true},
        {"an egg 1e-5 off, a step of 0.06 mm", Turned(egg, 1e-5), false},
        {"an egg 1e-5 off the other way", Turned(egg, -1e-5), false},
    };
    for (const auto& [name, curve, fits] : cases) {
        SCOPED_TRACE(name);
        CString errors;
        const CLineInfo line = Alone(curve, &errors);
        const StepTexts texts = TextsOf(line, errors);
        if (fits) {
            EXPECT_EQ(texts.build, "");
            EXPECT_EQ(texts.check, "");
            continue;
        }
        // On a railway curve that fits, each parabola ends 2.56 mm from the circle. Here the two
        // meet at PC without it, and the step there is theirs together.
        const double step = LargestStep(line);
        EXPECT_NEAR(texts.built, step, 1e-3);
        EXPECT_NEAR(texts.checked, step, 0.05);
    }
}

/// Takes a curve's own clothoid from where it meets one leg, by a numerical integration of its
/// curvature, to the radius at its other end, and measures how far that lies beside the other leg.
double EggBesideLeg(const CLineInfo& line, const Curve& curve) {
    const CLineSplit& egg = *line.GetLineSplitStt();
    const double r = curve.record.m_dR;
    const double r2 = curve.record.m_dR2;
    const double length = std::fabs(curve.record.m_dACpx * curve.record.m_dACpx * (1 / r2 - 1 / r));
    const bool opens = r < r2;  // then it starts on its entry leg, else it ends on its exit leg
    const CDPoint entry = (egg.m_xyIp - egg.m_xyPrev).Unit();
    const CDPoint exit = (egg.m_xyNext - egg.m_xyIp).Unit();
    const double turn = curve.deflection > 0 ? 1.0 : -1.0;
    // Forward from KAA along the entry leg, or backward from KAE along the exit leg.
    const double sense = opens ? 1.0 : -1.0;
    const double k0 = opens ? 1 / r : 1 / r2;
    const double k1 = opens ? 1 / r2 : 1 / r;
    const double start = (opens ? entry : exit).GetAngleRadian();
    const auto direction = [&](double s) {
        const double turned = turn * sense * (k0 * s + (k1 - k0) * s * s / (2 * length));
        return GetAngVecByRadian(start + turned) * sense;
    };
    const int n = 2000;  // Simpson's rule
    CDPoint sum = direction(0) + direction(length);
    for (int i = 1; i < n; ++i) sum = sum + direction(length * i / n) * (i % 2 == 1 ? 4.0 : 2.0);
    const CDPoint from = opens ? egg.m_xyBtc : egg.m_xyEtc;
    const CDPoint to = from + sum * (length / n / 3);
    return std::fabs((opens ? exit : entry).Cross(to - egg.m_xyIp));
}

TEST(CornerFit, AnEggThatTurnsOtherThanItsCornerLeavesItsLeg) {
    for (const Curve& egg : {Egg(1, 300000, 200000, 150000), Egg(-1, 200000, 300000, 150000),
                             Egg(1, 900000, 250000, 300000), Egg(-1, 250000, 900000, 300000)}) {
        for (const double off : {-0.1, -1e-3, 1e-3, 0.1}) {
            SCOPED_TRACE(testing::Message()
                         << egg.record.m_dR << " to " << egg.record.m_dR2 << ", " << off << " off");
            const Curve curve = Turned(egg, egg.deflection > 0 ? off : -off);
            CString errors;
            const CLineInfo line = Alone(curve, &errors);
            const double beside = EggBesideLeg(line, curve);
            EXPECT_NEAR(TextsOf(line, errors).built, beside, 1e-6 * beside + 1e-6);
        }
    }
}

TEST(CornerFit, TheTextsNameTheIpThatDoesntFit) {
    const Curve misfits[] = {Ordinary(-20 * kDegree, 200000, 200000, 200000),
                             Railway(10 * kDegree, 600000),
                             Turned(Egg(-1, 300000, 200000, 150000), 1e-3)};
    const char* const names[][2] = {{"BTC", "ETC"}, {"SP", "PS"}, {"KAA", "KAE"}};
    for (int kind = 0; kind < 3; ++kind) {
        for (int at = 0; at < 3; ++at) {
            SCOPED_TRACE(testing::Message() << names[kind][0] << " at IP " << at);
            std::vector<Curve> curves(3, Ordinary(0.5, 400000, 200000, 200000));
            curves[at] = misfits[kind];
            CLineInfo built = WithStraights(curves, 300000, Route(kMapOrigin, 1.0));
            CString texts;
            built.SetDataIpLineOne(texts);
            const CLineSplit& element = *built.GetLineSplitByIp(at);
            const std::string first =
                ToUtf8(Formatted("IP[%ld] - %s Station(%lf) 에서\r\n"_kr, at, names[kind][0],
                                 element.GetStationByPointLineInfoIp(CLineSplit::POINT_BTC, 0)));
            EXPECT_THAT(ToUtf8(texts), testing::StartsWith(first));
            EXPECT_THAT(ToUtf8(texts),
                        testing::EndsWith(ToUtf8(Formatted(
                            "IP[%ld]의 %s값을 교각에 맞는 값으로 보정 하십시오.\r\n"_kr, at,
                            kind == 0   ? "R,A1,A2"
                            : kind == 1 ? "R,X"
                                        : "R,R2,A"))));
            EXPECT_THAT(ToUtf8(built.GetStringCheckPlaneMsg()),
                        testing::StartsWith(ToUtf8(Formatted("IP%d %s 에서 %s 측점까지"_kr, at + 1,
                                                             names[kind][0], names[kind][1]))));
        }
    }
}

TEST(CornerFit, AStepIsReportedBeforeAnOverlap) {
    // The egg's KAA lies 378 mm beside its leg, which made the BP look overlapped by 6.6 mm.
    CString errors;
    const CLineInfo line = Alone(Turned(Egg(1, 300000, 200000, 150000), 0.1), &errors);
    EXPECT_EQ(line.GetStringCheckPlaneMsg(),
              "IP1 KAA 에서 KAE 측점까지의 선형이 교각에 맞지 않아 0.3777(m) 어긋납니다."_kr);
    EXPECT_EQ(errors, Formatted("IP[0] - KAA Station(%lf) 에서\r\n"
                                "IP[0] - KAE Station(%lf) 까지의 선형이 교각에 맞지 않아 %lf만큼 "
                                "어긋납니다.\r\n"
                                "IP[0]의 R,R2,A값을 교각에 맞는 값으로 보정 하십시오.\r\n"_kr,
                                line.GetStationLinePointByIp(0, LINE_BTC),
                                line.GetStationLinePointByIp(0, LINE_ETC),
                                line.GetIPObj(0)->GetCornerStep()));
}

TEST(CornerFit, AlignmentsThatFitSayNothing) {
    const auto silent = [](const CLineInfo& line, const CString& errors) {
        EXPECT_EQ(errors, "");
        EXPECT_EQ(line.GetStringCheckPlaneMsg(), "");
        for (const CLineSplit* element : line.m_arrLineSplit) {
            if (element->GetType() != CLineSplit::LINESPLIT_PARABOLA) {
                EXPECT_LT(element->GetCornerStep(), 1e-4);
            }
        }
    };
    // Hairpins and collinear IPs, and transitions that meet at the bisector.
    const double meeting = 300000 * std::sqrt(3.0);
    const std::vector<Curve> extremes[] = {
        {Ordinary(3.1, 200000), Ordinary(-3.0, 300000, 200000, 200000), Railway(3.0, 600000),
         Egg(-1, 150000, 60000, 160000)},
        {Ordinary(0, 200000), Ordinary(0, 0), Ordinary(-3.0, 300000, meeting, meeting),
         Ordinary(1.0, 500000, 0, 500000 * std::sqrt(2.0))},
    };
    for (const auto& curves : extremes) {
        CString errors;
        CLineInfo line = WithStraights(curves, 100000);
        line.SetDataIpLineOne(errors);
        silent(line, errors);
    }
    CString errors;
    CLineInfo line = EveryKind();
    line.SetDataIpLineOne(errors);
    silent(line, errors);
    for (unsigned seed = 1; seed <= 20; ++seed) {
        for (const Traffic traffic : {Traffic::kRoad, Traffic::kRailway}) {
            SCOPED_TRACE(testing::Message() << "seed " << seed);
            CString texts;
            CLineInfo random = RandomAlignment(seed, 30, traffic);
            random.SetDataIpLineOne(texts);
            silent(random, texts);
        }
    }
}

/// The curves after a first one, with the straight `between` before each of them and 300 m
/// before the first curve and after the last.
CLineInfo Overlapping(const std::vector<Curve>& curves, double between) {
    Route route(kMapOrigin, 0.3);
    double straight = 300000;
    for (const Curve& curve : curves) {
        const CLineInfo alone = Route().Leg(1e6).At(curve).Leg(1e6).Build();
        const CLineSplit& element = *alone.GetLineSplitStt();
        route.Leg(straight + (element.m_xyIp - element.m_xyBtc).GetLength()).At(curve);
        route.Leg((element.m_xyEtc - element.m_xyIp).GetLength());
        straight = between;
    }
    return route.Leg(300000).Build();
}

TEST(CornerFit, CurvesThatOverlapAreReportedWhereTheLineStepsByWhatTheTextsShow) {
    // Where the next BTC lies an overlap behind the ETC, the line runs on by the overlap along the
    // straight and then jumps back to that BTC.
    const std::vector<Curve> kinds[] = {
        {Ordinary(0.3, 600000), Ordinary(0.4, 1e6), Ordinary(-0.4, 1e6)},
        {Ordinary(0.3, 600000), Ordinary(0.6, 400000, 200000, 200000),
         Ordinary(-0.6, 400000, 200000, 200000)},
        {Ordinary(0.3, 600000), Egg(1, 800000, 400000, 300000), Egg(-1, 400000, 800000, 300000)},
        {Railway(0.3, 600000), Railway(0.6, 600000), Railway(-0.6, 600000)},
    };
    for (const auto& curves : kinds) {
        for (const double overlap : {0.0, 1e-6, 0.02, 0.024, 0.026, 0.03, 0.04, 0.05, 0.06}) {
            SCOPED_TRACE(testing::Message() << curves[1].record.m_dR << ", overlap " << overlap);
            CString errors;
            CLineInfo line = Overlapping(curves, -overlap);
            line.SetDataIpLineOne(errors);
            // Around the joins only: a railway curve's parabolas end a little beside PC and CP.
            double step = 0;
            for (const long ip : {0, 1}) {
                step = std::max(step,
                                LargestStep(line, line.GetStationLinePointByIp(ip, LINE_ETC) - 1000,
                                            line.GetStationLinePointByIp(ip + 1, LINE_BTC) + 1000));
            }
            EXPECT_NEAR(step, 2 * overlap, 1e-4);
            EXPECT_EQ(!errors.IsEmpty(), step >= kShownLength) << ToUtf8(errors);
            EXPECT_GE(line.GetIPObj(1)->m_dLenStraightNext, 0.0);
        }
    }
}

TEST(CornerFit, ThePlanCheckShowsAnOverlapWhereItsStepShows) {
    // The check rounds each tangent length to 0.1 mm and compares them to the mm, so an overlap of
    // 0.03 mm shows only where the roundings fall that way; one of 0.02 mm makes a step that the
    // texts can't show, and shows nowhere.
    for (const double overlap : {0.02, 0.03}) {
        int shown = 0;
        for (int i = 0; i < 200; ++i) {
            const double r = 1e6 + 137.1 * i;
            CLineInfo line =
                Overlapping({Ordinary(0.3, 600000), Ordinary(0.4, r), Ordinary(-0.4, r)}, -overlap);
            CString errors;
            line.SetDataIpLineOne(errors);
            const CString check = line.GetStringCheckPlaneMsg();
            if (check.IsEmpty()) continue;
            ++shown;
            EXPECT_THAT(ToUtf8(check), testing::StartsWith(ToUtf8("IP2 EC 와 IP3 BC 측점이"_kr)));
        }
        EXPECT_EQ(shown > 0, 2 * overlap >= kShownLength) << overlap;
    }
}

TEST(CornerFit, ARailwayCurveWithoutRadiusIsReportedByItsR) {
    // It has no geometry, and the straights beside it are none either.
    CString errors;
    const CLineInfo line = Route()
                               .Leg(1e6)
                               .At(Ordinary(0.3, 600000))
                               .Leg(1e6)
                               .At(Railway(1, 0))
                               .Leg(1e6)
                               .At(Ordinary(0.3, 600000))
                               .Leg(1e6)
                               .Build(&errors);
    const CDPoint ip = line.m_pIPRecord[1].m_xyIp;
    EXPECT_EQ(errors, Formatted("IP(%f,%f)의\nR(%f)이 맞지 않습니다.\r\n"_kr, ip.x, ip.y, 0.0));
    EXPECT_EQ(line.GetStringCheckPlaneMsg(), "IP2 R(0.000000)이 맞지 않습니다."_kr);
}

TEST(CornerFit, ACurveOfValuesThatAreNoNumbersIsReported) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    Curve factor = Railway(0.3, 600000);
    factor.record.m_dParabolaFactor = kInf;
    for (const Curve& curve :
         {Ordinary(0.3, kNaN), Ordinary(0.3, kInf), Ordinary(0.3, 600000, kNaN),
          Ordinary(0.3, 600000, 0, kInf), factor}) {
        for (const bool alone : {true, false}) {
            CString errors;
            Route route;
            route.Leg(1e6).At(curve).Leg(1e6);
            if (!alone) route.At(Ordinary(0.3, 600000)).Leg(1e6);
            route.Build(&errors);
            EXPECT_FALSE(errors.IsEmpty())
                << "R " << curve.record.m_dR << ", A " << curve.record.m_dA1 << " / "
                << curve.record.m_dA2 << ", alone " << alone;
        }
    }
}

}  // namespace
}  // namespace kavrel

namespace kavrel {
namespace {

TEST(CornerFit, ALoopFitsItsCornerWhereItsCircleTurnsByHalfATurnOrLess) {
    // Transitions that turn by more than the corner leave the circle θ = IA + 2π − τ1 − τ2 to
    // loop a whole turn into it. The circle is taken the short way round, by 2π − θ where θ
    // exceeds π, and then misses the exit transition by 2R sin(θ − π).
    const double r = 200000;
    const double deflection = 0.4;
    for (const double past : {-0.3, -0.01, -1e-9, 1e-9, 1e-7, 2e-7, 0.01, 0.3}) {
        for (const int turn : {1, -1}) {
            const double circle = kPi + past;
            const double tau = (deflection + kTwoPi - circle) / 2;  // each transition
            const double a = r * std::sqrt(2 * tau);
            SCOPED_TRACE(testing::Message() << "circle π + " << past << ", turning " << turn);
            CString errors;
            const CLineInfo line = Alone(Ordinary(turn * deflection, r, a, a), &errors);
            EXPECT_NEAR(line.GetLineSplitStt()->m_dLc, r * (kPi - std::fabs(past)), 1e-6);
            // The scan finds steps from 0.01 mm on.
            const double step = LargestStep(line);
            const double expected = past > 0 ? 2 * r * std::sin(past) : 0.0;
            if (expected < 0.01) {
                EXPECT_LT(step, 0.01);
            } else {
                EXPECT_NEAR(step, expected, 1e-4 + 1e-6 * expected);
            }
            const StepTexts texts = TextsOf(line, errors);
            if (expected < kShownLength) {
                EXPECT_EQ(errors, "");
                EXPECT_EQ(texts.check, "");
            } else {
                EXPECT_NEAR(texts.built, expected, 1e-6 * expected);
                EXPECT_NEAR(texts.checked, expected, 0.05);
            }
        }
    }
}

}  // namespace
}  // namespace kavrel
