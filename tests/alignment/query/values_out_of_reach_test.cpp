/*
 * Feeds queries about stations, offsets and skewed lines with arguments that are NaN, infinite or
 * far too large, and expects the result by which a query says that it found nothing. A table pairs
 * a query with the arguments it reads and a test for its miss; the first test walks that table and
 * spoils one argument at a time in a set that otherwise finds something. The second test stretches
 * and shrinks a skew, which must not change the answers, and the third asks for element properties
 * at a NaN station. The first two run on a line with curves and on a bare straight, since misses
 * can differ without IPs.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kavrel/alignment/line_info.h"

#include "support/alignments.h"

namespace kavrel {
namespace {

using namespace test;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

/// The arguments of one call: a place on the line, a skewed line from it and a range around it.
struct Args {
    double station;
    double offset;
    double base;  ///< a second offset: the skewed line's start, the target's or the range's
    // Half the width of a range around the station in the extend queries, the distance to its far
    // end in others such as GetLengthByDis, so a bad value here spoils the ends derived from it.
    double length;
    CDPoint skew;
    CDPoint point;
};

/// Which arguments a query reads.
enum Slot : unsigned { kStation = 1, kOffset = 2, kBase = 4, kLength = 8, kSkew = 16, kPoint = 32 };

struct Query {
    const char* name;
    // Must match what `misses` reads: a flag too few leaves that argument untried, and a flag too
    // many fails the test, because the query still finds its ordinary answer.
    unsigned slots;
    /// Whether the ordinary arguments find something without IP; with IPs they always do.
    bool findsWithoutIp;
    /// Whether the query gives the result of a miss.
    std::function<bool(const CLineInfo&, const CLineInfo&, const Args&)> misses;
};

/// A straight square to the line through its point 20 m beyond the station, which the skewed
/// lines from the station meet.
CLineInfo CrossingTarget(const CLineInfo& line, double station) {
    // The start lies 100 m back along the normal and the leg is 200 m long, so the line's point is
    // the middle of the target and a skewed line can meet it on either side.
    const CDPoint normal = line.GetAngleAzimuth(station + 20000.0).Rotate90();
    return Route(line.GetXyLine(station + 20000.0) - 100000.0 * normal, normal.GetAngleRadian(),
                 0.0)
        .Leg(200000.0)
        .Build();
}

const std::vector<Query>& Queries() {
    // Built on the first call and shared by reference after that; the lambdas capture nothing, so
    // no entry carries state from one case to the next.
    static const std::vector<Query> queries = {
        {"GetStationByScInLine", kStation | kOffset | kBase | kSkew, true,
         [](const CLineInfo& line, const CLineInfo&, const Args& a) {
             return line.GetStationByScInLine(a.station, a.offset, a.skew, a.base) == kNoStation;
         }},
        {"GetXyLineDisByAng", kStation | kOffset | kBase | kSkew, true,
         [](const CLineInfo& line, const CLineInfo&, const Args& a) {
             return line.GetXyLineDisByAng(a.station, a.offset, a.skew, a.base) == CDPoint();
         }},
        {"GetStationByScInLineOffsetLen", kStation | kOffset | kLength | kSkew, true,
         [](const CLineInfo& line, const CLineInfo&, const Args& a) {
             return line.GetStationByScInLineOffsetLen(a.station, a.offset, a.skew, a.length) ==
                    kNoStation;
         }},
        {"GetStationByOffsetWidth", kStation | kOffset | kSkew, true,
         [](const CLineInfo& line, const CLineInfo&, const Args& a) {
             return line.GetStationByOffsetWidth(a.station, a.offset, a.skew) == kNoStation;
         }},
        {"GetAngleByOffsetWidth", kStation | kOffset | kSkew, true,
         [](const CLineInfo& line, const CLineInfo&, const Args& a) {
             return line.GetAngleByOffsetWidth(a.station, a.offset, a.skew) == CDPoint();
         }},
        {"GetAngleByOffset", kStation | kLength | kSkew, true,
         [](const CLineInfo& line, const CLineInfo&, const Args& a) {
             // The second station is derived from the first, so a bad station spoils both while a
             // bad length leaves the first one sound.
             return line.GetAngleByOffset(a.station, a.station + a.length, a.skew) == CDPoint();
         }},
        {"GetXyLineExtend", kStation | kOffset | kBase | kLength | kSkew, true,
         [](const CLineInfo& line, const CLineInfo&, const Args& a) {
             // The start value (1, 2) tells an output left alone from one that was written. On a
             // miss a line with IPs writes kNoExtensionPoint, whereas a line without them leaves
             // the caller's point as it was; both return 0.
             const CDPoint untouched(1, 2);
             CDPoint xy = untouched;
             return line.GetXyLineExtend(a.station - a.length, a.station + a.length, a.base,
                                         a.offset, a.station, xy, a.skew) == 0 &&
                    xy == (line.GetQtyIp() != 0 ? kNoExtensionPoint : untouched);
         }},
        {"GetStationMatchByExtend", kStation | kOffset | kBase | kLength | kSkew, true,
         [](const CLineInfo& line, const CLineInfo&, const Args& a) {
             // Unlike the point above, the station has to keep its 7 on a miss, with or without
             // IPs.
             double station = 7.0;
             return line.GetStationMatchByExtend(a.station - a.length, a.station + a.length, a.base,
                                                 a.offset, a.station, station, a.skew) == 0 &&
                    station == 7.0;
         }},
        {"GetXyLineExtendByIp", kStation | kOffset | kBase | kLength, false,
         [](const CLineInfo& line, const CLineInfo&, const Args& a) {
             // Asks for IP 1 whatever the station, which here just centres the range. A line
             // without IPs has none to ask for, hence the false in this entry.
             CDPoint xy(1, 2);
             return line.GetXyLineExtendByIp(a.station - a.length, a.station + a.length, a.base,
                                             a.offset, 1, xy) == 0 &&
                    xy == CDPoint(1, 2);
         }},
        {"GetLengthByDisExtend", kStation | kOffset | kBase | kLength, true,
         [](const CLineInfo& line, const CLineInfo&, const Args& a) {
             return line.GetLengthByDisExtend(a.station - a.length, a.station + a.length, a.base,
                                              a.offset) == 0.0;
         }},
        {"GetLengthByDisExtendMid", kStation | kOffset | kBase | kLength, true,
         [](const CLineInfo& line, const CLineInfo&, const Args& a) {
             // The first two stations are fixed at 0 and 1e12, so a bad station or length reaches
             // just the last two.
             return line.GetLengthByDisExtendMid(0.0, 1e12, a.base, a.offset, a.station,
                                                 a.station + a.length) == 0.0;
         }},
        {"GetXyMatchLineDis", kStation | kOffset | kSkew, true,
         [](const CLineInfo& line, const CLineInfo& target, const Args& a) {
             return line.GetXyMatchLineDis(a.station, a.skew, &target, a.offset) == CDPoint();
         }},
        {"GetDisMatchAngByTargetLine", kStation | kSkew, true,
         [](const CLineInfo& line, const CLineInfo& target, const Args& a) {
             // The target crosses 20 m ahead, so a distance that is found is not 0 and cannot be
             // taken for the miss.
             return line.GetDisMatchAngByTargetLine(&target, a.station, a.skew, 0.0, 0.0) == 0.0;
         }},
        {"GetStationMatchSegment", kPoint | kOffset, true,
         [](const CLineInfo& line, const CLineInfo&, const Args& a) {
             double station = 7.0;
             // The segment starts 10 m off the line and runs 20 m square to the direction at
             // 1.5e6, so it ends on the other side. Both of its ends are built from the point, and
             // a bad x therefore reaches both.
             const CDPoint across = 20000.0 * line.GetAngleAzimuth(1.5e6).Rotate90();
             return line.GetStationMatchSegment(a.point, a.point + across, station, a.offset) ==
                        0 &&
                    station == kNoStation;
         }},
        {"GetStationMatchLine", kOffset | kBase, true,
         [](const CLineInfo& line, const CLineInfo& target, const Args& a) {
             // Here a miss is written: the 7 must become kNoStation, while the angle query below
             // must leave its output untouched.
             double station = 7.0;
             return line.GetStationMatchLine(a.offset, &target, a.base, station) == 0 &&
                    station == kNoStation;
         }},
        {"GetAngleMatchLine", kOffset | kBase, true,
         [](const CLineInfo& line, const CLineInfo& target, const Args& a) {
             CDPoint angle(1, 2);
             return line.GetAngleMatchLine(a.offset, &target, a.base, angle) == 0 &&
                    angle == CDPoint(1, 2);
         }},
        {"GetStationBySegment", kStation | kOffset | kLength, true,
         [](const CLineInfo& line, const CLineInfo&, const Args& a) {
             return line.GetStationBySegment(a.station, a.length, a.offset) == kNoStation;
         }},
        {"GetLengthByDis", kStation | kOffset | kLength, true,
         [](const CLineInfo& line, const CLineInfo&, const Args& a) {
             return line.GetLengthByDis(a.station, a.station + a.length, a.offset) == 0.0;
         }},
        {"GetStationByDisLength", kStation | kOffset | kLength, true,
         [](const CLineInfo& line, const CLineInfo&, const Args& a) {
             return line.GetStationByDisLength(a.station, a.length, a.offset) == kNoStation;
         }},
    };
    return queries;
}

/// Each query that reads a station, an offset, a length, a skew or a point gives the result of a
/// miss for one that is no number, infinite or out of reach, and finds something without it.
TEST(ValuesOutOfReach, GiveTheResultOfAMiss) {
    const CLineInfo road = EveryKind();
    const CLineInfo straight = Route(kMapOrigin, 0.4, 1000000).Leg(3e6).Build();
    for (const CLineInfo* line : {&road, &straight}) {
        SCOPED_TRACE(line->GetQtyIp());
        const double station = line->m_dStaBp + 500000.0;
        const CLineInfo target = CrossingTarget(*line, station);
        // The ranges run from 200 m to 800 m past the BP, the skew is a unit vector (0.36 + 0.64 =
        // 1), and the point lies 5 m before the station and 10 m to the negative side.
        const Args ordinary{station,  3000.0,     500.0,
                            300000.0, {0.6, 0.8}, line->GetXyLineDis(station - 5000.0, -10000.0)};
        for (const Query& query : Queries()) {
            SCOPED_TRACE(query.name);
            if (line->GetQtyIp() != 0 || query.findsWithoutIp) {
                // Without this check a query that misses for some other reason would pass all the
                // cases below.
                EXPECT_FALSE(query.misses(*line, target, ordinary));
            }
            // The last two are finite, so a test for finiteness alone does not catch them: 1e300
            // overflows when squared, while -1e100 squares to 1e200 and stays finite. A length of
            // -1e100 also puts the start of a range after its end.
            for (const double value : {kNaN, kInf, -kInf, 1e300, -1e100}) {
                // Doubling visits the flags 1, 2, 4 and so on to 32 and stops at 64, so kPoint has
                // to stay the highest flag or later ones are not tried.
                for (unsigned slot = 1; slot <= kPoint; slot <<= 1) {
                    if ((query.slots & slot) == 0) continue;
                    // A fresh copy keeps the bad value of one slot out of the next, so a miss can
                    // be laid to a single argument.
                    Args args = ordinary;
                    switch (slot) {
                        case kStation:
                            args.station = value;
                            break;
                        case kOffset:
                            args.offset = value;
                            break;
                        case kBase:
                            args.base = value;
                            break;
                        case kLength:
                            args.length = value;
                            break;
                        case kSkew:
                            // One component is spoiled and x stays 0.6, so a query that checks x
                            // alone would be caught out.
                            args.skew.y = value;
                            break;
                        case kPoint:
                            args.point.x = value;
                            break;
                    }
                    // A finite skew is only long.
                    if (slot == kSkew && std::isfinite(value)) continue;
                    SCOPED_TRACE(testing::Message() << "slot " << slot << " value " << value);
                    EXPECT_TRUE(query.misses(*line, target, args));
                }
            }
        }
    }
}

/// A skew of any length counts by its direction alone.
TEST(ValuesOutOfReach, SkewsCountByTheirDirection) {
    const CLineInfo road = EveryKind();
    const CLineInfo straight = Route(kMapOrigin, 0.4, 1000000).Leg(3e6).Build();
    for (const CLineInfo* line : {&road, &straight}) {
        SCOPED_TRACE(line->GetQtyIp());
        const double station = line->m_dStaBp + 500000.0;
        const double bp = line->m_dStaBp;
        const CLineInfo target = CrossingTarget(*line, station);
        const CDPoint unit(0.6, 0.8);
        // Gathers the answers in a fixed order, and the index traced below is the position in this
        // list. The two extend queries run first because they fill `extended` and `matched`; their
        // return of 1 is checked so that the start values cannot pass for answers.
        const auto answers = [&](CDPoint skew) {
            CDPoint extended;
            double matched = 0.0;
            EXPECT_EQ(line->GetXyLineExtend(bp, bp + 1e6, 1000, 2000, station, extended, skew), 1);
            EXPECT_EQ(
                line->GetStationMatchByExtend(bp, bp + 1e6, 1000, 2000, station, matched, skew), 1);
            const CDPoint xy = line->GetXyLineDisByAng(station, 3000, skew, 100);
            const CDPoint angle = line->GetAngleByOffsetWidth(station, 3000, skew);
            const CDPoint carried = line->GetAngleByOffset(station, station + 9e5, skew);
            const CDPoint met = line->GetXyMatchLineDis(station, skew, &target, 500);
            return std::vector<double>{
                line->GetStationByScInLine(station, 3000, skew, 100),
                line->GetStationByScInLineOffsetLen(station, 3000, skew, 100),
                line->GetStationByOffsetWidth(station, 3000, skew),
                line->GetDisMatchAngByTargetLine(&target, station, skew, 0, 0),
                matched,
                extended.x,
                extended.y,
                xy.x,
                xy.y,
                angle.x,
                angle.y,
                carried.x,
                carried.y,
                met.x,
                met.y};
        };
        const std::vector<double> expected = answers(unit);
        // Two misses would agree with each other, so the first entry must be a real station before
        // the comparison means anything.
        ASSERT_NE(expected[0], kNoStation);
        // The squared lengths would be 1e600, 1e400 and 1e-600, which a double turns into
        // infinity, infinity and 0. A root of the sum of squares would thus lose the direction,
        // although the components themselves still fit.
        for (const double length : {1e300, 1e200, 1e-300}) {
            SCOPED_TRACE(length);
            const std::vector<double> found = answers(length * unit);
            for (std::size_t i = 0; i < expected.size(); ++i) {
                SCOPED_TRACE(i);
                // One tolerance serves both kinds of entry: a millionth of a mm for stations and
                // coordinates, about 1e-6 rad for the components of a direction.
                EXPECT_NEAR(found[i], expected[i], 1e-6);
            }
        }
    }
}

/// The properties of the element that holds a station that is no number are those of none.
TEST(ValuesOutOfReach, AStationThatIsNoNumberLiesOnNoElement) {
    const CLineInfo road = EveryKind();
    // Ordered comparisons with NaN are false, so a search that tests the station against element
    // ends may stop at the first element or run past the last; neither may supply a value here.
    EXPECT_EQ(road.GetRadius_LineInfo(kNaN), 0.0);
    EXPECT_EQ(road.GetDirectionRotate(kNaN), 0);
    EXPECT_EQ(road.GetCurveRate(kNaN), 0.0);
    EXPECT_EQ(road.GetTypeLine(kNaN), kTypeStraight);
    EXPECT_EQ(road.GetCantHeight(kNaN), 0.0);
    // The BP lies on an element whose radius is not 0, which shows that the 0 for NaN is not the
    // first element's answer.
    EXPECT_NE(road.GetRadius_LineInfo(road.m_dStaBp), 0.0);
}

}  // namespace
}  // namespace kavrel
