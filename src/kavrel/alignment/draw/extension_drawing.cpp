#include <algorithm>
#include <cmath>
#include <span>

#include "kavrel/alignment/internal/crossing.h"
#include "kavrel/alignment/internal/extension_line.h"
#include "kavrel/alignment/line_info.h"
#include "kavrel/alignment/station_walk.h"
#include "kavrel/drawiface/drawing/sketra.h"

namespace kavrel {
namespace {

using internal::ExtensionLine;
using internal::kSquareSkew;
using internal::OffsetLaw;
using internal::TaperedParallel;
using Piece = ExtensionLine::Piece;

/// An offset that changes by no more than this many mm along a circle leaves its parallel an arc.
constexpr double kFlatOffset = 1e-6;

/// The step of the chords of a parallel.
double StepOf(const CLineInfo& line) {
    return line.m_dStepClothoid > 0.0 ? line.m_dStepClothoid : kDefaultStepClothoid;
}

/// A circle at a constant offset is drawn as its arc; any other parallel as chords as long as the
/// step with which the alignment draws its transitions. Each ends at a key point, where a railway
/// transition may leave a kink. Calls part(from, to, isArc) for these parts in order.
void ForEachPart(const CLineInfo& line, const Piece& piece, const auto& part) {
    const TaperedParallel& parallel = *piece.curve;
    const CLineSplit& element = *line.GetLineSplitByIp(piece.element);
    const double btc = line.m_dStaBp + element.m_dLenStt;
    const double bc = btc + element.m_dL1;
    const double ec = bc + element.m_dLc;
    const bool isCircle = element.GetType() == CLineSplit::LINESPLIT_NORMAL && element.m_dR > 0.0;
    const auto isFlat = [&](double from, double to) {
        return std::fabs(parallel.Law().At(to) - parallel.Law().At(from)) <= kFlatOffset;
    };
    double from = parallel.From();
    for (const double key : {bc, ec, parallel.To()}) {
        if (!(key > from)) continue;
        const double to = std::min(key, parallel.To());
        part(from, to, isCircle && bc <= from && to <= ec && isFlat(from, to));
        if (to == parallel.To()) return;
        from = to;
    }
}

/// Raises CInvalidArgException, before anything is drawn, when the chords of the pieces together
/// would pass the limit of a walk.
void CheckChords(const CLineInfo& line, std::span<const Piece> pieces) {
    double length = 0.0;
    for (const Piece& piece : pieces) {
        if (!piece.curve) continue;
        ForEachPart(line, piece, [&](double from, double to, bool isArc) {
            if (!isArc) length += piece.curve->Between(from, to).Length();
        });
    }
    CheckWalk(0.0, length, StepOf(line));
}

void DrawParallel(CSketra& drawing, const CLineInfo& line, const Piece& piece) {
    const TaperedParallel& parallel = *piece.curve;
    const double step = StepOf(line);
    CDPoint start = piece.from;
    ForEachPart(line, piece, [&](double from, double to, bool isArc) {
        const CDPoint end = to == parallel.To() ? piece.to : parallel.At(to);
        if (isArc) {
            drawing.Arc(start, parallel.At((from + to) / 2.0), end);
        } else {
            // Beside a curve the parallel is longer or shorter than its stretch of stations.
            const double length = parallel.Between(from, to).Length();
            const double stations = length > 0.0 ? step * (to - from) / length : step;
            const StationWalk walk = StationWalk::Steps(from, to, stations);
            drawing.PMoveTo(start.x, start.y, 0.0, FALSE, FALSE);
            for (long i = 1; i < walk.GetSize(); ++i) {
                const CDPoint xy = parallel.At(walk[i]);
                drawing.PLineTo(xy.x, xy.y, 0.0);
            }
            drawing.PLineTo(end.x, end.y, 0.0);
            drawing.PLineEnd();
        }
        start = end;
    });
}

void Draw(CSketra& drawing, const CLineInfo& line, const Piece& piece) {
    if (piece.curve) {
        DrawParallel(drawing, line, piece);
    } else if (piece.leavesCorner) {
        drawing.LineTo(piece.to, piece.from, kCurrentGroup);
    } else {
        drawing.LineTo(piece.from, piece.to, kCurrentGroup);
    }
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

/// Draws the part of the line of a law between the stations of another.
void DrawPart(CSketra& drawing, const CLineInfo& line, const OffsetLaw& law, const OffsetLaw& part,
              CDPoint startSkew, CDPoint endSkew) {
    auto pieces = ExtensionLine(line, law).Cut(part.from, part.to, startSkew, endSkew);
    // Without IP the one straight is drawn whatever the search range says.
    if (line.m_nQtyIp > 0) {
        std::erase_if(pieces,
                      [&](const Piece& piece) { return piece.element >= line.GetSearchIpEnd(); });
    }
    CheckChords(line, pieces);
    for (const Piece& piece : pieces) Draw(drawing, line, piece);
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
    CheckChords(*m_pLineInfo, {pieces.begin(), rest});
    for (auto piece = pieces.begin(); piece != rest; ++piece) Draw(*pDraw, *m_pLineInfo, *piece);
    dDis = law.At(dSta);
    vAngStt = kSquareSkew;
}

void CLineInfo::DrawLSExtend(CSketra* pDraw, double dStaStt, double dStaEnd, double dDisStt,
                             double dDisEnd, CDPoint vAngStt, CDPoint vAngEnd) const {
    const auto law = OffsetLaw{dStaStt, dStaEnd, dDisStt, dDisEnd}.On(*this);
    if (law) DrawPart(*pDraw, *this, *law, *law, vAngStt, vAngEnd);
}

void CLineInfo::DrawLSExtendMid(CSketra* pDraw, double dStaStt, double dStaEnd, double dDisStt,
                                double dDisEnd, double dStaMidStt, double dStaMidEnd,
                                CDPoint vAngStt, CDPoint vAngEnd) const {
    const auto law = OffsetLaw{dStaStt, dStaEnd, dDisStt, dDisEnd}.On(*this);
    if (!law) return;
    // The middle stations are put in order and cut off like a range, on the line of the whole.
    const auto mid = OffsetLaw{dStaMidStt, dStaMidEnd, law->At(dStaMidStt), law->At(dStaMidEnd)};
    if (const auto part = mid.On(*this)) DrawPart(*pDraw, *this, *law, *part, vAngStt, vAngEnd);
}

}  // namespace kavrel
