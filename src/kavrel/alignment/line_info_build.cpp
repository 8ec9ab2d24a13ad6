#include <cmath>
#include <vector>

#include "kavrel/alignment/internal/bounds_tree.h"
#include "kavrel/alignment/line_info.h"
#include "kavrel/alignment/owned_arrays.h"

namespace kavrel {
namespace {

CLineSplit::LINESPLIT_TYPE KindOf(const CIPRecord& record) {
    if (record.IsRailway()) return CLineSplit::LINESPLIT_PARABOLA;
    return record.IsEgg() ? CLineSplit::LINESPLIT_COMPLEX : CLineSplit::LINESPLIT_NORMAL;
}

void TakeValues(CLineSplit& element, const CIPRecord& record) {
    element.m_xyIp = record.m_xyIp;
    element.m_dR = record.m_dR;
    element.m_dA1 = record.m_dA1;
    element.m_dA2 = record.m_dA2;
    element.m_dACpx = record.m_dACpx;
    element.m_dR2 = record.m_dR2;
    element.m_dParabolaFactor = record.m_dParabolaFactor;
    element.m_dSpeed = record.m_dSpeed;
    element.m_dCantMax = record.m_dCantMax;
}

/// A box that holds the centre line of all the element's pieces.
CDRect BoundsOf(const CLineSplit& element) {
    constexpr int kCurveSteps = 32;
    /// Covers rounding and the step in a railway curve, in mm.
    constexpr double kMargin = 1000.0;

    // It starts empty, and a point that is not a number leaves it as it is.
    CDRect box({HUGE_VAL, HUGE_VAL}, {-HUGE_VAL, -HUGE_VAL});
    const auto include = [&box](CDPoint p, double reach) {
        const CDPoint corner(reach, reach);
        box = internal::Enclosing(box, {p - corner, p + corner});
    };
    // No point of the curve is further from a sample than the length between two samples.
    const double step = element.m_dLenTotal / kCurveSteps;
    for (int i = 0; i <= kCurveSteps; ++i) {
        include(element.GetXyLine(i * step), std::fabs(step) + kMargin);
    }
    include(element.GetXyLine(element.GetSpan(CLineSplit::Piece::kExitStraight).end), kMargin);
    if (element.m_pPrev == nullptr) {
        include(element.m_xyPrev, kMargin);
        include(element.m_xyPrev + element.m_dLenStt * element.GetEntryTangent(), kMargin);
    }
    // The next BTC ends the straight, even where a misfit leaves it elsewhere.
    if (element.m_pNext != nullptr) include(element.m_pNext->m_xyBtc, kMargin);
    return box;
}

/// Appends a text unless the count fits its table.
bool CheckCount(const char* name, long count, long limit, CString& errors) {
    if (count >= 0 && count <= limit) return true;
    errors += Formatted("%s 개수(%ld)가 0 ~ %ld 범위를 벗어났습니다.\r\n"_kr, name, count, limit);
    return false;
}

}  // namespace

int CLineInfo::SetDataIpLineOne(CString& strErr) {
    if (!IsValidLineInuptData() || !CheckCount("IP", m_nQtyIp, kMaxIps, strErr) ||
        !CheckCount("VIP", m_nVIPsu, kMaxVips, strErr)) {
        return 0;
    }
    DeleteElements();
    if (m_nQtyIp == 0) {
        BuildStraight();
    } else {
        BuildCurves(strErr);
    }
    SetIpDataTotal(TRUE);
    SetDataDefaultVip();
    return 1;
}

void CLineInfo::DeleteElements() {
    DeleteAllObjects<CLineSplit>(m_arrLineSplit);
    m_startLengths.clear();
    m_bounds.clear();
}

/// Appends an element, linked to its owner and to the one before it.
CLineSplit& CLineInfo::AddElement(CLineSplit::LINESPLIT_TYPE type) {
    const int count = m_arrLineSplit.GetSize();
    if (type == CLineSplit::LINESPLIT_PARABOLA) {
        AddNewObject<CLineSplitParabola>(m_arrLineSplit);
    } else if (type == CLineSplit::LINESPLIT_COMPLEX) {
        AddNewObject<CLineSplitComplex>(m_arrLineSplit);
    } else {
        AddNewObject<CLineSplitNormal>(m_arrLineSplit);
    }
    CLineSplit& element = *m_arrLineSplit[count];
    element.m_pLineInfo = this;
    if (count > 0) {
        element.m_pPrev = m_arrLineSplit[count - 1];
        element.m_pPrev->m_pNext = &element;
    }
    return element;
}

void CLineInfo::BuildStraight() {
    CLineSplit& element = AddElement(CLineSplit::LINESPLIT_NORMAL);
    element.m_xyPrev = m_xyBp;
    element.m_xyIp = m_xyEp;
    const auto aim = [](CClothoid& clothoid, CDPoint direction) {
        clothoid.SetZzAngFir_Clothoid(direction.GetAngleRadian());
        clothoid.SetAngFir_Clothoid(direction.Unit());
    };
    aim(element.m_CldFir, m_xyEp - m_xyBp);
    aim(element.m_CldSec, m_xyBp - m_xyEp);
}

void CLineInfo::BuildCurves(CString& errors) {
    for (long i = 0; i < m_nQtyIp; ++i) {
        TakeValues(AddElement(KindOf(m_pIPRecord[i])), m_pIPRecord[i]);
    }
    m_arrLineSplit[0]->m_xyPrev = m_xyBp;
    m_arrLineSplit[m_nQtyIp - 1]->m_xyNext = m_xyEp;
    for (long i = 0; i < m_nQtyIp; ++i) m_arrLineSplit[i]->SetCalcAllAndNuBEA(i);
    std::vector<CDRect> boxes;
    for (CLineSplit* element : m_arrLineSplit) {
        element->SetOrderNGO(m_nQtyIp, errors, m_dStaBp);
        boxes.push_back(BoundsOf(*element));
    }
    m_bounds = internal::MakeBoundsTree(boxes);
    for (const CLineSplit* element : m_arrLineSplit) m_startLengths.push_back(element->m_dLenStt);
}

void CLineInfo::SetDataDefaultVip() {
    if (m_dVIPData[0][0] != m_dVIPData[1][0]) return;
    m_nVIPsu = 2;
    m_dVIPData[0][0] = m_dStaBp;
    m_dVIPData[1][0] = GetStationEpLine();
}

}  // namespace kavrel
