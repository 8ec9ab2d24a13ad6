/*
 * Turns the listed drawing objects into alignments and offers the single steps of chaining on the
 * same list. TranslateObject gets plans in drawing units, checks them all, and only then converts
 * them to millimetres and hands the alignments to the set. Each single step builds its own
 * ObjectLinks from m_listObject, so it sees what earlier steps have taken off. InsertObject is the
 * way to write one object's records into an existing alignment.
 */
#include <cmath>
#include <memory>
#include <span>

#include "kavrel/lineset/dxf/internal/chaining.h"
#include "kavrel/lineset/dxf/reader_dialog.h"
#include "kavrel/lineset/internal/importing.h"
#include "kavrel/utility/units.h"

namespace kavrel {
namespace {

using internal::Corner;
using internal::ObjectLinks;

// The caller must provide a record for every corner, since nothing is checked here: MakeAlignment
// sets the count first, and InsertObject compares with kMaxIps.
void WriteRecords(const CReadLineOnDxfDlg& dialog, std::span<const Corner> corners,
                  CIPRecord* record) {
    for (const Corner& corner : corners) {
        // The defaults come first, as they could otherwise replace the point and radius written
        // next.
        record->SetDataDefault();
        record->m_xyIp = dialog.ChgUnit(corner.point);
        record->m_dR = dialog.ChgUnit(corner.radius);
        ++record;
    }
}

std::unique_ptr<CLineInfo> MakeAlignment(const CReadLineOnDxfDlg& dialog,
                                         const internal::Plan& plan) {
    auto line = std::make_unique<CLineInfo>();
    line->m_xyBp = dialog.ChgUnit(plan.bp);
    line->m_xyEp = dialog.ChgUnit(plan.ep);
    // The records must exist before WriteRecords fills them.
    line->SetQtyIp(std::ssize(plan.corners));
    WriteRecords(dialog, plan.corners, line->m_pIPRecord);
    // Reversing comes last, when both ends and all records are in place to be turned round
    // together.
    if (dialog.m_bReverse) line->ReversePlan();
    return line;
}

/// Whether every point and radius, and every step between two points, is finite in millimetres.
bool IsFiniteInMillimetres(const CReadLineOnDxfDlg& dialog, const internal::Plan& plan) {
    // The points are gathered in walking order, BP, corners, EP, so a plan with two corners gives
    // four points and three steps to check.
    std::vector<CDPoint> points{dialog.ChgUnit(plan.bp)};
    bool isFinite = true;
    for (const Corner& corner : plan.corners) {
        points.push_back(dialog.ChgUnit(corner.point));
        isFinite = isFinite && std::isfinite(dialog.ChgUnit(corner.radius));
    }
    points.push_back(dialog.ChgUnit(plan.ep));
    for (std::size_t i = 0; i < points.size(); ++i) {
        isFinite = isFinite && IsFinite(points[i]);
        // Two finite points can still be too far apart for a double: from x = -1e308 to x = 1e308
        // the difference overflows to infinity.
        if (i > 0) isFinite = isFinite && std::isfinite((points[i] - points[i - 1]).GetLength());
    }
    return isFinite;
}

// Runs one step on links made from the list as it stands, then updates the list. The list must
// stay unchanged until `take` has returned, because the links refer to it. A null from `take` is
// passed on.
CDrawObject* TakeFrom(CPtrList& objects, auto take) {
    ObjectLinks links(objects);
    CDrawObject* taken = take(links);
    links.RemoveTakenFrom(objects);
    return taken;
}

}  // namespace

void CReadLineOnDxfDlg::TranslateObject() {
    const std::vector<internal::Plan> plans =
        internal::ChainObjects(m_listObject, m_bRemoveCurveEnds);
    CString overflows;
    // This loop runs through every plan before the first alignment is made, so the message names
    // all the chains concerned at once.
    for (const internal::Plan& plan : plans) {
        if (!IsFiniteInMillimetres(*this, plan)) {
            overflows += Formatted(
                "시점 (%g, %g): mm로 바꾼 좌표나 길이가 유한한 수가 아니어서 불러올 수 없습니다.\r\n"_kr,
                plan.bp.x, plan.bp.y);
        }
    }
    // The drawing's numbers are beyond any alignment, so none of them is taken.
    if (!overflows.IsEmpty()) return internal::ShowProblems(overflows);

    CString refusals;
    int number = 0;
    for (const internal::Plan& plan : plans) {
        const CString excess = internal::DescribeExcess(std::ssize(plan.corners), /*vipCount=*/0);
        if (!excess.IsEmpty()) {
            refusals += Formatted("시점 (%.3f, %.3f): %s"_kr, plan.bp.x, plan.bp.y, excess);
            // Only this chain is left out; the others are still added, and the refusals are shown
            // together at the end.
            continue;
        }
        std::unique_ptr<CLineInfo> line = MakeAlignment(*this, plan);
        // Only added alignments use up a number: when the second of three plans is refused, the
        // other two become ImportLine_1 and ImportLine_2.
        line->SetNameLineEach(Formatted("ImportLine_%d", ++number));
        // From here on the set owns the alignment and deletes it.
        m_pApp->AddLineInfo(line.release());
    }
    internal::ShowProblems(refusals);
}

void CReadLineOnDxfDlg::InsertObject(CLineInfo* pLine, const CDrawObject* pObject, long& nIp,
                                     CDPoint ptLink) const {
    // The corners are collected apart from the alignment, so that an exception below leaves both
    // its records and nIp as they were.
    std::vector<Corner> corners;
    internal::AppendCorners(pObject, ptLink, corners);
    // nIp may equal kMaxIps, the position after the last record; the next test then lets through
    // only an object without corners.
    if (nIp < 0 || nIp > kMaxIps) ThrowBadIndex(nIp, kMaxIps);
    const long count = std::ssize(corners);
    if (nIp > kMaxIps - count) {
        // With nIp = 5 and three corners, the text names records 5~7 and the count checked is 8.
        CString excess = internal::DescribeExcess(nIp + count, /*vipCount=*/0);
        throw CInvalidArgException(
            ToUtf8(Formatted("IP 레코드 %ld~%ld: "_kr, nIp, nIp + count - 1) + excess.TrimRight()));
    }
    WriteRecords(*this, corners, pLine->m_pIPRecord + nIp);
    nIp += count;
}

CDPoint CReadLineOnDxfDlg::ChgUnit(const CDPoint& xy) const {
    return {ChgUnit(xy.x), ChgUnit(xy.y)};
}

double CReadLineOnDxfDlg::ChgUnit(const double& d) const {
    // With metres chosen, 2.5 becomes 2500. Coordinates and radii both pass through here, so they
    // keep the same scale.
    return m_nUnit == kMetres ? MToMm(d) : d;
}

int CReadLineOnDxfDlg::GetSttEndPoint(const CDrawObject* pObject, CDPoint& xyStt, CDPoint& xyEnd) {
    const std::optional<internal::Ends> ends = internal::EndsOf(pObject);
    // Without ends both output points keep their old values.
    if (!ends) return 0;
    xyStt = ends->start;
    xyEnd = ends->end;
    return 1;
}

bool CReadLineOnDxfDlg::CompareByLowerLeft(const CDrawObject* pA, const CDrawObject* pB) {
    // Pairs compare by their first member, then by the second: (1, 9) comes before (2, 0).
    return internal::LowerLeft(internal::EndsOf(pA)) < internal::LowerLeft(internal::EndsOf(pB));
}

long CReadLineOnDxfDlg::GetCountLinkPoint(const CDrawObject* pObject, CDPoint& xyLink) const {
    return ObjectLinks(m_listObject).CountLinks(pObject, xyLink);
}

int CReadLineOnDxfDlg::IsFirstItem(const CDrawObject* pObject, CDPoint& xyLink) const {
    // xyLink is written whenever there is a link, so it may have changed even though the answer is
    // 0.
    return GetCountLinkPoint(pObject, xyLink) == 1;
}

int CReadLineOnDxfDlg::IsOnlyOneItem(const CDrawObject* pObject, CDPoint& xyLink) const {
    return GetCountLinkPoint(pObject, xyLink) == 0;
}

CDrawObject* CReadLineOnDxfDlg::GeLinkObject(const CDrawObject* pObject, CDPoint& xyLink) const {
    return ObjectLinks(m_listObject).FindLinked(pObject, xyLink);
}

CDrawObject* CReadLineOnDxfDlg::GetNextItem(const CDrawObject* pObject, CDPoint& xyLink) {
    return TakeFrom(m_listObject,
                    [&](ObjectLinks& links) { return links.TakeLinked(pObject, xyLink); });
}

CDrawObject* CReadLineOnDxfDlg::GetItemOfOneLine() {
    return TakeFrom(m_listObject, [](ObjectLinks& links) { return links.TakeIsolated(); });
}

CDrawObject* CReadLineOnDxfDlg::GetFirstItem(CDPoint& xyLink) {
    return TakeFrom(m_listObject, [&](ObjectLinks& links) { return links.TakeChainEnd(xyLink); });
}

}  // namespace kavrel
