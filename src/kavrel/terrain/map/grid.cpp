/*
 * Builds the grid, colours its nodes and moves the terrain to and from an archive. The nodes lie
 * in one array, column after column, and m_gridShape changes together with it. Colours are worked
 * out once, from the elevations and extremes of that moment, so both must be in place before
 * SetColor. They are kept apart from the nodes with a shape of their own, and NodeColour uses them
 * only while the two shapes agree.
 */
#include <algorithm>
#include <array>
#include <climits>
#include <memory>

#include "kavrel/platform/core/archive.h"
#include "kavrel/terrain/map/map_manage.h"

namespace kavrel {
namespace {

/// Version 0 has no points.
constexpr std::int32_t kVersion = 1;
// Also keeps both counts of a grid within the 32 bits that Store writes them in.
constexpr long kMaxNodes = INT_MAX;
constexpr std::size_t kComponents = 3;

/// In percent. The fourth has the single precision that stored colours were computed with.
constexpr std::array<double, 5> kRampStops = {0.0, 31.0, 52.0, 76.3F, 100.0};

double PercentOfRange(double z, double lowest, double highest) {
    const double percent = (z - lowest) / (highest - lowest) * 100.0;
    // Equal extremes divide by zero above, and the result is dropped here. NaN has to be caught
    // before the clamp, which would let it through.
    return highest == lowest || std::isnan(percent) ? 50.0 : std::clamp(percent, 0.0, 100.0);
}

strCOLOR ColourOnRamp(const strCOLOR* ramp, double percent) {
    std::size_t i = 0;
    while (i + 2 < kRampStops.size() && percent >= kRampStops[i + 1]) ++i;
    const auto blend = [&](double strCOLOR::*component) {
        const double rise = ramp[i + 1].*component - ramp[i].*component;
        return ramp[i].*component +
               (percent - kRampStops[i]) * rise / (kRampStops[i + 1] - kRampStops[i]);
    };
    return {blend(&strCOLOR::dC1), blend(&strCOLOR::dC2), blend(&strCOLOR::dC3)};
}

/// Null for a count of 0. Takes memory only for what the archive does hold.
template <class T>
std::unique_ptr<T[]> ReadArray(CArchive& ar, std::size_t count) {
    if (count == 0) return nullptr;
    std::vector<T> values;
    while (values.size() < count) values.push_back(ar.Read<T>());
    // The members own plain arrays that are released with delete[], so the vector can't be handed
    // over itself.
    auto array = std::make_unique<T[]>(count);
    std::ranges::copy(values, array.get());
    return array;
}

// Takes over the new array and deletes the old one. Callers that pass nullptr must name T, which
// can't be deduced from it.
template <class T>
void Replace(T*& owned, std::unique_ptr<T[]> array) {
    delete[] std::exchange(owned, array.release());
}

}  // namespace

void CMapManage::ClearMap() {
    Replace<CVector>(m_pGrid, nullptr);
    m_gridShape = {};
}

void CMapManage::MakeGridLine(CDRect rect) {
    // Comes before the checks, so a refused size leaves no grid rather than the old one.
    ClearMap();
    if (m_nGridRow < 2 || m_nGridCol < 2) return;
    // Dividing avoids an overflow in the product. For 50000 x 50000 the quotient is 42949, which
    // 50000 exceeds. The check above rules out a zero divisor here and in the spacing below.
    if (m_nGridRow > kMaxNodes / m_nGridCol) throw CMemoryException();
    const Shape shape{static_cast<std::size_t>(m_nGridRow), static_cast<std::size_t>(m_nGridCol)};
    Replace(m_pGrid, std::make_unique<CVector[]>(shape.Count()));
    m_gridShape = shape;

    for (std::size_t column = 0; column < shape.columns; ++column) {
        for (std::size_t row = 0; row < shape.rows; ++row) {
            CVector& node = m_pGrid[shape.Index(column, row)];
            // The outer nodes lie on the border: 5 columns over a width of 100 stand at 0, 25, 50,
            // 75 and 100 from the left.
            node.x = rect.left + column * rect.Width() / (shape.columns - 1);
            node.y = rect.top + row * rect.Height() / (shape.rows - 1);
        }
    }
}

void CMapManage::SetColor(long /*nUnused*/, const strCOLOR* ramp, const double* /*pUnused*/) {
    // Without a ramp this is all that happens, and the nodes fall back to the shade.
    Replace<double>(m_pNodeColor, nullptr);
    if (ramp == nullptr || Nodes().empty()) return;
    Replace(m_pNodeColor, std::make_unique<double[]>(kComponents * Nodes().size()));
    m_colourShape = m_gridShape;

    double* next = m_pNodeColor;
    for (const CVector& node : Nodes()) {
        const strCOLOR colour = ColourOnRamp(ramp, PercentOfRange(node.z, m_dMinZ, m_dMaxZ));
        for (const double component : {colour.dC1, colour.dC2, colour.dC3}) *next++ = component;
    }
}

strCOLOR CMapManage::NodeColour(std::size_t node) const {
    // Comparing node counts wouldn't do: 2 x 6 and 3 x 4 both have 12 nodes, but laid out
    // differently.
    if (m_pNodeColor == nullptr || m_colourShape != m_gridShape) {
        return {0.0, m_dShadeA * m_pGrid[node].z + m_dShadeB, 0.0};
    }
    const double* components = m_pNodeColor + kComponents * node;
    return {components[0], components[1], components[2]};
}

void CMapManage::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        Store(ar);
    } else {
        Load(ar);
    }
}

// The order of the fields must match Load.
void CMapManage::Store(CArchive& ar) {
    const Shape shape = GridShape();
    ar << kVersion << static_cast<std::int32_t>(shape.rows)
       << static_cast<std::int32_t>(shape.columns) << m_dZScale;
    m_arrPoint.Serialize(ar);
    for (const CVector& node : Nodes()) ar << node;
    for (std::size_t node = 0; node < shape.Count(); ++node) {
        // Writes three components for every node even when there are no colours, as Load expects.
        // After loading, a former shade is a fixed colour that no longer follows m_dShadeA and
        // m_dShadeB.
        const strCOLOR colour = NodeColour(node);
        ar << colour.dC1 << colour.dC2 << colour.dC3;
    }
}

void CMapManage::Load(CArchive& ar) {
    const bool hasPoints = ar.Read<std::int32_t>() > 0;
    const int rows = ar.ReadCount();
    // The limit depends on the rows, so that the product stays within kMaxNodes; max keeps 0 rows
    // from dividing by zero.
    const int columns = ar.ReadCount(kMaxNodes / std::max(rows, 1));
    const Shape shape{static_cast<std::size_t>(rows), static_cast<std::size_t>(columns)};
    const auto zScale = ar.Read<double>();
    CVectorArray points;
    if (hasPoints) points.Serialize(ar);
    auto nodes = ReadArray<CVector>(ar, shape.Count());
    auto colours = ReadArray<double>(ar, kComponents * shape.Count());

    // Everything has been read into locals by now, so an archive that fails earlier leaves the
    // members untouched.
    m_dZScale = zScale;
    if (hasPoints) m_arrPoint = std::move(points);
    Replace(m_pGrid, std::move(nodes));
    Replace(m_pNodeColor, std::move(colours));
    m_gridShape = m_colourShape = shape;
    if (m_pGrid == nullptr) return;
    m_nGridRow = rows;
    m_nGridCol = columns;
}

}  // namespace kavrel
