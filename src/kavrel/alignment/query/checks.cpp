#include <algorithm>
#include <optional>

#include "kavrel/alignment/internal/unsound_values.h"
#include "kavrel/alignment/line_info.h"
#include "kavrel/utility/rounding.h"
#include "kavrel/utility/units.h"

namespace kavrel {
namespace {

constexpr int kMessageDecimals = 4;

/// Beyond this many decimals a power of ten leaves the range of a double.
constexpr long kMaxDecimals = 300;

/// The point at which a curve leaves or joins a tangent.
struct CurveEnd {
    CDPoint xy;
    CString name;
};

/// Measures a tangent in metres, each length rounded by itself. An overlap is the excess in metres.
class TangentCheck {
public:
    explicit TangentCheck(long decimals)
        : m_decimals(static_cast<int>(std::clamp(decimals, -kMaxDecimals, kMaxDecimals))) {}

    /// An entry parameter that rounds to 0 counts as none, except next to the BP.
    CurveEnd StartOf(const CLineSplit& element) const {
        const double parameter = element.m_pPrev != nullptr ? Metres(element.m_dA1) : element.m_dA1;
        return End(element, parameter, CLineSplit::POINT_BTC, CLineSplit::POINT_BC);
    }

    static CurveEnd EndOf(const CLineSplit& element) {
        return End(element, element.m_dA2, CLineSplit::POINT_ETC, CLineSplit::POINT_EC);
    }

    std::optional<double> OverlapAtBp(const CLineSplit& first) const {
        const CDPoint start = StartOf(first).xy;
        return Overlap(first.m_xyPrev, start, start, first.m_xyIp);
    }

    /// With the next element, or with the EP.
    std::optional<double> OverlapAfter(const CLineSplit& element) const {
        const CDPoint end = EndOf(element).xy;
        const CDPoint nextStart = element.m_pNext != nullptr ? StartOf(*element.m_pNext).xy : end;
        return Overlap(element.m_xyIp, end, nextStart, element.m_xyNext);
    }

private:
    static CurveEnd End(const CLineSplit& element, double parameter,
                        CLineSplit::LINE_POINT ofTransition, CLineSplit::LINE_POINT ofCircle) {
        const bool railway = element.GetType() == CLineSplit::LINESPLIT_PARABOLA;
        const auto pt = railway || parameter != 0.0 ? ofTransition : ofCircle;
        return {element.GetXyByPoint(pt), element.GetNamePT(pt)};
    }

    double Metres(double length) const { return Round(MmToM(length), m_decimals); }

    /// The tangent from a to b is used from a up to usedFromA, and from b up to usedFromB. Each
    /// length is rounded by itself, so that where the two uses meet or a curve's end lies on its
    /// tangent the rounded lengths may seem to overlap: an overlap must also be one before the
    /// rounding, and the step that it makes in the line long enough for the texts to show.
    std::optional<double> Overlap(CDPoint a, CDPoint usedFromA, CDPoint usedFromB,
                                  CDPoint b) const {
        const double exact =
            (a - usedFromA).GetLength() + (b - usedFromB).GetLength() - (a - b).GetLength();
        // The line runs on by the overlap and jumps back to where the next use begins. A curve's
        // end beyond the BP or the EP is counted twice in `exact` already.
        const double step = usedFromA == usedFromB ? exact : 2.0 * exact;
        const double available = Metres((a - b).GetLength());
        const double needed =
            Metres((a - usedFromA).GetLength()) + Metres((b - usedFromB).GetLength());
        if (!(step >= kShownLength) || !CLineInfo::IsCheckOverlap(available, needed, m_decimals)) {
            return std::nullopt;
        }
        return needed - available;
    }

    int m_decimals;
};

}  // namespace

BOOL CLineInfo::IsCheckOverlap(double dAvail, double dNeed, long /*nDecimal*/) {
    const auto asPrinted = [](double d) { return ParseDouble(Formatted("%.3lf", d).View()); };
    return asPrinted(dAvail) < asPrinted(dNeed);
}

CString CLineInfo::GetStringCheckPlaneMsg() const {
    if (!IsBuilt()) return {};
    const auto unsound = internal::FindUnsoundValues(*this);
    if (!unsound.empty()) return internal::CheckText(unsound.front());
    if (m_nQtyIp == 0) return {};
    const TangentCheck check(kMessageDecimals);
    // Where a curve doesn't fit its corner its key points are no measure of the tangents.
    for (const CLineSplit* element : m_arrLineSplit) {
        const double step = element->GetCornerStep();
        if (!(step >= kShownLength)) continue;
        return Formatted(
            "IP%d %s 에서 %s 측점까지의 선형이 교각에 맞지 않아 %.4lf(m) 어긋납니다."_kr,
            element->m_nIp + 1, check.StartOf(*element).name, TangentCheck::EndOf(*element).name,
            Round(MmToM(step), kMessageDecimals));
    }
    const CLineSplit& first = *GetLineSplitStt();
    if (const auto excess = check.OverlapAtBp(first)) {
        return Formatted("BP 와 IP%d %s 측점이 %.4lf(m) 겹칩니다."_kr, 1, check.StartOf(first).name,
                         *excess);
    }
    for (const CLineSplit* element : m_arrLineSplit) {
        const auto excess = check.OverlapAfter(*element);
        if (!excess) continue;
        const long number = element->m_nIp + 1;
        const CString name = TangentCheck::EndOf(*element).name;
        if (element->m_pNext == nullptr) {
            return Formatted("IP%d %s 와 EP 측점이 %.4lf(m) 겹칩니다."_kr, number, name, *excess);
        }
        return Formatted("IP%d %s 와 IP%d %s 측점이 %.4lf(m) 겹칩니다."_kr, number, name,
                         number + 1, check.StartOf(*element->m_pNext).name, *excess);
    }
    return {};
}

void CLineInfo::GetCheckOverlapByStation(double dSta, long nDecimal, int& nFlagPrev,
                                         int& nFlagNext) const {
    const CLineSplit* element = GetLineSplitByStation(dSta);
    if (m_nQtyIp == 0 || element == nullptr) return;
    const TangentCheck check(nDecimal);
    if (element->m_pPrev == nullptr) {
        if (!check.OverlapAtBp(*element)) return;
        nFlagPrev = 0;
        nFlagNext = 1;
    } else if (element->m_pNext == nullptr) {
        if (!check.OverlapAfter(*element)) return;
        nFlagPrev = 1;
        nFlagNext = 0;
    } else {
        if (check.OverlapAfter(*element->m_pPrev)) nFlagPrev = 1;
        if (check.OverlapAfter(*element)) nFlagNext = 1;
    }
}

}  // namespace kavrel
