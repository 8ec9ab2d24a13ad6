/*
 * Prepares a TIN for insertion and looks after the index that insertion works with. SetBoundryRect
 * only stores numbers; New then inserts the corners made from them and marks the TIN as started.
 * AddPoint leaves the geometry to the index, which is built on demand. Moving the corners in place
 * or replacing the whole TIN drops that index, because it describes maps that have changed.
 */
#include "kavrel/terrain/tin/sim_com.h"

#include <array>

#include "kavrel/platform/ui/prompts.h"
#include "kavrel/terrain/tin/internal/tin_index.h"
#include "kavrel/utility/space/lines_and_planes.h"

namespace kavrel {
namespace {

/// The share of the frame's size by which the bounds lie beyond it, so that no point of the
/// terrain falls on the border.
constexpr double kFrameMargin = 0.1;

/// Turns the corners about an axis through the first, back by the angle whose sine is rise / run.
void TurnBack(std::array<CVector, 4>& corners, const CVector& axis, double rise, double run) {
    // A zero length would divide by zero; the negated test turns away a NaN length too.
    if (!(run > 0.0)) return;
    const CDPoint angle = GetAngVecByRadian(-std::asin(rise / run));
    for (std::size_t i = 1; i < corners.size(); ++i) {
        corners[i] = GetXyzRotateByAxis(corners[i], corners[0], axis, angle);
    }
}

}  // namespace

SimCom::IndexSlot::IndexSlot() = default;
SimCom::IndexSlot::IndexSlot(const IndexSlot& /*src*/) {}
SimCom::IndexSlot::~IndexSlot() = default;

SimCom::IndexSlot& SimCom::IndexSlot::operator=(const IndexSlot& /*src*/) {
    Reset();
    return *this;
}

// The argument counts only when an index has to be built, so it must be the TIN that owns this
// slot.
internal::TinIndex& SimCom::IndexSlot::GetOrCreate(SimCom& tin) {
    if (m_index == nullptr) m_index = std::make_unique<internal::TinIndex>(tin);
    return *m_index;
}

void SimCom::IndexSlot::Reset() {
    m_index.reset();
}

void SimCom::ReplaceBy(SimCom&& tin) {
    // The swaps park this TIN's working maps in the source, and the move assignment brings them
    // back.
    tin.m_mapBorderOld.swap(m_mapBorderOld);
    tin.m_mapBorderTouch.swap(m_mapBorderTouch);
    tin.m_mapPointOfCut.swap(m_mapPointOfCut);
    *this = std::move(tin);
    m_bChanged = true;
}

void SimCom::Initialize() {
    ReplaceBy({});
}

void SimCom::SetBoundryRect(const CDRect& rect, double z) {
    m_dFrameLeft = rect.left;
    m_dFrameTop = rect.top;
    m_dFrameRight = rect.right;
    m_dFrameBottom = rect.bottom;
    m_dMinX = rect.left - kFrameMargin * rect.Width();
    m_dMaxX = rect.right + kFrameMargin * rect.Width();
    m_dMinY = rect.top - kFrameMargin * rect.Height();
    m_dMaxY = rect.bottom + kFrameMargin * rect.Height();
    m_dMinZ = z;
    m_dMaxZ = z;
}

void SimCom::SetBoundryRectOrgin(const CVector corner[4]) {
    std::array<CVector, 4> corners = {corner[0], corner[1], corner[2], corner[3]};
    const CVector firstEdge = corners[1] - corners[0];
    TurnBack(corners, {0.0, 0.0, 1.0}, firstEdge.y, firstEdge.GetLength());
    // Measured after the first turn, which has moved this corner too.
    const CVector lastEdge = corners[3] - corners[0];
    TurnBack(corners, {1.0, 0.0, 0.0}, lastEdge.z, lastEdge.GetLength());

    // Overwriting existing points leaves the map's size as it was, so a kept index could miss the
    // change.
    m_index.Reset();
    for (int id = 1; id <= 4; ++id) {
        m_mapPoint[id] = simplex0(id, corners[id - 1].x, corners[id - 1].y, 0.0);
    }
}

void SimCom::New() {
    if (m_mapPoint.size() <= 3) {
        // The third corner reorders bounds that are upside down, so all four are taken first.
        const CDRect r({m_dMinX, m_dMinY}, {m_dMaxX, m_dMaxY});
        for (const CDPoint& p : {r.TopLeft(), r.TopRight(), r.BottomRight(), r.BottomLeft()}) {
            AddPoint(p.x, p.y, m_dMinZ);
        }
        // Set after the corners, which so join by the border edges they see instead of cutting
        // circumcircles.
        m_bStarted = true;
        m_index.GetOrCreate(*this).Mend();
    } else if (!m_bStarted) {
        AfxMessageBox(
            "The first part of calculation can started only once. \n"
            "Now it's only possible to add points");
    }
    m_bChanged = true;
}

void SimCom::NewForImport(int w, int h) {
    const CDRect r({0.0, 0.0}, CDPoint(w, h));
    Initialize();
    m_dMaxX = m_dFrameRight = r.right;
    m_dMaxY = m_dFrameBottom = r.bottom;
    // The order gives the ids: 1 top left, 2 top right, 3 bottom left, 4 bottom right. Triangle 2
    // below thus shares the diagonal 2-3 with triangle 1.
    for (const CDPoint& p : {r.TopLeft(), r.TopRight(), r.BottomLeft(), r.BottomRight()}) {
        AddPoint(p.x, p.y, 0.0);
    }
    m_bStarted = true;
    if (m_mapTriangle.empty()) return;

    m_mapTriangle[1].setAllRel(2, 0, 0);
    m_mapTriangle[2] = simplex2(2, 2, 3, 4);
    m_mapTriangle[2].setAllRel(0, 0, 1);
    CalcMid(2);
}

void SimCom::SetChanged(bool b) {
    m_bChanged = b;
    if (b) m_index.Reset();
}

void SimCom::AddPoint(double x, double y, double z) {
    if (m_index.GetOrCreate(*this).AddPoint({x, y, z})) internal::ReportCutFromOutside();
}

}  // namespace kavrel
