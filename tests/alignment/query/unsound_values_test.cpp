#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "kavrel/alignment/line_info.h"

#include "support/alignments.h"

namespace kavrel {
namespace {

using namespace test;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

/// Curves of every kind that fit, with the IP whose values are changed in the middle.
CLineInfo Road() {
    return WithStraights({Egg(1, 800000, 400000, 300000), Ordinary(0.4, 500000, 200000, 200000),
                          Ordinary(-0.5, 600000, 0, 150000)},
                         300000, Route(kMapOrigin, 0.3, 1e6));
}

CLineInfo EggRoad() {
    return WithStraights({Ordinary(0.4, 500000, 200000, 200000), Egg(1, 800000, 400000, 300000),
                          Egg(-1, 400000, 800000, 300000)},
                         300000, Route(kMapOrigin, 0.3, 1e6));
}

CLineInfo Railroad() {
    return WithStraights({Railway(0.4, 600000), Railway(-0.5, 800000), Railway(0.3, 700000)},
                         300000, Route(kMapOrigin, -0.2, 1e6));
}

CLineInfo Straight() {
    return Route(kMapOrigin, 0.3, 1e6).Leg(2e6).Build();
}

std::string Value(double value) {
    return ToUtf8(std::fabs(value) < 1e15 ? Formatted("%f", value) : Formatted("%g", value));
}

/// A value of the input, the texts that name it and whether 1e300 there makes a line of none.
struct Field {
    const char* name;
    std::function<CLineInfo()> line;
    std::function<void(CLineInfo&, double)> set;
    bool overflows;
};

/// What the build and the plan check must say of a value of IP 2.
std::pair<std::string, std::string> IpTexts(const CLineInfo& line, const std::string& name,
                                            double value) {
    const CDPoint ip = line.m_pIPRecord[1].m_xyIp;
    const std::string at = "IP(" + Value(ip.x) + "," + Value(ip.y) + ")";
    const std::string of = name + "(" + Value(value) + ")이 맞지 않습니다.";
    return {at + "의\n" + of + "\r\n", "IP2 " + of};
}

TEST(UnsoundValues, EveryValueThatIsNoNumberOrOverflowsIsNamedInBothTexts) {
    const auto record = [](double CIPRecord::*member) {
        return [member](CLineInfo& line, double value) { line.m_pIPRecord[1].*member = value; };
    };
    // Without a cap the cant follows the speed and the C factor.
    const auto uncapped = [](auto set) {
        return [set](CLineInfo& line, double value) {
            line.m_pIPRecord[1].m_dCantMax = 0.0;
            set(line, value);
        };
    };
    const Field ipFields[] = {
        {"R", Road, record(&CIPRecord::m_dR), true},
        {"A1", Road, record(&CIPRecord::m_dA1), true},
        {"A2", Road, record(&CIPRecord::m_dA2), true},
        {"R", EggRoad, record(&CIPRecord::m_dR), true},
        {"R2", EggRoad, record(&CIPRecord::m_dR2), false},
        {"A", EggRoad, record(&CIPRecord::m_dACpx), true},
        {"R2", Road, record(&CIPRecord::m_dR2), false},
        {"A", Road, record(&CIPRecord::m_dACpx), false},
        {"R", Railroad, record(&CIPRecord::m_dR), true},
        {"계수", Railroad, record(&CIPRecord::m_dParabolaFactor), true},
        {"계수", Road, record(&CIPRecord::m_dParabolaFactor), false},
        {"설계속도", Railroad, uncapped(record(&CIPRecord::m_dSpeed)), true},
        {"최대캔트", Railroad, record(&CIPRecord::m_dCantMax), false},
        {"C Factor", Railroad,
         uncapped([](CLineInfo& line, double value) { line.m_dFactorCant = value; }), true},
        {"캔트 한계반경", Railroad,
         [](CLineInfo& line, double value) { line.m_dCantRadiusLimit = value; }, false},
        {"캔트 감소량", Railroad, [](CLineInfo& line, double value) { line.m_dCantReduce = value; },
         false},
    };
    for (const auto& [name, make, set, overflows] : ipFields) {
        for (const double value : {kNaN, kInf, -kInf, 1e300}) {
            if (value == 1e300 && !overflows) continue;
            SCOPED_TRACE(testing::Message() << name << " " << value);
            CLineInfo line = make();
            set(line, value);
            CString errors;
            EXPECT_EQ(line.SetDataIpLineOne(errors), 0);
            // A setting of the alignment (a name with a blank) that is no number is one, whichever
            // curve it shapes.
            const bool setting =
                std::string(name).find(' ') != std::string::npos && !std::isfinite(value);
            const auto [build, check] =
                setting
                    ? std::pair{std::string(name) + "(" + Value(value) + ")이 맞지 않습니다.\r\n",
                                std::string(name) + "(" + Value(value) + ")이 맞지 않습니다."}
                    : IpTexts(line, name, value);
            EXPECT_EQ(ToUtf8(errors), build);
            EXPECT_EQ(ToUtf8(line.GetStringCheckPlaneMsg()), check);
        }
    }
}

TEST(UnsoundValues, EveryPointAndTheBpStationAreNamedInBothTexts) {
    using Setter = std::function<void(CLineInfo&, double)>;
    const struct {
        const char* who;
        Setter set;
    } points[] = {
        {"BP", [](CLineInfo& line, double v) { line.m_xyBp.x = v; }},
        {"BP", [](CLineInfo& line, double v) { line.m_xyBp.y = v; }},
        {"EP", [](CLineInfo& line, double v) { line.m_xyEp.x = v; }},
        {"EP", [](CLineInfo& line, double v) { line.m_xyEp.y = v; }},
        {"IP", [](CLineInfo& line, double v) { line.m_pIPRecord[1].m_xyIp.x = v; }},
        {"IP", [](CLineInfo& line, double v) { line.m_pIPRecord[1].m_xyIp.y = v; }},
        {"Station", [](CLineInfo& line, double v) { line.m_dStaBp = v; }},
    };
    for (const auto& make : {Road, EggRoad, Railroad, Straight}) {
        for (const auto& [who, set] : points) {
            if (make == Straight && std::string(who) == "IP") continue;
            for (const double value : {kNaN, kInf, -kInf, 1e300, -1e300}) {
                SCOPED_TRACE(testing::Message() << who << " " << value);
                CLineInfo line = make();
                set(line, value);
                CString errors;
                EXPECT_EQ(line.SetDataIpLineOne(errors), 0);
                const CDPoint xy = std::string(who) == "BP"   ? line.m_xyBp
                                   : std::string(who) == "EP" ? line.m_xyEp
                                                              : line.m_pIPRecord[1].m_xyIp;
                const std::string point = "(" + Value(xy.x) + "," + Value(xy.y) + ")";
                const std::string text = std::string(who) == "Station"
                                             ? "BP Station(" + Value(value) + ")"
                                         : std::string(who) == "IP" ? "IP" + point
                                                                    : who + point;
                EXPECT_EQ(ToUtf8(errors), text + "이 맞지 않습니다.\r\n");
                const std::string checked = std::string(who) == "IP" ? "IP2" + point : text;
                EXPECT_EQ(ToUtf8(line.GetStringCheckPlaneMsg()), checked + "이 맞지 않습니다.");
            }
        }
    }
}

TEST(UnsoundValues, ACurveOrALineWithoutADirectionIsNamedInBothTexts) {
    const Curve curve = Ordinary(0.5, 300000);
    const Curve corner = Ordinary(-0.4, 0);
    const struct {
        const char* what;
        CLineInfo line;
        const char* who;  // "EP", or the IP's number
    } cases[] = {
        {"IP on the BP", Route(kMapOrigin, 0.3).At(curve).Leg(1e6).Build(), "1"},
        {"IP on the EP", Route(kMapOrigin, 0.3).Leg(1e6).At(curve).Build(), "1"},
        {"curve on the corner before it",
         Route(kMapOrigin, 0.3).Leg(1e6).At(corner).At(curve).Leg(1e6).Build(), "2"},
        {"corner on the curve before it",
         Route(kMapOrigin, 0.3).Leg(1e6).At(curve).At(corner).Leg(1e6).Build(), "1"},
        // Near the map's origin a leg can be shorter than its squared length can hold.
        {"a leg shorter than rounding", Route({}, 0.3).Leg(1e-160).At(curve).Leg(1e6).Build(), "1"},
        {"EP on the BP", Route(kMapOrigin, 0.3).Build(), "EP"},
        {"EP and a corner on the BP", Route(kMapOrigin, 0.3).At(corner).Build(), "EP"},
    };
    for (const auto& [what, built, who] : cases) {
        SCOPED_TRACE(what);
        CLineInfo line = built;
        CString errors;
        EXPECT_EQ(line.SetDataIpLineOne(errors), 0);
        const bool isEp = std::string(who) == "EP";
        const CDPoint xy = isEp ? line.m_xyEp : line.m_pIPRecord[std::stoi(who) - 1].m_xyIp;
        const std::string point = "(" + Value(xy.x) + "," + Value(xy.y) + ")이 맞지 않습니다.";
        EXPECT_EQ(ToUtf8(errors), (isEp ? "EP" : "IP") + point + "\r\n");
        EXPECT_EQ(ToUtf8(line.GetStringCheckPlaneMsg()),
                  (isEp ? "EP" : "IP" + std::string(who)) + point);
    }
}

TEST(UnsoundValues, SoundAlignmentsAndLargeValuesThatStillMakeALineSayNothing) {
    const auto silent = [](CLineInfo line) {
        CString errors;
        EXPECT_EQ(line.SetDataIpLineOne(errors), 1);
        EXPECT_EQ(errors, "");
        EXPECT_EQ(line.GetStringCheckPlaneMsg(), "");
    };
    silent(Road());
    silent(Railroad());
    silent(Straight());
    silent(EveryKind());
    // A speed that the maximum cant caps, and a line far out on the map.
    CLineInfo fast = Railroad();
    fast.m_pIPRecord[1].m_dSpeed = 1e300;
    silent(fast);
    silent(WithStraights({Ordinary(0.4, 5e6, 2e6, 2e6), Egg(1, 8e6, 4e6, 3e6)}, 3e6,
                         Route({9e11, -9e11}, 0.3, 9e11)));
    // Corners a thousandth of a mm apart, and one a hair from the BP at the map's origin.
    silent(Route(kMapOrigin, 0.3)
               .Leg(1e6)
               .At(Ordinary(0.5, 0))
               .Leg(1e-3)
               .At(Ordinary(-0.4, 0))
               .Leg(1e6)
               .Build());
    silent(Route({}, 0.3).Leg(1e-150).At(Ordinary(0.5, 0)).Leg(1e6).Build());
    // A curve of tangents shorter than the thousandth of a mm before it, where the coordinates
    // hold that thousandth to many digits.
    silent(Route({}, 0.3).Leg(1e-3).At(Ordinary(1e-12, 300000)).Leg(1e6).Build());
    // A corner has nothing to turn where a leg beside it has no length: an arc's closing IP.
    silent(Route(kMapOrigin, 0.3).At(Ordinary(0.5, 0)).Leg(1e6).At(Ordinary(-0.4, 0)).Build());
    // A curve a hair from the BP has a direction; its tangent overlaps the BP, which is said.
    CLineInfo nearBp = Route({}, 0.3).Leg(1e-150).At(Ordinary(0.5, 300000)).Leg(1e6).Build();
    CString errors;
    EXPECT_EQ(nearBp.SetDataIpLineOne(errors), 1);
    EXPECT_THAT(ToUtf8(nearBp.GetStringCheckPlaneMsg()), testing::StartsWith("BP 와 IP1"));
}

}  // namespace
}  // namespace kavrel
