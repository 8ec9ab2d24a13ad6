#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "kavrel/alignment/internal/bounds_tree.h"
#include "kavrel/alignment/internal/crossing.h"
#include "kavrel/alignment/internal/nearest.h"
#include "kavrel/alignment/internal/root.h"
#include "kavrel/alignment/line_info.h"

#include "support/alignments.h"
#include "support/geometry.h"

// The foot search passes over elements and stretches that cannot hold a nearer foot, and ends
// its search for hidden feet where a bound shows there are none. Here it is held against the
// search that tries everything, which must give the same answers to the last bit.

namespace kavrel {
namespace {

using namespace test;
using internal::kEndTolerance;
using internal::NearestCandidate;
using internal::Sample;
using Piece = CLineSplit::Piece;
using Span = CLineSplit::Span;

// The search that tries every stretch of every transition, and seeks hidden feet on each until
// its steps run out.

constexpr double kMostTurning = 2.0;
constexpr double kMostStretches = 16.0;
constexpr int kSweepSteps = 100;

double SharpestRadius(const CLineSplit& element) {
    return element.IsTypeComplexLine_Split() ? std::min(element.m_dR, element.m_dR2) : element.m_dR;
}

double AheadOf(CDPoint xy, const Pose& pose) {
    return (xy - pose.xy).Dot(pose.tangent);
}

std::optional<double> MinimumOnStretch(const CLineSplit& element, const Pose& first,
                                       const Pose& last, Sample low, Sample high, CDPoint xy,
                                       double sense) {
    const auto ahead = [&](double length) { return sense * AheadOf(xy, element.GetPose(length)); };
    const bool atBegin = std::fabs(low.value) <= kEndTolerance;
    const bool atEnd = std::fabs(high.value) <= kEndTolerance;
    if (atBegin && atEnd) return {};
    if (!atBegin && !atEnd) {
        if (low.value >= 0.0 && high.value < 0.0) return internal::FindRoot(ahead, low, high);
        if (low.value < 0.0 && high.value >= 0.0) return {};
    }
    if ((atBegin && high.value >= 0.0) || (atEnd && low.value < 0.0)) return {};
    const double side = atBegin || (!atEnd && low.value < 0.0) ? -1.0 : 1.0;
    const double reach = (xy - (first.xy + last.xy) / 2.0).GetLength();
    if (reach + (high.at - low.at) / 2.0 < SharpestRadius(element)) return {};
    const CDPoint mean = (first.tangent + last.tangent).Unit();
    const auto sample = [&](double length) {
        const Pose pose = element.GetPose(length);
        const double value = sense * AheadOf(xy, pose);
        return std::pair{Sample{length, value}, side * value / pose.tangent.Dot(mean)};
    };
    constexpr double kGolden = 0.6180339887498949;
    double a = low.at;
    double b = high.at;
    auto inner = sample(b - kGolden * (b - a));
    auto outer = sample(a + kGolden * (b - a));
    for (int step = 0;; ++step) {
        for (const auto& [at, sweep] : {inner, outer}) {
            if (!(side * at.value < -kEndTolerance)) continue;
            return side > 0.0 ? internal::FindRoot(ahead, low, at)
                              : internal::FindRoot(ahead, at, high);
        }
        if (step == kSweepSteps || b - a <= internal::kRootTolerance) return {};
        if (inner.second < outer.second) {
            b = outer.first.at;
            outer = inner;
            inner = sample(b - kGolden * (b - a));
        } else {
            a = inner.first.at;
            inner = outer;
            outer = sample(a + kGolden * (b - a));
        }
    }
}

std::optional<double> FootOnStretch(const CLineSplit& element, Span span, CDPoint xy,
                                    double sense) {
    const Pose first = element.GetPose(span.begin);
    const Pose last = element.GetPose(span.end);
    const Sample low{span.begin, sense * AheadOf(xy, first)};
    const Sample high{span.end, sense * AheadOf(xy, last)};
    const auto inside = MinimumOnStretch(element, first, last, low, high, xy, sense);
    const bool atBegin = std::fabs(low.value) <= kEndTolerance;
    const bool atEnd = std::fabs(high.value) <= kEndTolerance;
    if (!atBegin && !atEnd) return inside;
    NearestCandidate nearest(xy);
    if (atBegin) nearest.Offer(low.at, first.xy);
    if (inside) nearest.Offer(*inside, element.GetXyLine(*inside));
    if (atEnd) nearest.Offer(high.at, last.xy);
    return nearest.Best();
}

/// The feet (or with sense -1 the maxima) on each stretch, in their order.
std::vector<double> FeetOnStretches(const CLineSplit& element, Span span, CDPoint xy,
                                    double sense) {
    std::vector<double> feet;
    if (!(span.begin < span.end)) return feet;
    const double most = kMostTurning * SharpestRadius(element);
    const double length = span.end - span.begin;
    std::vector<Span> stretches{span};
    if (length > most) {
        stretches.clear();
        const double parts = std::min(std::ceil(length / most), kMostStretches);
        for (double i = 0.0; i < parts; ++i) {
            stretches.push_back(
                {span.begin + length * i / parts, span.begin + length * (i + 1.0) / parts});
        }
    }
    for (const Span stretch : stretches) {
        if (const auto foot = FootOnStretch(element, stretch, xy, sense)) feet.push_back(*foot);
    }
    return feet;
}

std::optional<double> FootOnTransition(const CLineSplit& element, Span span, CDPoint xy) {
    NearestCandidate nearest(xy);
    for (const double foot : FeetOnStretches(element, span, xy, 1.0)) {
        nearest.Offer(foot, element.GetXyLine(foot));
    }
    return nearest.Best();
}

/// GetStationMatchVerticalByXy over the whole alignment, asking every element in its order.
std::pair<int, double> StationOfFoot(const CLineInfo& line, CDPoint xy) {
    NearestCandidate nearest(xy);
    long rank = 0;
    for (const CLineSplit* element : line.m_arrLineSplit) {
        for (const Piece piece : CLineSplit::kPieces) {
            const bool transition =
                piece == Piece::kEntryTransition || piece == Piece::kExitTransition;
            const auto length = transition ? FootOnTransition(*element, element->GetSpan(piece), xy)
                                           : element->FindFoot(piece, xy);
            if (length) {
                const double station = line.m_dStaBp + element->m_dLenStt + *length;
                nearest.Offer(station, line.GetXyLine(station), rank);
            }
            ++rank;
        }
    }
    const std::optional<double> best = nearest.Best();
    return {best ? 1 : 0, best ? *best : kNoStation};
}

std::uint64_t Bits(double value) {
    return std::bit_cast<std::uint64_t>(value);
}

std::vector<std::uint64_t> Bits(const std::vector<double>& values) {
    std::vector<std::uint64_t> bits;
    for (const double value : values) bits.push_back(Bits(value));
    return bits;
}

/// Points of every kind that matter to the search: near the line, at its key points, on the
/// normals at the ends of pieces, around the centres of curvature of the transitions, six radii
/// from the centres of the circles, 10 km away and beyond the BP and the EP. Of the elements every
/// `stride`th gives points.
std::vector<CDPoint> PointsAround(const CLineInfo& line, unsigned seed, long stride) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const auto around = [&](double radius) {
        return radius * GetAngVecByRadian(kTwoPi * unit(random));
    };
    const double bp = line.m_dStaBp;
    const double ep = line.GetStationEpLine();
    std::vector<CDPoint> points;
    for (int i = 0; i < 120; ++i) {
        const double station = bp + (ep - bp) * unit(random);
        points.push_back(line.GetXyLineDis(station, 60000.0 * unit(random) - 30000.0));
        const double side = unit(random) < 0.5 ? -1.0 : 1.0;
        points.push_back(line.GetXyLineDis(station, side * 10000000.0));
    }
    for (long ip = 0; ip < line.m_arrLineSplit.GetSize(); ip += stride) {
        const CLineSplit* element = line.m_arrLineSplit[ip];
        for (const auto pt : CLineSplit::kKeyPoints) {
            const double station = element->GetStationByPointLineInfoIp(pt, bp);
            for (const double offset : {0.0, 7000.0, -7000.0, 250000.0, -250000.0}) {
                points.push_back(line.GetXyLineDis(station, offset));
            }
        }
        for (int i = 0; i < 6; ++i) {
            points.push_back(element->m_xyCenter + around(6.0 * std::fabs(element->m_dR)));
        }
        // On the normals of the transitions, before, at and beyond their centres of curvature.
        for (const Piece piece : {Piece::kEntryTransition, Piece::kExitTransition}) {
            const auto [begin, end] = element->GetSpan(piece);
            for (int i = 0; i < 8; ++i) {
                const double length = begin + (end - begin) * unit(random);
                const double rate = element->GetCurveRate(length);
                if (!(rate > 0.0)) continue;
                const Pose pose = element->GetPose(length);
                const CDPoint inward = element->GetTurn() * pose.tangent.Rotate90();
                const double depth = (0.5 + 2.5 * unit(random)) / rate;
                points.push_back(pose.xy + depth * inward + around(2000.0 * unit(random)));
                // Where two hidden feet part, just beyond the centre of curvature.
                const double hair = std::pow(10.0, 4.0 * unit(random) - 2.0);
                points.push_back(pose.xy + inward / rate + around(hair));
            }
        }
    }
    const Pose start = line.GetPose(bp);
    const Pose end = line.GetPose(ep);
    for (const double along : {1.0, 50000.0, 3000000.0}) {
        for (const double offset : {0.0, 20000.0, -800000.0}) {
            points.push_back(start.Ahead(-along).Offset(offset));
            points.push_back(end.Ahead(along).Offset(offset));
        }
    }
    return points;
}

/// With a stride above 1 only the alignment's answers are compared, not its elements' ones.
void ExpectSameFeet(const CLineInfo& line, unsigned seed, long stride = 1) {
    for (const CDPoint xy : PointsAround(line, seed, stride)) {
        SCOPED_TRACE(testing::PrintToString(xy));
        const auto [expected, station] = StationOfFoot(line, xy);
        double found = 0.0;
        ASSERT_EQ(line.GetStationMatchVerticalByXy(xy, found), expected);
        ASSERT_EQ(Bits(found), Bits(station)) << found << " instead of " << station;

        // The searches that every element makes on its own transitions.
        if (stride > 1) continue;
        for (const CLineSplit* element : line.m_arrLineSplit) {
            for (const Piece piece : {Piece::kEntryTransition, Piece::kExitTransition}) {
                const Span span = element->GetSpan(piece);
                ASSERT_EQ(Bits(element->FindFeet(span, xy, false)),
                          Bits(FeetOnStretches(*element, span, xy, 1.0)))
                    << "element " << element->m_nIp;
                ASSERT_EQ(Bits(element->FindFeet(span, xy, true)),
                          Bits(FeetOnStretches(*element, span, xy, -1.0)));
                const auto foot = FootOnTransition(*element, span, xy);
                const auto own = element->FindFoot(piece, xy);
                ASSERT_EQ(own.has_value(), foot.has_value());
                if (foot) {
                    ASSERT_EQ(Bits(*own), Bits(*foot));
                }
            }
            // The entry transition's normal is sought a hair into the circle, past BC or PC.
            const bool egg = element->IsTypeComplexLine_Split();
            for (const int entry : {TRUE, FALSE}) {
                Span span = element->GetSpan(entry || egg ? Piece::kEntryTransition
                                                          : Piece::kExitTransition);
                if (entry && !egg) span.end += 0.001;
                const auto foot = FootOnTransition(*element, span, xy);
                const CDPoint expected =
                    element->GetPose(foot.value_or(span.end)).tangent.Rotate90();
                CDPoint normal;
                ASSERT_EQ(element->GetAngleMatchVerticalByXyInClothoid(xy, entry, normal),
                          foot ? 1 : 0);
                ASSERT_EQ(Bits(normal.x), Bits(expected.x));
                ASSERT_EQ(Bits(normal.y), Bits(expected.y));
            }
        }
    }
}

TEST(FootPruning, FindsWhatTheFullSearchFindsOnRandomRoadsAndRailways) {
    const Spread wide{50000, 3000000, 1.2, true};
    for (unsigned seed = 1; seed <= 5; ++seed) {
        SCOPED_TRACE(seed);
        ExpectSameFeet(RandomAlignment(seed, 10, Traffic::kRoad, wide), seed);
        ExpectSameFeet(RandomAlignment(seed, 10, Traffic::kRailway, wide), seed);
    }
    ExpectSameFeet(RandomAlignment(11, 200, Traffic::kRoad, wide), 11, 10);
    ExpectSameFeet(RandomAlignment(12, 200, Traffic::kRailway, wide), 12, 10);
}

TEST(FootPruning, FindsWhatTheFullSearchFindsOnSharpAndLongTransitions) {
    // Transitions that turn far enough to be searched in parts, a hairpin, eggs, railway curves
    // of small radius whose parabolas end far beside PC and CP, and corners.
    const std::vector curves{Ordinary(3.05, 100000, 170000, 100000),
                             Ordinary(-2.6, 50000, 90000, 60000),
                             Egg(1, 300000, 60000, 120000),
                             Egg(-1, 60000, 300000, 120000),
                             Railway(0.9, 200000),
                             Railway(-1.1, 120000),
                             Ordinary(0.7, 0),
                             Ordinary(-0.4, 80000, 0, 60000)};
    ExpectSameFeet(WithStraights(curves, 120000, Route(kMapOrigin, 0.3, 1000000)), 3);
    ExpectSameFeet(WithStraights(CurvesOfEveryKindToBothSides(), 0, Route(kMapOrigin)), 4);
}

TEST(FootPruning, FindsWhatTheFullSearchFindsFarFromAnyFoot) {
    // Turning left and right in turn, the road never turns far from its first tangent, so that
    // from far beyond its ends no perpendicular reaches it, and from far aside only few do.
    for (const double deflection : {0.3, 1.1}) {
        SCOPED_TRACE(deflection);
        std::vector<Curve> curves;
        for (int i = 0; i < 40; ++i) {
            curves.push_back(Ordinary(i % 2 == 0 ? deflection : -deflection, 1000000, 400000,
                                      i % 3 == 0 ? 0.0 : 400000));
        }
        const CLineInfo line = WithStraights(curves, 200000, Route({2e8, 4e8}));
        ExpectSameFeet(line, 21, 4);
        std::mt19937 random(22);
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        const Pose ends[] = {line.GetPose(line.m_dStaBp).Ahead(-10000000.0),
                             line.GetPose(line.GetStationEpLine()).Ahead(10000000.0)};
        for (int i = 0; i < 400; ++i) {
            const double station =
                line.m_dStaBp + (line.GetStationEpLine() - line.m_dStaBp) * unit(random);
            const double side = i % 2 == 0 ? 1.0 : -1.0;
            for (const CDPoint xy : {ends[i % 2].Offset(200000.0 * unit(random) - 100000.0),
                                     line.GetXyLineDis(station, side * 10000000.0),
                                     line.GetXyLineDis(station, side * 1e9 * unit(random))}) {
                SCOPED_TRACE(testing::PrintToString(xy));
                const auto [expected, foot] = StationOfFoot(line, xy);
                double found = 0.0;
                ASSERT_EQ(line.GetStationMatchVerticalByXy(xy, found), expected);
                ASSERT_EQ(Bits(found), Bits(foot)) << found << " instead of " << foot;
            }
        }
    }
}

TEST(FootPruning, FansHoldTheDirectionsOfBothAndBoundsEveryNormal) {
    // Against samples: every direction of two fans lies in the fan that encloses them, and a
    // point that lies ahead of one normal from the bounds and behind another may have a foot.
    std::mt19937 random(5);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const auto fan = [&] {
        return internal::TangentFan{GetAngVecByRadian(kTwoPi * unit(random)), 0.8 * unit(random)};
    };
    const auto within = [&](const internal::TangentFan& f) {
        return f.mean.Rotate(GetAngVecByRadian(f.spread * (2.0 * unit(random) - 1.0)));
    };
    for (int i = 0; i < 2000; ++i) {
        const internal::TangentFan a = fan();
        const internal::TangentFan b = fan();
        const internal::TangentFan both = Enclosing(a, b);
        const double width = std::pow(10.0, 6.0 * unit(random));
        const CDPoint corner(1e6 * unit(random), 1e6 * unit(random));
        const internal::PieceBounds bounds({corner, corner + CDPoint(width, width * unit(random))},
                                           both);
        const CDPoint xy =
            corner + 1e6 * (2.0 * unit(random) - 1.0) * GetAngVecByRadian(kTwoPi * unit(random));
        bool ahead = false;
        bool behind = false;
        for (int k = 0; k < 50; ++k) {
            const CDPoint direction = within(k % 2 == 0 ? a : b);
            if (!both.IsWhole()) {
                ASSERT_LE(
                    std::fabs(std::atan2(both.mean.Cross(direction), both.mean.Dot(direction))),
                    both.spread + 1e-12);
            }
            const CDRect& box = bounds.box;
            const CDPoint q(box.left + (box.right - box.left) * unit(random),
                            box.top + (box.bottom - box.top) * unit(random));
            const double along = (xy - q).Dot(direction);
            ahead = ahead || along >= -1.0;
            behind = behind || along <= 1.0;
        }
        if (ahead && behind) {
            ASSERT_TRUE(internal::MayHaveFoot(bounds, xy));
        }
    }
    EXPECT_FALSE(internal::MayHaveFoot({{{0, 0}, {10, 10}}, internal::TangentFan::None()}, {}));
}

TEST(FootPruning, KeepsTheFirstOfEquallyNearFeetWhicheverElementIsAskedFirst) {
    // A U of two corners: from inside it the first and the last leg are equally near, and the
    // boxes of the elements put the second first.
    for (const double width : {100000.0, 100001.0}) {
        CLineInfo line = Route().Leg(1).At({}).Leg(1).At({}).Leg(1).Build();
        line.m_xyBp = {-300000, 0};
        line.m_pIPRecord[0].m_xyIp = {0, 0};
        line.m_pIPRecord[1].m_xyIp = {0, width};
        line.m_xyEp = {-300000, width};
        CString errors;
        line.SetDataIpLineOne(errors);
        for (const CDPoint xy : {CDPoint{-200000, width / 2}, CDPoint{-40000, width / 2},
                                 CDPoint{-20000, width / 2 + 1}}) {
            SCOPED_TRACE(testing::PrintToString(xy));
            const auto [expected, station] = StationOfFoot(line, xy);
            double found = 0.0;
            ASSERT_EQ(line.GetStationMatchVerticalByXy(xy, found), expected);
            EXPECT_EQ(Bits(found), Bits(station)) << found << " instead of " << station;
        }
    }
}

}  // namespace
}  // namespace kavrel
