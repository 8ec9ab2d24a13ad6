/*
 * Puts alignments and terrains through their queries, reports and drawings, and drops the answers
 * of the queries. A set is built first; then the chosen alignments are queried, each beside a
 * parallel of itself, and drawn. CountRows tells Output::Of how many rows the data holds. A
 * terrain is drawn into one shared drawing, whose shapes are counted at the end.
 */
#include "fuzz/support/tours.h"

#include <memory>

#include "kavrel/utility/units.h"

#include "fuzz/support/harness.h"

namespace kavrel::fuzz {
namespace {

constexpr double kLane = 3500.0;
// Of length 1, since 0.36 + 0.64 = 1, and along neither axis.
constexpr CDPoint kSkew{0.6, 0.8};

void QueryAt(const CLineInfo& line, const CLineInfo& parallel, double station) {
    const CDPoint xy = line.GetXyzLineByPyungubae(station, kLane);
    double found = 0.0;
    CDPoint crossing;
    line.GetStationMatchVerticalByXy(xy, found);
    line.GetStationMatchByXyAndAngle(xy, kSkew, found, -kLane);
    line.GetStationByDisLength(station, line.GetLengthByDis(station, 0.0, kLane), kLane);
    line.GetStationByScInLine(station, kLane, kSkew, 0.0);
    line.GetStationBySegment(station, 10 * kLane, kLane);
    line.GetDisMatchAngByTargetLine(&parallel, station, kSkew, 0.0, 0.0);
    line.GetCantHeight(station);
    line.GetElevationErathOnStation(station, found);
    line.GetXyMatchByJongDanXyAndAngle({station, line.GetElevationPlanEl(station)}, kSkew, crossing,
                                       0.0);
}

void Query(const CLineInfo& line, const CLineInfo& parallel) {
    line.GetStringCheckPlaneMsg();
    // The first and the last IP. With one IP both are 0 and the queries run twice; with none the
    // second index is -1.
    for (const long ip : {0L, line.GetQtyIp() - 1}) {
        for (const LINE_POINT key : {LINE_BTC, LINE_BC, LINE_ETC}) {
            // One kLane, 3500 mm, is added so that the station lies past the key point and not on
            // it.
            QueryAt(line, parallel, line.GetStationLinePointByIp(ip, key) + kLane);
        }
    }
}

void ReportAndDraw(const CLineInfo& line) {
    const double bp = line.m_dStaBp;
    const double ep = line.GetStationEpLine();
    double nearBp = bp + 10 * kLane;
    const std::function<void(Output&)> calls[] = {
        [&](Output& out) { line.WriteLinePlane(&out.report, TRUE); },
        [&](Output& out) { line.WriteJongDan(&out.report, TRUE); },
        [&](Output& out) { line.WritePyungubae(&out.report, TRUE); },
        [&](Output& out) { line.DrawLineOne(&out.drawing, 0.0, 1, 0.0, TRUE, TRUE, TRUE); },
        [&](Output& out) { line.DrawHoriAlign(&out.drawing, 0.0, 0.0, kLane, 5000.0); },
        [&](Output& out) { line.DrawCoordinate(&out.drawing, line.m_dGridCoord); },
        [&](Output& out) { line.DrawPlane(&out.drawing, kLane, 1, nullptr, &nearBp); },
        [&](Output& out) { line.DrawJongDan(&out.drawing, 0.0, 0.0); },
        [&](Output& out) { line.DrawJongEarthLine(&out.drawing, 0.0); },
        [&](Output& out) { line.DrawPyungubaeDefault(&out.drawing, TRUE, 1e5); },
        [&](Output& out) { line.DrawPyungubaeLineInfoDim(&out.drawing, bp, ep, 1e5, 0, TRUE, 0); },
    };
    // Each entry has an Output::Of of its own, with the rows of this alignment alone; the drawing
    // of the whole set is given the sum over its alignments.
    for (const auto& call : calls) Output::Of(CountRows(line), call);
}

void Tour(const CLineInfoApp& set, long k) {
    // The parallel is a new alignment that belongs to the caller, so it is deleted here when the
    // tour of k ends.
    const std::unique_ptr<CLineInfo> parallel(set.GetLineByOffset(k, kLane));
    Query(*set.GetLine(k), *parallel);
    ReportAndDraw(*set.GetLine(k));
}

}  // namespace

std::size_t CountRows(const CLineInfo& line) {
    // The VIP count is a plain field, so it is held between 0 and kMaxVips: a count of -5 adds no
    // rows instead of taking some away.
    return line.m_arrLineSplit.GetSize() + std::clamp(line.m_nVIPsu, 0L, kMaxVips) +
           line.GetLSlopsu() + line.GetRSlopsu() + line.GetVEarthLinesu();
}

std::size_t CountRows(const CLineInfoApp& set) {
    std::size_t rows = 0;
    for (long k = 0; k < set.GetLinesu(); ++k) rows += CountRows(*set.GetLine(k));
    return rows;
}

void Tour(CLineInfoApp& set) {
    CString problems;
    // Has to come before the tours, which read what it builds.
    set.SetDataIp(problems);
    Tour(set, 0);
    // In a set of one the last alignment is the first, which has had its tour.
    if (set.GetLinesu() > 1) Tour(set, set.GetLinesu() - 1);
    Output::Of(CountRows(set), [&](Output& out) { set.DrawCoordinateMulti(&out.drawing, 1e6, 1); });
}

void Tour(CMapManage& terrain) {
    const SimCom& tin = *terrain.m_pSimCom;
    // The TIN keeps its bounds in metres, while the sections take their ends in millimetres.
    const CDPoint from = MToMm(CDPoint(tin.GetMinX(), tin.GetMinY()));
    const CDPoint to = MToMm(CDPoint(tin.GetMaxX(), tin.GetMaxY()));
    constexpr long kSteps = 6;
    // Six steps have seven points, counting both ends. The three section calls share this array.
    CVector section[kSteps + 1];
    CSketra drawing;
    terrain.GetElevationOnPoint(&drawing, CVector((from + to) / 2.0));
    terrain.IntpSectionForTri(from, to, kSteps, section);
    terrain.IntpSectionForTriExt(from, to, kSteps, section, &drawing);
    terrain.IntpSectionForGrid(from, to, kSteps, section);

    std::vector<CVector> a, b, c;
    terrain.GetTriFace(a, b, c);
    terrain.DrawMapPoint(&drawing);
    terrain.DrawMapTriangleFace(&drawing);
    terrain.DrawMapFace(&drawing);
    terrain.DrawMapGrid(&drawing);
    CountShapes(drawing);
}

}  // namespace kavrel::fuzz
