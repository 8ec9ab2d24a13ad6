#include <cmath>
#include <vector>

#include "kavrel/alignment/internal/bounds_tree.h"
#include "kavrel/alignment/internal/piece_fan.h"
#include "kavrel/alignment/internal/unsound_values.h"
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

/// Covers rounding and the step in a railway curve, in mm.
constexpr double kMargin = 1000.0;

/// An empty box, which a point that is not a number leaves as it is.
constexpr CDRect kNoBox({HUGE_VAL, HUGE_VAL}, {-HUGE_VAL, -HUGE_VAL});

/// A box that holds the centre line of all the element's pieces.
CDRect BoundsOf(const CLineSplit& element) {
    constexpr int kCurveSteps = 32;

    CDRect box = kNoBox;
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

/// How far the points of an element jump where its pieces meet, in mm: a railway curve's parabolas
/// end a little beside PC and CP, and the transitions of a curve that doesn't fit its corner
/// overlap. Infinite where that is not a number.
double StepsOf(const CLineSplit& element) {
    /// How far either side of PC and CP the points are compared with the joint, in mm.
    constexpr double kPast = 2e-5;
    double steps = 0.0;
    for (const double at : {element.m_dL1, element.m_dL1 + element.m_dLc}) {
        const CDPoint joint = element.GetXyLine(at);
        for (const double side : {-1.0, 1.0}) {
            steps += (element.GetXyLine(at + side * kPast) - joint).GetLength() + kPast;
        }
    }
    return steps >= 0.0 ? steps : HUGE_VAL;
}

/// A box that holds the centre line of one piece, with the next BTC for the exit straight; empty
/// for a piece that has no feet. No point of a piece is further from the nearest of its samples
/// than half a step and its element's steps.
CDRect BoundsOf(const CLineSplit& element, CLineSplit::Piece piece, double steps) {
    using enum CLineSplit::Piece;
    constexpr int kPieceSteps = 8;
    CDRect box = kNoBox;
    const auto include = [&box](CDPoint p, double reach) {
        const CDPoint corner(reach, reach);
        box = internal::Enclosing(box, {p - corner, p + corner});
    };
    if (piece == kEntryStraight) {
        if (element.m_pPrev != nullptr) return box;
        include(element.m_xyPrev, kMargin);
        include(element.m_xyPrev + element.m_dLenStt * element.GetEntryTangent(), kMargin);
        return box;
    }
    if (piece == kCircle && element.IsTypeComplexLine_Split()) return box;
    const auto [begin, end] = element.GetSpan(piece);
    const double step = (end - begin) / kPieceSteps;
    for (int i = 0; i <= kPieceSteps; ++i) {
        include(element.GetXyLine(i == kPieceSteps ? end : begin + i * step),
                std::fabs(step) + steps + kMargin);
    }
    if (piece == kExitStraight && element.m_pNext != nullptr) {
        include(element.m_pNext->m_xyBtc, kMargin);
    }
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
    CString texts;
    if (m_nQtyIp == 0) {
        BuildStraight();
    } else {
        BuildCurves(texts);
    }
    SetIpDataTotal(TRUE);
    SetDataDefaultVip();
    // Where a value is unsound, the texts of the steps and overlaps are no measure of the line.
    const auto unsound = internal::FindUnsoundValues(*this);
    if (unsound.empty()) {
        strErr += texts;
        return 1;
    }
    for (const auto& value : unsound) strErr += internal::BuildText(value);
    return 0;
}

void CLineInfo::DeleteElements() {
    DeleteAllObjects<CLineSplit>(m_arrLineSplit);
    m_startLengths.clear();
    m_bounds.clear();
    m_pieceBounds.clear();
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
    std::vector<internal::PieceBounds> pieceBounds;
    for (CLineSplit* element : m_arrLineSplit) {
        element->SetOrderNGO(m_nQtyIp, errors, m_dStaBp);
        boxes.push_back(BoundsOf(*element));
    }
    for (const CLineSplit* element : m_arrLineSplit) {
        const double steps = StepsOf(*element);
        for (const auto piece : CLineSplit::kPieces) {
            pieceBounds.emplace_back(BoundsOf(*element, piece, steps),
                                     internal::FanOf(*element, piece));
        }
    }
    m_bounds = internal::MakeBoundsTree(boxes);
    m_pieceBounds = internal::MakeBoundsTree(pieceBounds);
    for (const CLineSplit* element : m_arrLineSplit) m_startLengths.push_back(element->m_dLenStt);
}

void CLineInfo::SetDataDefaultVip() {
    if (m_dVIPData[0][0] != m_dVIPData[1][0]) return;
    m_nVIPsu = 2;
    m_dVIPData[0][0] = m_dStaBp;
    m_dVIPData[1][0] = GetStationEpLine();
}

}  // namespace kavrel
