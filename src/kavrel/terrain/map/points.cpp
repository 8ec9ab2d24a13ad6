#include <algorithm>
#include <climits>
#include <cmath>

#include "kavrel/drawiface/drawing/sketra.h"
#include "kavrel/terrain/map/map_manage.h"
#include "kavrel/terrain/tin/internal/records.h"
#include "kavrel/terrain/tin/internal/tin_index.h"
#include "kavrel/utility/units.h"

namespace kavrel {
namespace {

/// The shades, which are reached this little above the lowest and the highest elevation.
constexpr double kDarkestShade = 0.3;
constexpr double kLightestShade = 0.7;
constexpr double kLevelShade = 0.5;
constexpr double kShadeLift = 0.01;

/// How often the triangulation moves its bar: more often than a bar of a few hundred pixels or a
/// percentage can show, and seldom enough that the steps cost nothing.
constexpr long long kShownSteps = 400;

/// To the right of the text, with a margin above and below.
CRect ProgressPlace(const CStatusBar& statusBar) {
    CRect client;
    statusBar.GetClientRect(&client);
    return {250, 1, 400, client.Height() - 2};
}

}  // namespace

CMapManage::~CMapManage() {
    ClearMap();
    delete m_pSimCom;
    delete[] m_pNodeColor;
}

void CMapManage::SetProgressInit(long range, const CString& text) {
    if (m_ctrlProgress.GetSafeHwnd() != nullptr) {
        if (m_pStatusBar != nullptr) m_pStatusBar->SetPaneText(0, text, TRUE);
        m_ctrlProgress.ShowWindow(SW_SHOW);
    } else if (m_pStatusBar != nullptr) {
        m_pStatusBar->SetPaneText(0, text, TRUE);
        m_ctrlProgress.Create(WS_CHILD | WS_VISIBLE, ProgressPlace(*m_pStatusBar), m_pStatusBar, 0);
        m_ctrlProgress.SetWindowText(text);
        m_ctrlProgress.SetStep(1);
    } else {
        return;
    }
    m_ctrlProgress.SetRange32(0, static_cast<int>(std::clamp<long>(range, 0, INT_MAX)));
    m_ctrlProgress.SetPos(0);
}

void CMapManage::StepIt() {
    if (m_ctrlProgress.GetSafeHwnd() != nullptr) m_ctrlProgress.StepIt();
}

void CMapManage::EndProgress() {
    m_ctrlProgress.DestroyWindow();
}

void CMapManage::MakePointArray(CSketra* pSkt, long kind, const CString& layer, int clear) {
    if (pSkt == nullptr) return;
    if (clear) m_arrPoint.RemoveAll();
    if (kind == ETT_POLYLINE || kind == ETT_POINT) TakePoints(*pSkt, kind, layer);
    FitShade();
    if (m_dMinZ == 0.0 && m_dMaxZ == 0.0) m_dShadeB = 0.0;
}

void CMapManage::ReadTrianglePoint(CSketra* pSkt, long kind, const CString& /*layer*/, int clear,
                                   int /*nUnused*/) {
    if (pSkt == nullptr) return;
    if (clear) m_arrPoint.RemoveAll();
    if (kind == ETT_POLYLINE) TakePoints(*pSkt, kind, {});
    FitShade();
    Triangulate(*pSkt);
}

void CMapManage::ReadTrianglePointOfRectangle(CSketra* pSkt, int /*nUnused*/) {
    if (pSkt == nullptr) return;
    MakePointArray(pSkt, ETT_POINT, {}, TRUE);
    Triangulate(*pSkt);
}

namespace {

/// In mm, a million km: no survey has a point further from its origin.
constexpr double kMapReach = 1e12;

/// False also for a point that is not finite.
bool IsWithinMap(const CVector& mm) {
    return std::fabs(mm.x) <= kMapReach && std::fabs(mm.y) <= kMapReach && std::isfinite(mm.z);
}

}  // namespace

void CMapManage::TakePoints(const CSketra& drawing, long kind, const CString& layer) {
    bool isFirst = true;
    const auto take = [&](const CVector& p, bool isOnLayer) {
        // Sections, queries and road outlines meet the points in millimetres, where a point that
        // overflows would be infinitely far; it is skipped like a point outside the filter, and
        // so is one beyond any map, whose exact circle tests against the others would take long.
        if (!IsWithinMap(MToMm(p))) return;
        if (!(m_dMinElev <= p.z && p.z <= m_dMaxElev)) return;
        if (isOnLayer) m_arrPoint.Add(p);
        m_dMinZ = isFirst ? p.z : std::min(m_dMinZ, p.z);
        m_dMaxZ = isFirst ? p.z : std::max(m_dMaxZ, p.z);
        isFirst = false;
    };

    const CPtrList& entities = *drawing.GetObjectList(kind);
    SetProgressInit(entities.GetCount(), "절점 추출중..."_kr);
    for (const void* item : entities) {
        const auto* entity = static_cast<const CDrawObject*>(item);
        const bool isOnLayer = layer.IsEmpty() || layer == entity->GetsLayer();
        if (const auto* point = dynamic_cast<const CObPoint*>(entity)) {
            take(point->m_xyzPoint, isOnLayer);
        } else if (const auto* polyline = dynamic_cast<const CObPolyLine*>(entity)) {
            for (const CVector& vertex : polyline->m_arrVertex) take(vertex, isOnLayer);
        }
        StepIt();
    }
}

void CMapManage::FitShade() {
    double equations[2][3] = {{m_dMinZ + kShadeLift, 1.0, kDarkestShade},
                              {m_dMaxZ + kShadeLift, 1.0, kLightestShade}};
    // Gauss doesn't pivot, and the lowest elevation may lift to exactly 0.
    if (equations[0][0] == 0.0) std::swap(equations[0], equations[1]);
    double factors[2] = {};
    Gauss(2, equations, factors);
    const bool fits = m_dMinZ != m_dMaxZ && std::isfinite(factors[0]) && std::isfinite(factors[1]);
    m_dShadeA = fits ? factors[0] : 0.0;
    m_dShadeB = fits ? factors[1] : kLevelShade;
}

void CMapManage::Gauss(int n, double m[][3], double* x) {
    if (n == 1) x[0] = m[0][1] / m[0][0];
    if (n != 2) return;
    for (const int column : {1, 2}) m[1][column] -= m[0][column] / m[0][0] * m[1][0];
    x[1] = m[1][2] / m[1][1];
    x[0] = (m[0][2] - m[0][1] * x[1]) / m[0][0];
}

void CMapManage::Triangulate(CSketra& drawing) {
    drawing.SetCalcExtRect(nullptr);
    const long long count = m_arrPoint.GetSize();
    SetProgressInit(count, "삼각망 생성중..."_kr);
    m_pSimCom->Initialize();
    m_pSimCom->SetBoundryRect(drawing.GetExtRect(), m_dMinZ * m_dZScale);
    m_pSimCom->New();
    {
        internal::InsertionRun run(*m_pSimCom);
        // By index, read anew for each point: a step reaches the host, which may change the
        // array. The bar moves only where what it shows changes, and that is the only place where
        // the loop waits for the host.
        for (int i = 0; i < m_arrPoint.GetSize(); ++i) {
            const CVector p = m_arrPoint[i];
            run.AddPoint(p.x, p.y, p.z * m_dZScale);
            const long long done = i + 1;
            if (m_ctrlProgress.GetSafeHwnd() == nullptr || done > count) continue;
            if (done == count || done * kShownSteps / count != i * kShownSteps / count) {
                run.Pause();
                m_ctrlProgress.SetPos(static_cast<int>(done));
            }
        }
    }
    EndProgress();
}

void CMapManage::DeleteByDoro(const CVectorArray& road, int fromGrid) {
    if (fromGrid && m_pGrid == nullptr) return;
    CVectorArray kept;
    const auto keepOutside = [&](const CVector& p) {
        CVector projection;
        if (!road.IsInside(MToMm(p), projection, {}, FALSE)) kept.Add(p);
    };
    if (fromGrid) {
        for (std::size_t row = 0; row < m_gridShape.rows; ++row) {
            for (std::size_t column = 0; column < m_gridShape.columns; ++column) {
                keepOutside(m_pGrid[m_gridShape.Index(column, row)]);
            }
        }
    } else {
        for (const CVector& p : m_arrPoint) keepOutside(p);
    }
    m_arrPoint = std::move(kept);
}

void CMapManage::GetTriFace(std::vector<CVector>& a, std::vector<CVector>& b,
                            std::vector<CVector>& c) const {
    for (std::vector<CVector>* list : {&a, &b, &c}) list->reserve(GetTriangleMap().size());
    for (const auto& [id, triangle] : GetTriangleMap()) {
        if (const auto corners = internal::CornersOf(*m_pSimCom, triangle)) {
            a.push_back((*corners)[0]);
            b.push_back((*corners)[1]);
            c.push_back((*corners)[2]);
        }
    }
}

}  // namespace kavrel
