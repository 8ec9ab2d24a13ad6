#include <algorithm>

#include "kavrel/alignment/internal/extension_line.h"
#include "kavrel/alignment/line_info.h"
#include "kavrel/drawiface/drawing/sketra.h"

namespace kavrel {
namespace {

using internal::ExtensionLine;
using internal::OffsetLaw;

void Draw(CSketra& drawing, const ExtensionLine::Piece& piece) {
    if (piece.middle) {
        drawing.Arc(piece.from, *piece.middle, piece.to);
    } else {
        drawing.LineTo(piece.from, piece.to, kCurrentGroup);
    }
}

}  // namespace

void CLineSplit::DrawLineSplitExtend(CSketra* pDraw, double& dSta, double dStaEnd, double& dDis,
                                     double dDisEnd, CDPoint& vAngStt, CDPoint vAngEnd) const {
    const OffsetLaw law{dSta, dStaEnd, dDis, dDisEnd};
    if (m_pLineInfo == nullptr || !m_pLineInfo->IsBuilt() || !law.IsValid()) return;
    const ExtensionLine line(*m_pLineInfo, law);
    const auto start = line.SkewedEnd(dSta, vAngStt);
    const auto end = line.SkewedEnd(dStaEnd, vAngEnd);
    if (!start || !end) return;
    const auto pieces = line.Trace(*start, *end);
    if (pieces.empty() || pieces.front().element != m_nIp) return;

    // The rest can't be handed on when the skewed ends have changed places, or when it would
    // start at the end station. This element then draws it too.
    auto rest = std::ranges::find_if(pieces, [&](auto& piece) { return piece.element != m_nIp; });
    const bool handsOn = rest != pieces.end() && start->stretch <= end->stretch;
    dSta = handsOn ? line.StartStationOf(*rest) : dStaEnd;
    if (dSta == dStaEnd) rest = pieces.end();
    for (auto piece = pieces.begin(); piece != rest; ++piece) Draw(*pDraw, *piece);
    dDis = law.At(dSta);
    vAngStt = {0.0, 1.0};
}

void CLineInfo::DrawLSExtend(CSketra* pDraw, double dStaStt, double dStaEnd, double dDisStt,
                             double dDisEnd, CDPoint vAngStt, CDPoint vAngEnd) const {
    const auto law = OffsetLaw{dStaStt, dStaEnd, dDisStt, dDisEnd}.On(*this);
    if (!law) return;
    const ExtensionLine line(*this, *law);
    const auto start = line.SkewedEnd(law->from, vAngStt);
    const auto end = line.SkewedEnd(law->to, vAngEnd);
    if (!start || !end) return;
    for (const auto& piece : line.Trace(*start, *end)) {
        if (m_nQtyIp == 0 || piece.element < GetSearchIpEnd()) Draw(*pDraw, piece);
    }
}

void CLineInfo::DrawLSExtendMid(CSketra* pDraw, double dStaStt, double dStaEnd, double dDisStt,
                                double dDisEnd, double dStaMidStt, double dStaMidEnd,
                                CDPoint vAngStt, CDPoint vAngEnd) const {
    const auto law = OffsetLaw{dStaStt, dStaEnd, dDisStt, dDisEnd}.On(*this);
    if (!law) return;
    DrawLSExtend(pDraw, dStaMidStt, dStaMidEnd, law->At(dStaMidStt), law->At(dStaMidEnd), vAngStt,
                 vAngEnd);
}

}  // namespace kavrel
