#include "host/sample.h"

#include <cmath>
#include <initializer_list>

// The tables here are in metres and per cent, as a designer writes them. Kavrel takes millimetres
// and fractions, with x to the east and y to the north.

namespace host {
namespace {

using namespace kavrel;

/// The south-west corner of the land.
constexpr CDPoint kCorner(205'000.0, 452'000.0);

/// Two hills, and a valley that runs south between them.
double GroundHeight(const CDPoint& place) {
    const auto [x, y] = place - kCorner;
    const auto bell = [](double distance, double width) {
        return std::exp(-std::pow(distance / width, 2.0));
    };
    const double hills = 16.0 * bell(std::hypot(x - 330.0, y - 600.0), 260.0) +
                         15.0 * bell(std::hypot(x - 1420.0, y - 470.0), 270.0);
    const double valley = 17.0 * bell(x - 690.0 - 40.0 * std::sin(y / 130.0), 75.0);
    return 57.0 + 0.008 * y + hills - valley + 0.8 * std::sin(x / 45.0 + y / 70.0);
}

CIPRecord& AddIp(CLineInfo& line, const CDPoint& place, double radius, double a1 = 0.0,
                 double a2 = 0.0) {
    CIPRecord& ip = line.m_pIPRecord[line.m_nQtyIp++];
    ip.m_xyIp = MToMm(place);
    ip.m_dR = MToMm(radius);
    ip.m_dA1 = MToMm(a1);
    ip.m_dA2 = MToMm(a2);
    return ip;
}

/// Stations exist from here on.
void BuildPlan(CLineInfo& line, const CString& name, const CDPoint& bp, const CDPoint& ep) {
    line.m_strNameProject = "가람골 우회 노선"_kr;
    line.SetNameLineEach(name);
    line.m_xyBp = MToMm(bp);
    line.m_xyEp = MToMm(ep);
    line.SetValidLineInuptData(TRUE);
    CString problems;
    line.SetDataIpLineOne(problems);
}

struct Vip {
    double station, elevation, curveLength;
};

void SetProfile(CLineInfo& line, std::initializer_list<Vip> vips) {
    line.m_nVIPsu = 0;
    for (const Vip& vip : vips) {
        double* row = line.m_dVIPData[line.m_nVIPsu++];
        row[0] = MToMm(vip.station);
        row[1] = MToMm(vip.elevation);
        row[2] = MToMm(vip.curveLength);
    }
}

void SurveyGround(CLineInfo& line) {
    const auto level = [&](double station) {
        const double height = GroundHeight(MmToM(line.GetXyLine(station)));
        AddNewObject<CVEarthLine>(line.m_VEarthLine, station, MToMm(Round(height, 2)));
    };
    const double ep = line.GetStationEpLine();
    for (const double station : StationWalk::Steps(0.0, ep, MToMm(10.0))) level(station);
    level(ep);
}

void AddSlopes(CLineInfo& line, double station, double left, double right) {
    AddNewObject<CSlop>(line.m_LSlop, MToMm(station), left / 100.0);
    AddNewObject<CSlop>(line.m_RSlop, MToMm(station), right / 100.0);
}

double KeyStation(const CLineInfo& line, long ip, LINE_POINT point) {
    return MmToM(line.GetStationLinePointByIp(ip, point));
}

/// The outer lane turns from the crown's -2 % until it lies in the plane of the inner one. From
/// there both turn together, and reach the full superelevation where the circle begins.
void SuperelevateRoad(CLineInfo& road) {
    AddSlopes(road, 0.0, -2.0, -2.0);
    AddSlopes(road, KeyStation(road, 0, LINE_BTC) - 20.0, -2.0, -2.0);
    AddSlopes(road, KeyStation(road, 0, LINE_BTC) + 30.0, 2.0, -2.0);
    AddSlopes(road, KeyStation(road, 0, LINE_BC), 6.0, -6.0);
    AddSlopes(road, KeyStation(road, 0, LINE_EC), 6.0, -6.0);
    AddSlopes(road, KeyStation(road, 0, LINE_ETC) - 30.0, 2.0, -2.0);
    AddSlopes(road, KeyStation(road, 0, LINE_ETC) + 20.0, -2.0, -2.0);

    AddSlopes(road, KeyStation(road, 1, LINE_BC) - 36.0, -2.0, -2.0);
    AddSlopes(road, KeyStation(road, 1, LINE_BC) + 18.0, -2.0, 2.0);
    AddSlopes(road, KeyStation(road, 1, LINE_EC), -2.0, 2.0);
    AddSlopes(road, KeyStation(road, 3, LINE_BC), -5.0, 5.0);
    AddSlopes(road, KeyStation(road, 3, LINE_EC), -5.0, 5.0);
    AddSlopes(road, KeyStation(road, 3, LINE_ETC) - 34.0, -2.0, 2.0);
    AddSlopes(road, KeyStation(road, 3, LINE_ETC) + 26.0, -2.0, -2.0);
    AddSlopes(road, MmToM(road.GetStationEpLine()), -2.0, -2.0);
}

void LayOutRoad(CLineInfo& road) {
    // A circle between clothoids. Then, end to end, a plain circle, an egg that tightens from its
    // radius to that of the next circle, and that circle with a clothoid back to the straight.
    AddIp(road, {205'376.6897, 452'522.8987}, 400.0, 180.0, 180.0);
    AddIp(road, {205'956.4075, 452'356.6674}, 1800.0);
    CIPRecord& egg = AddIp(road, {206'141.5836, 452'327.3383}, 1800.0);
    egg.m_dACpx = MToMm(300.0);
    egg.m_dR2 = MToMm(500.0);
    AddIp(road, {206'293.0802, 452'328.7066}, 500.0, 0.0, 200.0);
    BuildPlan(road, "도로"_kr, {205'060.0, 452'420.0}, {206'575.6240, 452'445.8410});

    const double ep = MmToM(road.GetStationEpLine());
    SetProfile(road, {{0.0, 64.0, 0.0},
                      {300.0, 73.0, 180.0},
                      {940.0, 60.2, 140.0},
                      {1340.0, 70.2, 160.0},
                      {ep, 70.2 - 0.005 * (ep - 1340.0), 0.0}});
    SuperelevateRoad(road);
    SurveyGround(road);
}

/// The track's cross slope is its cant over the gauge.
void CantRailway(CLineInfo& railway) {
    AddSlopes(railway, 0.0, 0.0, 0.0);
    for (long ip = 0; ip < railway.GetQtyIp(); ++ip) {
        for (const LINE_POINT point : {LINE_BTC, LINE_BC, LINE_EC, LINE_ETC}) {
            const double station = KeyStation(railway, ip, point);
            const double slope = Round(100.0 * railway.GetGiulCant(MToMm(station), 0.0), 2);
            AddSlopes(railway, station, 0.0 - slope, slope);  // never -0
        }
    }
    AddSlopes(railway, MmToM(railway.GetStationEpLine()), 0.0, 0.0);
}

void LayOutRailway(CLineInfo& railway) {
    railway.SetRailRoad(TRUE);
    for (CIPRecord* ip : {&AddIp(railway, {205'400.0, 452'215.0}, 1200.0),
                          &AddIp(railway, {206'150.0, 452'080.0}, 1400.0)}) {
        ip->m_dSpeed = 120'000.0;
        ip->m_dParabolaFactor = 1000.0;
    }
    BuildPlan(railway, "철도"_kr, {205'060.0, 452'180.0}, {206'575.0, 452'130.0});

    const double ep = MmToM(railway.GetStationEpLine());
    SetProfile(railway, {{0.0, 58.5, 0.0},
                         {340.0, 60.2, 100.0},
                         {1000.0, 56.9, 100.0},
                         {ep, 56.9 + 0.006 * (ep - 1000.0), 0.0}});
    CantRailway(railway);
    SurveyGround(railway);
}

}  // namespace

CLineInfoApp SampleSet() {
    CLineInfoApp set;
    LayOutRoad(set);  // a set is its own alignment 0
    CLineInfo railway;
    LayOutRailway(railway);
    set += railway;
    return set;
}

std::unique_ptr<CSketra> SampleSurvey() {
    constexpr double kSpacing = 25.0;
    auto survey = std::make_unique<CSketra>();
    for (int column = 0; column <= 66; ++column) {
        for (int row = 0; row <= 30; ++row) {
            const CDPoint stray(std::sin(7.0 * column * row), std::sin(3.0 * column + row * row));
            const CDPoint place = kCorner + (CDPoint(column, row) + stray / 4.0) * kSpacing;
            survey->Point3d(place.x, place.y, GroundHeight(place), kCurrentGroup, 1.0);
        }
    }
    return survey;
}

}  // namespace host
