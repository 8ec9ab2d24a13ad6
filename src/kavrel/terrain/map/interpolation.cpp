/*
 * Gives places an elevation as a weighted mean of known elevations around them. Interpolate picks
 * candidates from a SampleTree and WeightedMean combines them; the section methods lay out their
 * places first and then fill in z. IntpSectionForTriExt instead weighs the three corners of the
 * triangle that holds the place. Section and point queries come in millimetres while the terrain
 * is in metres, so one side is converted before anything is compared. Trees are built for each
 * call and not kept.
 */
#include <algorithm>
#include <array>
#include <optional>

#include "kavrel/terrain/map/internal/sample_tree.h"
#include "kavrel/terrain/map/map_manage.h"
#include "kavrel/terrain/tin/internal/records.h"
#include "kavrel/terrain/tin/internal/tin_index.h"
#include "kavrel/utility/plane/internal/predicates.h"
#include "kavrel/utility/units.h"

namespace kavrel {
namespace {

using internal::Corners;
using internal::Neighbour;
using internal::SampleTree;

/// The candidates that are nearer than the one of this rank take part.
constexpr std::size_t kFirstLeftOut = 16;

// The tree gives squared distances, and WeightedMean weighs by 1 / distance whatever that holds.
// So inverseSquare uses them as they come, and inverseDistance takes the root first.
enum class Weight { inverseDistance, inverseSquare };

/// The mean weighted by 1 / distance, of at least one neighbour, the nearest first.
double WeightedMean(std::span<const Neighbour> neighbours) {
    // Measured against the nearest, no weight overflows and level ground stays exactly level.
    const Neighbour& nearest = neighbours.front();
    // Distances 1 and 3 with elevations 10 and 14 give weights 1 and 1/3; the rises sum to 4/3,
    // the weights to 4/3, and the mean is 11.
    double rises = 0.0;
    double weights = 0.0;
    for (const auto& [distance, z] : neighbours) {
        // The comparison avoids 0 / 0 for samples at the very place. They get weight 1 and all
        // others 0, so they decide alone.
        const double weight = distance == nearest.distance ? 1.0 : nearest.distance / distance;
        rises += weight * (z - nearest.z);
        weights += weight;
    }
    return nearest.z + rises / weights;
}

std::optional<double> Interpolate(SampleTree& samples, const CDPoint& place, Weight weight) {
    // When all that were found tie for the nearest, there may be more such.
    for (std::size_t count = kFirstLeftOut;; count *= 2) {
        std::span<Neighbour> found = samples.Nearest(place, count);
        if (found.empty()) return std::nullopt;
        if (weight == Weight::inverseDistance) {
            for (Neighbour& neighbour : found) neighbour.distance = std::sqrt(neighbour.distance);
        }
        // Fewer than asked for means that these are all the samples there are.
        if (found.size() < kFirstLeftOut) return WeightedMean(found);

        const double nearest = found.front().distance;
        const double limit = found[kFirstLeftOut - 1].distance;
        // Stops at the first neighbour as far as the sixteenth, which also leaves out any that tie
        // with it. Neighbours tied for the nearest are kept. With 20 at one distance, the first 16
        // are all alike and no end is found; asking for 32 brings in all 20 and whatever lies
        // beyond, where the end is.
        const auto end = std::ranges::find_if(found, [&](const Neighbour& neighbour) {
            return neighbour.distance >= limit && neighbour.distance != nearest;
        });
        if (end != found.end() || found.size() < count) return WeightedMean({found.begin(), end});
    }
}

/// Terrain points for queries in millimetres.
SampleTree InMillimetres(const auto& points) {
    SampleTree samples;
    // Only the place is converted; the elevation stays in the terrain's unit.
    for (const CVector& p : points) samples.Add(MToMm(CDPoint(p)), p.z);
    return samples;
}

/// Gives the section's points their places, and leaves their elevations.
std::span<CVector> LayOutSection(CDPoint p1, CDPoint p2, long n, CVector* out) {
    if (n < 0 || out == nullptr) return {};
    // Set apart from the loop, so that n = 0 never gets to the division by n.
    out[0] = p1;
    for (long k = 1; k <= n; ++k) out[k] = p1 + (p2 - p1) * (static_cast<double>(k) / n);
    return {out, static_cast<std::size_t>(n) + 1};
}

// Takes the tree by value because searching changes it. One tree serves the whole section, so the
// splits made for one place speed up the next.
void InterpolateSection(SampleTree samples, std::span<CVector> section) {
    for (CVector& p : section) p.z = Interpolate(samples, p, Weight::inverseDistance).value_or(p.z);
}

// A mean by distance and not a plane through the corners: at a corner it gives that corner's
// elevation, but on an edge the opposite corner still counts. Neighbouring triangles can therefore
// differ along their common edge.
void InterpolateInTriangle(const Corners& corners, CVector& p) {
    std::array<Neighbour, 3> neighbours;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        neighbours[i] = {(MToMm(CDPoint(corners[i])) - p).GetLength(), corners[i].z};
    }
    // WeightedMean takes the first neighbour for the nearest.
    std::ranges::sort(neighbours, {}, &Neighbour::distance);
    p.z = WeightedMean(neighbours);
}

/// In plan, its edges included.
bool Holds(const Corners& corners, const CDPoint& place) {
    const auto& [a, b, c] = corners;
    const int turn = internal::Orientation(a, b, c);
    // A place is outside when it lies on the wrong side of some edge. Comparing with -turn works
    // for either winding and lets 0, a place on the edge's line, pass. A triangle without area
    // holds nothing.
    return turn != 0 && internal::Orientation(a, b, place) != -turn &&
           internal::Orientation(b, c, place) != -turn &&
           internal::Orientation(c, a, place) != -turn;
}

/// For a net that insertion has not vouched for, which may have holes and overlaps.
void InterpolateInEveryTriangle(const SimCom& tin, std::span<CVector> section) {
    if (section.empty()) return;
    // The places are sorted along the axis on which the section is longer, so that each triangle
    // need only be tested against those within its extent.
    const CDPoint run = section.back() - section.front();
    const auto along = [&](const CDPoint& p) {
        return std::fabs(run.x) >= std::fabs(run.y) ? p.x : p.y;
    };
    const auto position = [&](const CVector* p) { return along(MmToM(CDPoint(*p))); };
    // Pointers are sorted, so the section keeps its own order.
    std::vector<CVector*> ordered;
    for (CVector& p : section) {
        // NaN would break the ordering that the sort and the binary search rely on.
        if (IsFinite(CDPoint(p))) ordered.push_back(&p);
    }
    std::ranges::sort(ordered, {}, position);

    // Runs in ascending order of ids, and a later triangle overwrites z, so the highest id wins
    // where several hold a place.
    for (const auto& [id, triangle] : tin.GetTriangleMap()) {
        const std::optional<Corners> corners = internal::CornersOf(tin, triangle);
        if (!corners) continue;
        const auto [low, high] =
            std::minmax({along((*corners)[0]), along((*corners)[1]), along((*corners)[2])});
        // With places at every whole metre and a triangle from 2.5 to 4.2, only 3 and 4 are
        // tested. Writing z doesn't disturb the order, which depends on the place alone.
        auto p = std::ranges::lower_bound(ordered, low, {}, position);
        for (; p != ordered.end() && position(*p) <= high; ++p) {
            if (Holds(*corners, MmToM(CDPoint(**p)))) InterpolateInTriangle(*corners, **p);
        }
    }
}

}  // namespace

void CMapManage::DoInterpolation() {
    SampleTree samples;
    // No conversion here: points and nodes are both in the terrain's unit.
    for (const CVector& p : m_arrPoint) samples.Add(p, p.z);
    SetProgressInit(std::ssize(Nodes()), {});
    for (CVector& node : Nodes()) {
        node.z = Interpolate(samples, node, Weight::inverseSquare).value_or(node.z);
        StepIt();
    }
    EndProgress();
}

double CMapManage::GetElevationOnPoint(CSketra* /*pSkt*/, const CVector& q) const {
    // Every call goes through all the points to build the tree, so many queries cost far more this
    // way than as one section.
    SampleTree samples = InMillimetres(m_arrPoint);
    return Interpolate(samples, q, Weight::inverseDistance).value_or(0.0);
}

void CMapManage::IntpSectionForTri(const CDPoint& p1, const CDPoint& p2, long n,
                                   CVector* out) const {
    SampleTree samples;
    samples.Reserve(GetPointMap().size());
    for (const auto& [id, p] : GetPointMap()) samples.Add(MToMm(internal::PlaceOf(p)), p.m_dZ);
    InterpolateSection(std::move(samples), LayOutSection(p1, p2, n, out));
}

void CMapManage::IntpSectionForGrid(const CDPoint& p1, const CDPoint& p2, long n,
                                    CVector* out) const {
    InterpolateSection(InMillimetres(Nodes()), LayOutSection(p1, p2, n, out));
}

void CMapManage::IntpSectionForTriExt(const CDPoint& p1, const CDPoint& p2, long n, CVector* out,
                                      CSketra* /*pSkt*/) const {
    const std::span<CVector> section = LayOutSection(p1, p2, n, out);
    // Where the index is not sure of a point's triangle, or a host's write may have let triangles
    // overlap, a pass over all of them decides.
    if (!internal::TinIndex::IsWhole(*m_pSimCom)) {
        InterpolateInEveryTriangle(*m_pSimCom, section);
        return;
    }
    // All triangles are looked up before any elevation is written, so that the full pass can still
    // take over the whole section.
    std::vector<const simplex2*> triangles;
    triangles.reserve(section.size());
    for (const CVector& p : section) {
        const CDPoint place = MmToM(CDPoint(p));
        const simplex2* triangle =
            IsFinite(place) ? internal::TinIndex::TriangleAt(*m_pSimCom, place) : nullptr;
        // A finite place without a triangle may be outside the TIN or merely unclear to the index,
        // so the full pass settles it. A section that runs past the TIN therefore takes the slow
        // way.
        if (triangle == nullptr && IsFinite(place)) {
            InterpolateInEveryTriangle(*m_pSimCom, section);
            return;
        }
        // A place that isn't finite adds a null, which keeps triangles[k] in step with section[k].
        triangles.push_back(triangle);
    }
    for (std::size_t k = 0; k < section.size(); ++k) {
        if (triangles[k] == nullptr) continue;
        if (const auto corners = internal::CornersOf(*m_pSimCom, *triangles[k])) {
            InterpolateInTriangle(*corners, section[k]);
        }
    }
}

void CMapManage::QuickSort(double* v, int n) {
    if (n > 0) _qs(v, 0, n - 1);
}

// The upper bound is included, hence hi + 1 below.
void CMapManage::_qs(double* v, int lo, int hi) {
    if (lo >= hi) return;
    // std::sort needs a consistent order, which NaN breaks, so the numbers are moved to the front
    // and only they are sorted: 3, NaN, 1 becomes 1, 3, NaN.
    std::sort(v + lo, std::partition(v + lo, v + hi + 1, [](double d) { return !std::isnan(d); }));
}

void CMapManage::_swap(double* v, int i, int j) {
    std::swap(v[i], v[j]);
}

}  // namespace kavrel
