#include "kavrel/terrain/contour/contour.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <utility>

#include "kavrel/platform/core/exception.h"
#include "kavrel/utility/rounding.h"

namespace kavrel {
namespace {

constexpr int kLeastGridCount = 2;

/// The borders of `pieces` nearly equal runs of `cells` cells, from 0 to cells. Runs that would be
/// empty are left out.
std::vector<int> Borders(int cells, int pieces) {
    const long count = std::min(pieces, cells);
    std::vector<int> borders;
    for (long k = 0; k <= count; ++k) borders.push_back(static_cast<int>(k * cells / count));
    return borders;
}

/// The middle stands in for a fraction that infinite values or parallel lines leave undefined.
double ClampFraction(double fraction) {
    return std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 0.5;
}

template <class T>
T& CheckedAt(std::vector<T>& values, long index) {
    if (index < 0 || index >= std::ssize(values)) ThrowBadIndex(index, std::ssize(values));
    return values[index];
}

}  // namespace

struct CContour::Cell {
    int i1, i2, j1, j2;

    int MiddleColumn() const { return std::midpoint(i1, i2); }
    int MiddleRow() const { return std::midpoint(j1, j2); }
};

/// A side of a leaf cell: the nodes `first` to `last` of one column or row.
struct CContour::Edge {
    bool isVertical;
    int line;
    int first, last;
    int CFnStr::*neighbourLength;  ///< where the leaf cells beyond it have recorded their sides
};

struct CContour::Crossing {
    int i, j;         ///< the nearest node
    double fraction;  ///< of the edge
};

void CContour::SetPlanes(const std::vector<double>& planes) {
    CleanMemory();
    m_planes = planes;
}

double CContour::GetPlane(unsigned i) const {
    if (i >= GetNPlanes()) ThrowBadIndex(i, GetNPlanes());
    return m_planes[i];
}

void CContour::SetFirstGrid(int nCol, int nRow) {
    m_colFir = std::max(nCol, kLeastGridCount);
    m_rowFir = std::max(nRow, kLeastGridCount);
}

void CContour::SetSecondaryGrid(int nCol, int nRow) {
    CleanMemory();
    m_colSec = std::max(nCol, kLeastGridCount);
    m_rowSec = std::max(nRow, kLeastGridCount);
}

void CContour::SetLimits(const CDPoint pLimits[2]) {
    m_min = pLimits[0];
    m_max = pLimits[1];
}

void CContour::GetLimits(CDPoint& pMin, CDPoint& pMax) const {
    pMin = m_min;
    pMax = m_max;
}

// Strips hold unsigned indices, so on a very fine grid they arrive here negative.
double CContour::GetXi(int i) const {
    const unsigned column = static_cast<unsigned>(i) % (m_colSec + 1u);
    return m_min.x + column * (m_max.x - m_min.x) / m_colSec;
}

double CContour::GetYi(int i) const {
    const unsigned row = static_cast<unsigned>(i) / (m_colSec + 1u);
    return m_min.y + row * (m_max.y - m_min.y) / m_rowSec;
}

void CContour::InitMemory() {
    m_columns.resize(m_colSec + 1L);
}

void CContour::CleanMemory() {
    m_columns.clear();
    m_columns.shrink_to_fit();
}

void CContour::Generate() {
    InitMemory();
    m_cellSize = {(m_max.x - m_min.x) / m_colSec, (m_max.y - m_min.y) / m_rowSec};
    const std::vector<int> bands = Borders(m_colSec, m_rowFir);
    const std::vector<int> rows = Borders(m_rowSec, m_colFir);
    const auto runOnBand = [&](auto pass, std::size_t k) {
        for (std::size_t m = 0; m + 1 < rows.size(); ++m) {
            (this->*pass)(bands[k], bands[k + 1], rows[m], rows[m + 1]);
        }
    };

    // A band is traced only when the band on its right has been refined.
    PrepareColumns(0, bands[1], 0);
    runOnBand(&CContour::Cntr1, 0);
    for (std::size_t k = 1; k + 1 < bands.size(); ++k) {
        PrepareColumns(bands[k] + 1L, bands[k + 1], bands[k - 1]);
        runOnBand(&CContour::Cntr1, k);
        runOnBand(&CContour::Pass2, k - 1);
    }
    runOnBand(&CContour::Pass2, bands.size() - 2);
}

// Gives the columns first to last nodes without values. They take over the arrays that are left
// before firstInUse, lowest first.
void CContour::PrepareColumns(long first, long last, long firstInUse) {
    long spare = firstInUse;
    while (spare > 0 && !m_columns[spare - 1].empty()) --spare;
    for (long i = first; i <= last; ++i) {
        std::vector<CFnStr>& column = CheckedAt(m_columns, i);
        if (spare < firstInUse) column = std::exchange(m_columns[spare++], {});
        column.assign(m_rowSec + 1L, CFnStr());
    }
}

double CContour::FieldFcn(double x, double y) {
    constexpr double kPhase = 0.785;
    return 0.5 * (std::cos(x + kPhase) + std::sin(y + kPhase));
}

CFnStr* CContour::FnctData(int i, int j) {
    return &CheckedAt(CheckedAt(m_columns, i), j);
}

double CContour::FieldAt(double column, double row) {
    return FieldFcn(column * m_cellSize.x + m_min.x, row * m_cellSize.y + m_min.y);
}

double CContour::Field(int i, int j) {
    CFnStr& node = *FnctData(i, j);
    if (node.upperRun == CFnStr::kNotComputed) node = {.value = FieldAt(i, j), .upperRun = 0};
    return node.value;
}

// On an even slope the middle has two corners above it and two below.
bool CContour::NeedsSplit(const Cell& cell) {
    const auto [i1, i2, j1, j2] = cell;
    const double corners[] = {Field(i1, j1), Field(i1, j2), Field(i2, j1), Field(i2, j2)};
    if (i2 - i1 == 1 && j2 - j1 == 1) return false;

    const double middle = Field(cell.MiddleColumn(), cell.MiddleRow());
    return std::ranges::count_if(corners, [=](double f) { return f > middle; }) > 2 ||
           std::ranges::count_if(corners, [=](double f) { return f < middle; }) > 2;
}

void CContour::ForEachLeaf(const Cell& cell, auto visit) {
    const auto [i1, i2, j1, j2] = cell;
    if (i1 >= i2 || j1 >= j2) return;
    if (!NeedsSplit(cell)) return visit(cell);

    const int im = cell.MiddleColumn();
    const int jm = cell.MiddleRow();
    ForEachLeaf({i1, im, j1, jm}, visit);
    ForEachLeaf({im, i2, j1, jm}, visit);
    ForEachLeaf({i1, im, jm, j2}, visit);
    ForEachLeaf({im, i2, jm, j2}, visit);
}

void CContour::Cntr1(int i1, int i2, int j1, int j2) {
    ForEachLeaf({i1, i2, j1, j2}, [this](const Cell& leaf) {
        const int run = leaf.i2 - leaf.i1;
        const int rise = leaf.j2 - leaf.j1;
        FnctData(leaf.i1, leaf.j1)->upperRun = run;
        FnctData(leaf.i1, leaf.j1)->rightRise = rise;
        FnctData(leaf.i1, leaf.j2)->lowerRun = run;
        FnctData(leaf.i2, leaf.j1)->leftRise = rise;
    });
}

void CContour::Pass2(int i1, int i2, int j1, int j2) {
    ForEachLeaf({i1, i2, j1, j2}, [this](const Cell& leaf) {
        const double corners[] = {Field(leaf.i1, leaf.j1), Field(leaf.i1, leaf.j2),
                                  Field(leaf.i2, leaf.j1), Field(leaf.i2, leaf.j2)};
        if (std::ranges::any_of(corners, [](double f) { return std::isnan(f); })) return;
        const auto [lowest, highest] = std::ranges::minmax(corners);
        for (int plane = 0; plane < std::ssize(m_planes); ++plane) {
            if (lowest <= m_planes[plane] && m_planes[plane] < highest) TraceLeaf(leaf, plane);
        }
    });
}

// Where the cells beyond the edge are finer, the crossing is taken on their side and by the same
// arithmetic, so that the segments of both meet in one node.
CContour::Crossing CContour::FindCrossing(const Edge& edge, double level) {
    const auto node = [&](int k) {
        return edge.isVertical ? FnctData(edge.line, k) : FnctData(k, edge.line);
    };
    const auto next = [&](int k) {
        const int step = node(k)->*edge.neighbourLength;
        return step > 0 && step < edge.last - k ? k + step : edge.last;
    };
    int from = edge.first;
    int to = next(from);
    while (to < edge.last && (node(from)->value > level) == (node(to)->value > level)) {
        from = std::exchange(to, next(to));
    }

    const double start = node(from)->value;
    const double t = ClampFraction((level - start) / (node(to)->value - start));
    const double position = from + (to - from) * t;
    const int nearest = Truncate(position + 0.5);
    const double fraction = (position - edge.first) / (edge.last - edge.first);
    return edge.isVertical ? Crossing{edge.line, nearest, fraction}
                           : Crossing{nearest, edge.line, fraction};
}

// The function where the line from the left to the right crossing meets the line from the bottom
// to the top one. The arguments are fractions of the edges.
double CContour::SaddleValue(const Cell& cell, double left, double right, double bottom,
                             double top) {
    const double v =
        ClampFraction(((right - left) * bottom + left) / (1.0 - (top - bottom) * (right - left)));
    const double u = (top - bottom) * v + bottom;
    return FieldAt(cell.i1 + (cell.i2 - cell.i1) * u, cell.j1 + (cell.j2 - cell.j1) * v);
}

// For a level that crosses the cell: two of its edges, or all four.
void CContour::TraceLeaf(const Cell& cell, int plane) {
    const auto [i1, i2, j1, j2] = cell;
    const double level = m_planes[plane];
    const bool above11 = Field(i1, j1) > level;
    const bool above12 = Field(i1, j2) > level;
    const bool above21 = Field(i2, j1) > level;
    const bool above22 = Field(i2, j2) > level;

    // In this order, a segment runs from the earlier crossing to the later one.
    std::array<Crossing, 4> crossings{};
    int count = 0;
    const auto add = [&](const Edge& edge) { crossings[count++] = FindCrossing(edge, level); };
    if (above11 != above12) add({true, i1, j1, j2, &CFnStr::leftRise});
    if (above11 != above21) add({false, j1, i1, i2, &CFnStr::lowerRun});
    if (above12 != above22) add({false, j2, i1, i2, &CFnStr::upperRun});
    if (above21 != above22) add({true, i2, j1, j2, &CFnStr::rightRise});

    const auto join = [&](const Crossing& a, const Crossing& b) {
        ExportLine(plane, a.i, a.j, b.i, b.j);
    };
    if (count == 2) return join(crossings[0], crossings[1]);

    const auto& [left, bottom, top, right] = crossings;
    const double saddle =
        SaddleValue(cell, left.fraction, right.fraction, bottom.fraction, top.fraction);
    if (saddle == level) {
        join(bottom, top);
        join(left, right);
    } else if ((saddle > level) == above22) {
        join(left, top);
        join(bottom, right);
    } else {
        join(left, bottom);
        join(top, right);
    }
}

}  // namespace kavrel
