/*
 * Writes the superelevation report, which follows the slope rows of the left and right sides along
 * the alignment. Sections merges both sides by station into blocks, each followed by a table that
 * reaches to the next row or to the EP. WritePyungubae checks the tables' total length before it
 * adds anything, then writes each section's left row, right row and table in that order. Stations
 * are compared exactly throughout, which works because RoundedEnds supplies the BP and the EP to
 * both the planning and the writing.
 */
#include <algorithm>
#include <optional>
#include <vector>

#include "kavrel/alignment/line_info.h"
#include "kavrel/alignment/profile/internal/owner.h"
#include "kavrel/alignment/profile/internal/slope_side.h"
#include "kavrel/alignment/report/internal/report_frame.h"
#include "kavrel/alignment/report/internal/vertical_report.h"
#include "kavrel/alignment/station_walk.h"
#include "kavrel/utility/number_text.h"
#include "kavrel/utility/units.h"

namespace kavrel {
namespace {

using namespace internal;

/// The BP and EP stations rounded to a thousandth of a millimetre, so that they compare exactly
/// with the stations that were typed into the rows.
TableRange RoundedEnds(const CLineInfo& line) {
    const auto rounded = [](double station) {
        // The detour through text yields the same double as reading the typed decimal: 1234.56789
        // becomes "1234.568" and then the number nearest to it.
        return ParseDouble(Formatted("%.3lf", station).View());
    };
    return {rounded(line.m_dStaBp), rounded(line.GetStationEpLine())};
}

// The counts are printed less one and never below zero, so a side without rows shows 0 and not -1.
CString Header(const CLineInfo& line, bool notice) {
    return ReportHeading(kVerticalFrameWidth, "ZORVA 편경사 계산서"_kr, notice) +
           Formatted("사 업 명    : %s\r\n"_kr, line.m_strNameProject) +
           Formatted("선 형 명    : %s\r\n"_kr, line.m_strNameLineEach) +
           Formatted("IP 수량(좌) : %ld\r\n"_kr, std::max(line.GetLSlopsu() - 1, 0L)) +
           Formatted("IP 수량(우) : %ld\r\n"_kr, std::max(line.GetRSlopsu() - 1, 0L)) +
           Formatted("단위체인    : %g (m)\r\n"_kr, MmToM(line.m_dUnitChain));
}

CString Percent(const SlopeSide& side, double station) {
    return GetStringDouble(side.SlopeAt(station) * 100.0, 2);
}

CString RowName(const SlopeSide& side, double station) {
    return Formatted(side.IsRight() ? "IP%2ld(우측)"_kr : "IP%2ld(좌측)"_kr,
                     side.RowAt(station) + 1);
}

void AddBlockHead(CStringArray& report, const SlopeSide& side, double station) {
    report.Add(Formatted("[%s] STA. %s", RowName(side, station), ReportStation(station)));
    report.Add(TableRuleLine());
    report.Add(Formatted("%s%16s%23s", "구분"_kr, "측점"_kr, "경사율(%)\r\n"_kr) + TableRuleLine());
}

CString BlockRow(const SlopeSide& side, double station) {
    return Formatted("%-13s%-18s%-13s", RowName(side, station), ReportStation(station),
                     Percent(side, station));
}

/// The rows of one side that are still to be written.
class RowQueue {
public:
    // Copies the side, because Sections passes a temporary.
    RowQueue(const SlopeSide& side, double ep) : m_side(side), m_ep(ep) {}

    bool IsEmpty() const { return m_next == m_side.Count(); }
    /// The next row's station; the EP's once there is none.
    double Station() const { return IsEmpty() ? m_ep : m_side[m_next].m_dStation; }
    // Needs a row to be left; callers test IsEmpty first.
    double Take() { return m_side[m_next++].m_dStation; }

private:
    SlopeSide m_side;
    double m_ep;
    long m_next = 0;
};

/// The block of a left row, a right row or both, and the table after it.
struct Section {
    std::optional<double> left;
    std::optional<double> right;
    TableRange table;
    bool mayEnd = false;  ///< the table gets an EP row if it reaches the EP
};

/// Merges the rows of both sides in station order. Without any, one table covers the alignment.
std::vector<Section> Sections(const CLineInfo& line) {
    const TableRange ends = RoundedEnds(line);
    RowQueue left(SlopeSide(line, false), ends.to);
    RowQueue right(SlopeSide(line, true), ends.to);
    std::vector<Section> sections;
    double start = ends.from;
    // The body runs once even when neither side has rows, which produces the single table from BP
    // to EP.
    do {
        Section section;
        // Suppose left rows at 0 and 50, right rows at 50 and 80, and the EP at 100. The sections
        // are left 0, then both at 50, then right 80, with tables 0 to 50, 50 to 80 and 80 to 100.
        if (!left.IsEmpty() && (right.IsEmpty() || left.Station() <= right.Station())) {
            section.left = left.Take();
        }
        if (!right.IsEmpty() && (!section.left || *section.left == right.Station())) {
            section.right = right.Take();
        }
        // Only the opposite side is asked. Rows still waiting on the same side end the table at
        // their own station, and DataOutPyungubaeStationInfo compares that end with the EP before
        // it adds a row.
        section.mayEnd = section.left ? right.IsEmpty() : left.IsEmpty();
        section.table = {start, std::min(left.Station(), right.Station())};
        start = section.table.to;
        sections.push_back(section);
    } while (!left.IsEmpty() || !right.IsEmpty());
    return sections;
}

/// The stations of a table's rows. With endsAtEp the last of them is `to`.
std::vector<double> TableStations(double from, double to, double chain, bool endsAtEp) {
    const StationWalk ahead = StationWalk::ChainThrough(from, to, chain);
    // A table that runs backwards loses a row for each chain station that it passes.
    long count = ahead.GetSize() - StationWalk::ChainThrough(to, from, chain).GetSize();
    // This counts the row of `from` itself; a table of no length has none.
    if (from != to) ++count;
    // Stepping back and forth along the chain returns to `to` only if it is a chain station.
    // Otherwise the EP needs an extra row: 0 to 50000 with a chain of 20000 gives 0, 20000, 40000
    // and 50000.
    if (endsAtEp && NextChainStation(PreviousChainStation(to, chain), chain) != to) ++count;
    // Must come before resize, which would take a negative count for a huge size.
    if (count <= 0) return {};

    std::vector<double> stations{from};
    for (const double station : ahead) stations.push_back(station);
    // Cuts the rows that a backward table loses, or adds one placeholder for an EP off the chain,
    // which the next line overwrites.
    stations.resize(count);
    if (endsAtEp) stations.back() = to;
    return stations;
}

}  // namespace

void CVLine::WritePyungubae(CStringArray* pArr, int bNotice) const {
    const CLineInfo& line = OwnerOf(*this);
    if (!CanReport(line)) return;
    const std::vector<Section> sections = Sections(line);
    std::vector<TableRange> tables;
    for (const Section& section : sections) tables.push_back(section.table);
    CheckTables(tables, line.m_dUnitChain);

    pArr->Add(Header(line, bNotice));
    for (const Section& section : sections) {
        const bool both = section.left && section.right;
        // When both sides share a station, the left call writes the common head and the right call
        // the closing rule, so left has to go first.
        if (section.left) DataOutPyungubaeMemberLeftInfo(pArr, *section.left, both);
        if (section.right) DataOutPyungubaeMemberRightInfo(pArr, *section.right, both);
        DataOutPyungubaeStationInfo(pArr, section.table.from, section.table.to, line.m_dUnitChain,
                                    section.mayEnd);
    }
    pArr->Add(ReportFooter(kVerticalFrameWidth));
}

void CVLine::DataOutPyungubaeStationInfo(CStringArray* pArr, double dSta1, double dSta2,
                                         double dChain, int bLast) const {
    if (!(dChain >= kMinChain)) return;
    const TableRange ends = RoundedEnds(OwnerOf(*this));
    const std::vector<double> stations =
        TableStations(dSta1, dSta2, dChain, bLast && dSta2 == ends.to);

    pArr->Add(TableRuleLine());
    pArr->Add(Formatted("%s%16s%20s%14s", "구분"_kr, "측점"_kr, "좌측(%)"_kr, "우측(%)\r\n"_kr) +
              TableRuleLine());
    for (const double station : stations) {
        // EP is tested first, so it wins if both ends round to the same station.
        const char* label = station == ends.to ? "EP" : station == ends.from ? "BP" : "";
        pArr->Add(Formatted("%-13s%-18s%-13s%-13s", label, ReportStation(station),
                            Percent(SlopeSide(*this, false), station),
                            Percent(SlopeSide(*this, true), station)));
    }
    pArr->Add(TableRuleLine());
}

void CVLine::DataOutPyungubaeMemberLeftInfo(CStringArray* pArr, double dSta, int bBoth) const {
    const SlopeSide side(*this, false);
    AddBlockHead(*pArr, side, dSta);
    pArr->Add(BlockRow(side, dSta));
    if (!bBoth) pArr->Add(TableRuleLine());
}

void CVLine::DataOutPyungubaeMemberRightInfo(CStringArray* pArr, double dSta, int bBoth) const {
    const SlopeSide side(*this, true);
    if (!bBoth) AddBlockHead(*pArr, side, dSta);
    pArr->Add(BlockRow(side, dSta));
    pArr->Add(TableRuleLine());
}

}  // namespace kavrel
