/*
 * Writes the profile report: a block for the BP, each inner VIP and the EP, with tables of
 * elevations between them. WriteJongDan has Tables plan the station ranges, checks their total
 * length, and then writes blocks and tables alternately, taking the ranges in the order in which
 * they were planned. The rows of blocks and tables share ElevationRow, whose label comes from
 * GetStringVIPInfo. That label also decides whether a block shows a full curve or a single row.
 */
#include <vector>

#include "kavrel/alignment/line_info.h"
#include "kavrel/alignment/profile/internal/owner.h"
#include "kavrel/alignment/profile/internal/vip_table.h"
#include "kavrel/alignment/report/internal/report_frame.h"
#include "kavrel/alignment/report/internal/vertical_report.h"
#include "kavrel/alignment/station_walk.h"
#include "kavrel/utility/number_text.h"
#include "kavrel/utility/units.h"

namespace kavrel {
namespace {

using namespace internal;

CString Header(const CLineInfo& line, bool notice) {
    return ReportHeading(kVerticalFrameWidth, "ZORVA 종단 선형 계산서"_kr, notice) +
           Formatted("사 업 명 : %s\r\n"_kr, line.m_strNameProject) +
           Formatted("선 형 명 : %s\r\n"_kr, line.m_strNameLineEach) +
           Formatted("VIP 수량 : %ld\r\n"_kr, line.m_nVIPsu - 1) +
           Formatted("단위체인 : %g (m)\r\n"_kr, MmToM(line.m_dUnitChain));
}

/// The heads of the columns before the ordinate.
CString ElevationHeads() {
    return Formatted("%s%9s%19s%12s", "구분"_kr, "측점"_kr, "계획고"_kr, "ELEV.");
}

/// Label, station, design elevation, elevation of the polygon, and the ordinate between the two.
CString ElevationRow(const CVLine& line, double station) {
    // The ordinate printed last is design minus polygon, so it is negative where the curve runs
    // below the polygon: 101500 against 102000 gives -0.5 m.
    const double design = line.GetElevationPlanEl(station);
    const double polygon = line.GetJongDanElevByVIP(station);
    const auto metres = [](double value) { return GetStringDouble(MmToM(value), 3); };
    return Formatted("%-6s%-20s%-13s%-13s%-13s", line.GetStringVIPInfo(station),
                     ReportStation(station), metres(design), metres(polygon),
                     metres(design - polygon));
}

/// A row of a VIP's block: the ends of its curve show their grade, the VIP the curve's length.
CString CurveRow(const CVLine& line, const Vip& vip, double station) {
    // The VIP row leaves the grade blank and the ends leave the length blank; the empty text is
    // still padded, so the columns keep their places.
    const bool isVip = line.GetStringVIPInfo(station) == "VIP";
    const CString grade = GetStringDouble(VipTable(line).GradeAfter(station) * 100.0, 4);
    const CString length = GetStringDouble(MmToM(vip.length), 4);
    return ElevationRow(line, station) +
           Formatted("%-12s%-12s", isVip ? CString() : grade, isVip ? length : CString());
}

// An end that falls exactly on the VIP's station gets the bare label instead of repeating the full
// row.
void AddCurveRows(CStringArray& report, const CVLine& line, const Vip& vip) {
    const auto endRow = [&](double station) {
        return station == vip.station ? Formatted("%-6s", "VIP") : CurveRow(line, vip, station);
    };
    report.Add(endRow(vip.Bvc()));
    report.Add(CurveRow(line, vip, vip.station));
    report.Add(endRow(vip.Evc()));
}

/// The tables in turn: a grade, then the curve of each inner VIP and the grade after it. Next to a
/// curve, a grade's table stops at the last chain station outside the curve.
std::vector<TableRange> Tables(const VipTable& vips, double chain) {
    // Four VIPs give five tables: grade, curve, grade, curve, grade. WriteJongDan relies on this
    // count and order.
    std::vector<TableRange> tables;
    double start = vips.First().station;
    for (long i = 1; i < vips.Count() - 1; ++i) {
        // With a chain of 20000 and a curve from 105000 to 145000, the grade before it stops at
        // 100000 and the one after it starts at 160000. If the next curve begins at 150000, that
        // grade's table runs backwards, from 160000 to 140000.
        tables.push_back({start, PreviousChainStation(vips[i].Bvc(), chain)});
        tables.push_back({vips[i].Bvc(), vips[i].Evc()});
        start = NextChainStation(vips[i].Evc(), chain);
    }
    tables.push_back({start, vips.Last().station});
    return tables;
}

}  // namespace

CString CVLine::GetStringVIPInfo(double dSta) const {
    const VipTable vips(*this);
    if (vips.Count() == 0) return {};
    // The order of the tests settles which label wins when stations coincide: EP before BP, and
    // VIP before BVC, so a VIP without a curve is not labelled as the start of one.
    if (IsSameStation(dSta, vips.Last().station)) return "EP";
    if (IsSameStation(dSta, vips.First().station)) return "BP";

    const long next = GetJongDanVIP(dSta);
    if (next < vips.Count()) {
        if (IsSameStation(dSta, vips[next].station)) return "VIP";
        if (IsSameStation(dSta, vips[next].Bvc())) return "BVC";
    }
    // The index must be at least 1 here. The VIP before next is compared too, so that a station
    // that IsSameStation accepts gets its label on whichever side of the VIP the lookup places it.
    if (IsSameStation(dSta, vips[next - 1].Evc())) return "EVC";
    return IsSameStation(dSta, vips[next - 1].station) ? "VIP" : "";
}

CString CVLine::GetStringVPoint(double dSta, double /*dUnused*/) const {
    const VipTable vips(*this);
    const auto hasCurve = [&](long i) { return i < vips.Count() && vips[i].length != 0.0; };
    const long next = GetJongDanVIP(dSta);
    // EVC is tested first, so where one curve ends at the start of the next this returns EVC,
    // while GetStringVIPInfo returns BVC. A VIP without a curve yields neither.
    if (hasCurve(next - 1) && IsSameStation(dSta, vips[next - 1].Evc())) return "EVC";
    return hasCurve(next) && IsSameStation(dSta, vips[next].Bvc()) ? "BVC" : "";
}

void CVLine::WriteJongDan(CStringArray* pArr, int bNotice) const {
    const CLineInfo& line = OwnerOf(*this);
    const VipTable vips(*this);
    if (!CanReport(line) || vips.Count() == 0) return;
    const double chain = line.m_dUnitChain;
    const std::vector<TableRange> tables = Tables(vips, chain);
    // Has to come before the first Add, so that a walk that is too long raises while the caller's
    // array is still untouched.
    CheckTables(tables, chain);

    auto table = tables.begin();
    const auto addNextTable = [&] {
        DataOutJongDanStationInfo(pArr, table->from, table->to, chain);
        // The iterator moves on with every table written: once before the loop and twice for each
        // inner VIP. A change to that pattern has to be made in Tables as well.
        ++table;
    };
    pArr->Add(Header(line, bNotice));
    DataOutJongDanVIPInfo(pArr, vips.First().station);
    addNextTable();
    for (long i = 1; i < vips.Count() - 1; ++i) {
        DataOutJongDanVIPInfo(pArr, vips[i].station);
        addNextTable();
        addNextTable();
    }
    DataOutJongDanVIPInfo(pArr, vips.Last().station);
    pArr->Add(ReportFooter(kVerticalFrameWidth));
}

void CVLine::DataOutJongDanStationInfo(CStringArray* pArr, double dSta1, double dSta2,
                                       double dChain) const {
    if (!(dChain >= kMinChain)) return;
    const StationWalk walk = StationWalk::Chain(dSta1, dSta2, dChain);

    // Only the first VIP after the first chain station gets a row between the chain rows.
    const VipTable vips(*this);
    const long next = GetJongDanVIP(NextChainStation(dSta1, dChain));
    const double vip = vips[next].station;

    pArr->Add(TableRuleLine());
    pArr->Add(ElevationHeads() + Formatted("%12s", "종거\r\n"_kr) + TableRuleLine());
    pArr->Add(ElevationRow(*this, dSta1));
    for (const double station : walk) {
        // Both comparisons are strict, so a VIP on a chain station gets no second row. With a
        // chain of 20000, a VIP at 130000 is written just before 140000.
        if (next < vips.Count() && station - dChain < vip && vip < station) {
            pArr->Add(ElevationRow(*this, vip));
        }
        pArr->Add(ElevationRow(*this, station));
    }
    pArr->Add(ElevationRow(*this, dSta2));
    pArr->Add(TableRuleLine());
}

void CVLine::DataOutJongDanVIPInfo(CStringArray* pArr, double dSta) const {
    const long number = GetJongDanVIP(dSta);
    const CString label = GetStringVIPInfo(dSta);
    const bool isVip = label == "VIP";

    pArr->Add(isVip ? Formatted("[%s %ld] STA. %s", label, number, ReportStation(dSta))
                    : Formatted("[%s] STA. %s", label, ReportStation(dSta)));
    pArr->Add(TableRuleLine());
    pArr->Add(ElevationHeads() +
              Formatted("%12s%12s%15s\r\n", "종거"_kr, "경사"_kr, "길이\r\n"_kr));
    pArr->Add(TableRuleLine());
    if (isVip) {
        // The number in the heading is also the index into the table. The BP holds index 0, so the
        // first inner VIP is number 1.
        AddCurveRows(*pArr, *this, VipTable(*this)[number]);
    } else {
        pArr->Add(ElevationRow(*this, dSta));
    }
    pArr->Add(TableRule());
}

}  // namespace kavrel
