/*
 * Imports a document from a file the user picks into one alignment of the set. ImportVK loads the
 * whole document, then checks its counts, and chooses the alignment to overwrite after that, so a
 * cancel, a failed load or a misfit leaves the set as it was. The Write functions convert
 * kilometres and metres to millimetres and fill plan, profile, ground and slopes in turn.
 */
#include "kavrel/alignment/owned_arrays.h"
#include "kavrel/lineset/internal/importing.h"
#include "kavrel/lineset/line_info_app.h"
#include "kavrel/lineset/vk/document.h"
#include "kavrel/platform/ui/prompts.h"
#include "kavrel/utility/units.h"

namespace kavrel {
namespace {

using StationRows = CTypedPtrArray<CObArray, CVkStationData*>;

/// The BP and the EP.
constexpr long kEndPoints = 2;

// 1.25 km becomes 1250000 mm.
constexpr double KmToMm(double kilometres) {
    return kilometres * 1'000'000.0;
}

// Easting stays first, as in the document; CRpIpData has northing first.
CDPoint PlanPoint(const CVkIpData& point) {
    return MToMm(CDPoint(point.m_dX, point.m_dY));
}

/// Why no alignment can hold the document; empty when one can.
CString DescribeMisfit(const CVkDocument& document) {
    const long points = document.m_arrPoint.GetSize();
    if (points < kEndPoints) {
        return Formatted(
            "평면 선형의 점 개수(%ld)가 최소 개수(%ld)보다 적어 불러올 수 없습니다.\r\n"_kr, points,
            kEndPoints);
    }
    // The BP and the EP are no IPs, so 5 points count as 3.
    return internal::DescribeExcess(points - kEndPoints, document.m_arrVip.GetSize());
}

void WriteIp(const CVkIpData& point, CIPRecord& record) {
    record.m_xyIp = PlanPoint(point);
    record.m_dR = MToMm(point.m_dR);
    record.m_dA1 = MToMm(point.m_dA1);
    record.m_dA2 = MToMm(point.m_dA2);
    record.m_dR2 = MToMm(point.m_dR2);
    record.m_dACpx = MToMm(point.m_dACpx);
    // A record holds these two times 1000 as well.
    record.m_dParabolaFactor = MToMm(point.m_dParabolaFactor);
    // A design speed of 80 km/h becomes 80000.
    record.m_dSpeed = MToMm(point.m_dSpeed);
}

void WritePlan(const CVkDocument& document, CLineInfo& line) {
    const auto& points = document.m_arrPoint;
    const long ipCount = points.GetSize() - kEndPoints;
    const bool isRailway = document.m_nType == CVkDocument::kRailway;
    internal::BeginPlan(line, document.m_strName, isRailway, ipCount);
    line.m_xyBp = PlanPoint(*points[0]);
    // With 5 points, points[1] to points[3] fill records 0 to 2 and points[4] is the EP. The
    // indexing relies on DescribeMisfit having refused fewer than two points.
    for (long i = 0; i < ipCount; ++i) WriteIp(*points[i + 1], line.m_pIPRecord[i]);
    line.m_xyEp = PlanPoint(*points[ipCount + 1]);
    internal::FinishPlan(line);
}

void WriteProfile(const StationRows& vips, CLineInfo& line) {
    line.m_nVIPsu = vips.GetSize();
    for (long i = 0; i < vips.GetSize(); ++i) {
        const CVkStationData& vip = *vips[i];
        // The curve length is in kilometres like the station, but the elevation is in metres: 1.5,
        // 42 and 0.2 become 1500000, 42000 and 200000.
        internal::SetVip(line, i, KmToMm(vip.m_d1), MToMm(vip.m_d2), KmToMm(vip.m_d3));
    }
}

void WriteGround(const StationRows& points, GroundPoints& ground) {
    DeleteAllObjects<CVEarthLine>(ground);
    for (const CVkStationData* point : points) {
        AddNewObject<CVEarthLine>(ground, KmToMm(point->m_d1), MToMm(point->m_d2));
    }
}

/// A row between two others of the same slope says nothing, and is left out.
void WriteSlopes(const StationRows& rows, double CVkStationData::*station,
                 double CVkStationData::*slope, SlopeRows& side) {
    DeleteAllObjects<CSlop>(side);
    for (long i = 0; i < rows.GetSize(); ++i) {
        const double value = rows[i]->*slope;
        const bool isInner = i > 0 && i < rows.GetSize() - 1;
        // Looks at the rows of the document, not at those kept, so a run of one slope keeps both
        // its ends: of 0.02, 0.02, 0.02, 0.03 just the second goes.
        if (isInner && rows[i - 1]->*slope == value && rows[i + 1]->*slope == value) continue;
        AddNewObject<CSlop>(side, KmToMm(rows[i]->*station), value);
    }
}

/// False when the user cancels, or the file can't be opened.
bool AskForDocument(CVkDocument& document) {
    CFileDialog dialog(TRUE, "", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       "VK2005 파일 (*.vkd)|*.vkd|모든파일 (*.*)|*.*||"_kr, nullptr);
    if (dialog.DoModal() != IDOK) return false;
    CFile file;
    if (!file.Open(dialog.GetPathName(), CFile::modeRead)) {
        internal::ShowProblems("파일을 읽을 수 없습니다 !"_kr);
        return false;
    }
    CArchive ar(&file, CArchive::load);
    // A CArchiveException from here passes through ImportVK to its caller.
    document.Serialize(ar);
    return true;
}

}  // namespace

int CLineInfoApp::ImportVK() {
    CVkDocument document;
    if (!AskForDocument(document)) return 0;
    if (const CString misfit = DescribeMisfit(document); !misfit.IsEmpty()) {
        internal::ShowProblems(misfit);
        return 0;
    }
    CLineInfo& line = internal::ChooseImportTarget(*this);
    WritePlan(document, line);
    WriteProfile(document.m_arrVip, line);
    WriteGround(document.m_arrGround, line.m_VEarthLine);
    // The two sides have separate stations in a row, so member pointers pick the side and each is
    // thinned by itself.
    WriteSlopes(document.m_arrSlope, &CVkStationData::m_d0, &CVkStationData::m_d2, line.m_LSlop);
    WriteSlopes(document.m_arrSlope, &CVkStationData::m_d1, &CVkStationData::m_d3, line.m_RSlop);
    return 1;
}

}  // namespace kavrel
