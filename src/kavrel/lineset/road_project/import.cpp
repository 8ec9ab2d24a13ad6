/*
 * Turns the records that the Road Project dialog has read into an alignment of the set. ImportRP
 * runs the dialog, sorts out the cases with nothing to take, and only then picks a target for the
 * small writers, which convert metres to millimetres. Plan, profile and ground are written
 * independently, so a part without records leaves that of the target as it is.
 */
#include <algorithm>
#include <span>

#include "kavrel/alignment/owned_arrays.h"
#include "kavrel/lineset/internal/importing.h"
#include "kavrel/lineset/line_info_app.h"
#include "kavrel/lineset/road_project/import_dialog.h"
#include "kavrel/utility/units.h"

namespace kavrel {
namespace {

bool IsIp(const CRpIpData& point) {
    return point.m_strName.View().starts_with("IP");
}

/// Road Project's X is the northing.
CDPoint PlanPoint(const CRpIpData& point) {
    return MToMm(CDPoint(point.m_dY, point.m_dX));
}

// A clothoid parameter is the root of radius times length, hence itself a length, and scales like
// a radius: an A1 of 100 m becomes 100000.
void WriteIp(const CRpIpData& point, CIPRecord& record) {
    record.m_xyIp = PlanPoint(point);
    record.m_dR = MToMm(point.m_dR);
    record.m_dR2 = MToMm(point.m_dR2);
    record.m_dA1 = MToMm(point.m_dA1);
    record.m_dA2 = MToMm(point.m_dA2);
    record.m_dACpx = MToMm(point.m_dACpx);
}

void WritePlan(std::span<const CRpIpData> points, CLineInfo& line) {
    internal::BeginPlan(line, "Road Project Import Line", /*isRailway=*/false,
                        std::ranges::count_if(points, IsIp));
    // Moves on at IPs only, so BP and EP take up no record wherever they stand in the list.
    CIPRecord* record = line.m_pIPRecord;
    for (const CRpIpData& point : points) {
        if (point.m_strName == "BP") line.m_xyBp = PlanPoint(point);
        if (point.m_strName == "EP") line.m_xyEp = PlanPoint(point);
        if (IsIp(point)) WriteIp(point, *record++);
    }
    internal::FinishPlan(line);
}

void WriteProfile(std::span<const CRpVipData> vips, CLineInfo& line) {
    line.m_nVIPsu = std::ssize(vips);
    for (long i = 0; i < std::ssize(vips); ++i) {
        internal::SetVip(line, i, MToMm(vips[i].m_dStation), MToMm(vips[i].m_dElevation),
                         MToMm(vips[i].m_dLength));
    }
}

void WriteGround(std::span<const CRpEarthData> points, GroundPoints& ground) {
    DeleteAllObjects<CVEarthLine>(ground);
    for (const CRpEarthData& point : points) {
        AddNewObject<CVEarthLine>(ground, MToMm(point.m_dStation), MToMm(point.m_dElevation));
    }
}

}  // namespace

int CLineInfoApp::ImportRP() {
    CImportRoadProjectDlg dialog(nullptr);
    dialog.DoModal();
    // The import button leaves the dialog open, so how it is closed later doesn't matter; this
    // flag does.
    if (!dialog.m_bDone) return 0;
    // The log has told which file and line.
    if (dialog.m_bRefused) return 0;

    const auto& plan = dialog.m_listIp;
    const auto& profile = dialog.m_listVip;
    const auto& ground = dialog.m_listEarth;
    if (plan.empty() && profile.empty() && ground.empty()) return 1;
    // Has to come before the target is chosen, since choosing may append an alignment and a
    // refused import must change nothing.
    const CString excess =
        internal::DescribeExcess(std::ranges::count_if(plan, IsIp), std::ssize(profile));
    if (!excess.IsEmpty()) {
        internal::ShowProblems(excess);
        return 0;
    }

    CLineInfo& line = internal::ChooseImportTarget(*this);
    if (!plan.empty()) WritePlan(plan, line);
    if (!profile.empty()) WriteProfile(profile, line);
    if (!ground.empty()) WriteGround(ground, line.m_VEarthLine);
    return 1;
}

}  // namespace kavrel
