#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "kavrel/lineset/line_info_app.h"
#include "kavrel/utility/plane/offsets.h"
#include "kavrel/utility/plane/orientation.h"

namespace kavrel {
namespace {

/// BP, the IPs and EP.
std::vector<CDPoint> PolygonOf(const CLineInfo& line) {
    std::vector<CDPoint> polygon{line.m_xyBp};
    for (long i = 0; i < std::min(line.GetQtyIp(), kMaxIps); ++i) {
        polygon.push_back(line.m_pIPRecord[i].m_xyIp);
    }
    polygon.push_back(line.m_xyEp);
    return polygon;
}

/// An egg turns through A² / 2 times this.
double EggTurnFactor(double radius, double radius2) {
    return std::fabs(1.0 / (radius2 * radius2) - 1.0 / (radius * radius));
}

/// Moves the second radius too, and keeps the angle, so that the egg still meets both legs.
void WidenEgg(CIPRecord& record, double outward) {
    const double before = EggTurnFactor(record.m_dR, record.m_dR2);
    const double after = EggTurnFactor(record.m_dR + outward, record.m_dR2 + outward);
    if (after > 0.0) record.m_dACpx *= std::sqrt(before / after);
    record.m_dR2 += outward;
}

/// Moves the curve away from its centre.
void WidenCurve(CIPRecord& record, double outward) {
    const double radius = record.m_dR;
    if (radius == 0.0 || outward == 0.0) return;
    const double sharpest = record.IsEgg() ? std::min(radius, record.m_dR2) : radius;
    if (sharpest + outward <= 0.0) {
        record.m_dR = record.m_dA1 = record.m_dA2 = record.m_dParabolaFactor = 0.0;
        return;
    }
    if (record.IsEgg()) WidenEgg(record, outward);

    // A clothoid's length A² / R grows as its parallel does, by 1 + outward / 2R.
    const double lengthening = 1.0 + outward / (2.0 * radius);
    for (double* a : {&record.m_dA1, &record.m_dA2}) {
        *a = std::sqrt((radius + outward) * lengthening * *a * *a / radius);
    }
    record.m_dR = radius + outward;
}

}  // namespace

CLineInfo* CLineInfoApp::GetLineByOffset(long k, double dOffset) const {
    auto line = std::make_unique<CLineInfo>(GetLine(k));
    const std::vector<CDPoint> polygon = PolygonOf(*line);

    CDPoint afterBp = polygon[1];
    CDPoint beforeEp = polygon[polygon.size() - 2];
    OffsetSegment(line->m_xyBp, afterBp, dOffset);
    OffsetSegment(beforeEp, line->m_xyEp, dOffset);
    for (std::size_t i = 1; i + 1 < polygon.size(); ++i) {
        const CDPoint previous = polygon[i - 1];
        const CDPoint next = polygon[i + 1];
        CIPRecord& record = line->m_pIPRecord[i - 1];
        record.m_xyIp = GetXyCenterOfFillet(polygon[i], previous, next, dOffset);
        WidenCurve(record, GetDirectionBy3Point(previous, polygon[i], next) * dOffset);
    }

    CString ignored;
    line->SetDataIpLineOne(ignored);
    return line.release();
}

}  // namespace kavrel
