#include <algorithm>
#include <cmath>
#include <span>

#include "kavrel/alignment/internal/crossing.h"
#include "kavrel/alignment/internal/extension_line.h"
#include "kavrel/alignment/line_info.h"
#include "kavrel/drawiface/drawing/sketra.h"

namespace kavrel {
namespace {

using internal::ExtensionLine;
using internal::kSquareSkew;
using internal::OffsetLaw;
using Piece = ExtensionLine::Piece;

void Draw(CSketra& drawing, const Piece& piece) {
    if (piece.middle) {
        drawing.Arc(piece.from, *piece.middle, piece.to);
    } else if (piece.leavesCorner) {
        drawing.LineTo(piece.to, piece.from, kCurrentGroup);
    } else {
        drawing.LineTo(piece.from, piece.to, kCurrentGroup);
    }
}

/// Each end lies where its skewed line reaches the offset given for it.
void DrawWithoutIp(CSketra& drawing, const CLineInfo& line, const OffsetLaw& law, CDPoint startSkew,
                   CDPoint endSkew) {
    const double from = line.GetStationByScInLine(law.from, law.fromOffset, startSkew, 0.0);
    const double to = line.GetStationByScInLine(law.to, law.toOffset, endSkew, 0.0);
    if (from == kNoStation || to == kNoStation || !std::isfinite(to - from)) return;
    drawing.LineTo(line.GetXyLineDis(from, law.fromOffset), line.GetXyLineDis(to, law.toOffset),
                   kCurrentGroup);
}

/// Whether a square start at law.from leads to just these pieces.
bool Resumes(const CLineInfo& line, const OffsetLaw& law, CDPoint endSkew,
             std::span<const Piece> rest) {
    const auto isSame = [](const Piece& a, const Piece& b) {
        const double apart = std::max((a.from - b.from).GetLength(), (a.to - b.to).GetLength());
        return a.element == b.element && apart <= internal::kEndTolerance;
    };
    return law.IsValid() &&
           std::ranges::equal(ExtensionLine(line, law).Cut(kSquareSkew, endSkew), rest, isSame);
}

}  // namespace

void CLineSplit::DrawLineSplitExtend(CSketra* pDraw, double& dSta, double dStaEnd, double& dDis,
                                     double dDisEnd, CDPoint& vAngStt, CDPoint vAngEnd) const {
    const OffsetLaw law{dSta, dStaEnd, dDis, dDisEnd};
    if (m_pLineInfo == nullptr || !m_pLineInfo->IsBuilt() || !law.IsValid()) return;
    const ExtensionLine line(*m_pLineInfo, law);
    const auto pieces = line.Cut(vAngStt, vAngEnd);
    if (pieces.empty() || pieces.front().element != m_nIp) return;

    auto rest = std::ranges::find_if(pieces, [&](auto& piece) { return piece.element != m_nIp; });
    dSta = rest != pieces.end() ? line.StartStationOf(*rest) : dStaEnd;
    // Not every rest begins at a station, as where two elements share one. It is then drawn here.
    if (!Resumes(*m_pLineInfo, {dSta, dStaEnd, law.At(dSta), dDisEnd}, vAngEnd,
                 {rest, pieces.end()})) {
        rest = pieces.end();
        dSta = dStaEnd;
    }
    for (auto piece = pieces.begin(); piece != rest; ++piece) Draw(*pDraw, *piece);
    dDis = law.At(dSta);
    vAngStt = kSquareSkew;
}

void CLineInfo::DrawLSExtend(CSketra* pDraw, double dStaStt, double dStaEnd, double dDisStt,
                             double dDisEnd, CDPoint vAngStt, CDPoint vAngEnd) const {
    const auto law = OffsetLaw{dStaStt, dStaEnd, dDisStt, dDisEnd}.On(*this);
    if (!law) return;
    if (m_nQtyIp == 0) {
        DrawWithoutIp(*pDraw, *this, *law, vAngStt, vAngEnd);
        return;
    }
    for (const Piece& piece : ExtensionLine(*this, *law).Cut(vAngStt, vAngEnd)) {
        if (piece.element < GetSearchIpEnd()) Draw(*pDraw, piece);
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
