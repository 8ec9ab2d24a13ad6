/*
 * Times triangulation, grid interpolation and sections of the terrain code, with Qhull, CGAL and
 * nanoflann as yardsticks. Each triangulation benchmark takes a MakePoints function, so all sides
 * run on the same generated points, which are made before the timed loop. PeakMemory adds a memory
 * counter to the triangulation runs. The table at the end pairs the runs by their registered names
 * and sets the limits on time and memory.
 */
#include <array>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <CGAL/Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <benchmark/benchmark.h>
#include <libqhull_r/qhull_ra.h>
#include <malloc.h>
#include <nanoflann.hpp>

#include "kavrel/drawiface/drawing/sketra.h"
#include "kavrel/platform/ui/status_bar.h"
#include "kavrel/terrain/map/map_manage.h"
#include "kavrel/utility/units.h"

#include "support/terrain.h"
#include "target.h"

namespace kavrel::bench {
namespace {

using Points = std::vector<CVector>;
using MakePoints = Points (*)(int count);

// LayGrid sets this many rows and columns, and Nanoflann reads kGridSide * kGridSide = 250,000
// nodes from the map, so both must use the same constant.
constexpr int kGridSide = 500;
constexpr int kSectionPoints = 1000;

// test::RandomPoints can also take a second argument, so this wrapper gives it the exact signature
// of MakePoints.
Points Random(int count) {
    return test::RandomPoints(count);
}

Points Rows(int count) {
    return test::GridPoints(count);
}

Points Rings(int count) {
    return test::RingPoints(count);
}

/// Half of them random, and the other half the same again, each shifted by a hundredth of a
/// millimetre in a random direction, as a survey whose points were taken twice.
Points NearRepeats(int count) {
    // The second argument differs from the one in Resurveyed, and the directions below have a
    // generator of their own. An odd count gives one point fewer, as both halves are count / 2.
    Points points = test::RandomPoints(count / 2, 3);
    std::mt19937_64 random(4);
    std::uniform_real_distribution<double> turn(0.0, kTwoPi);
    for (int i = 0; i < count / 2; ++i) {
        // Coordinates are in metres, so 1e-5 is a hundredth of a millimetre. The sum is a
        // temporary, made before push_back can move the points.
        points.push_back(points[i] + CVector(GetAngVecByRadian(turn(random)) * 1e-5));
    }
    return points;
}

/// A survey and the same survey read again from a list with four decimals.
Points Resurveyed(int count) {
    Points points = test::RandomPoints(count / 2, 5);
    for (int i = 0; i < count / 2; ++i) {
        const CVector& p = points[i];
        // Only x and y are rounded: 1234.56789 becomes 1234.5679, while the height stays as it
        // was. A copy is thus at most 0.05 mm away along each axis.
        points.emplace_back(std::round(p.x * 1e4) / 1e4, std::round(p.y * 1e4) / 1e4, p.z);
    }
    return points;
}

int Count(const benchmark::State& state) {
    return static_cast<int>(state.range(0));
}

/// How far the resident memory has risen, at most, since the construction.
class PeakMemory {
public:
    // The order matters: first the free heap memory goes back to the system, then the kernel's
    // peak is set down to what is still resident, and only then is the start read. Memory left
    // over from an earlier benchmark would otherwise hide part of the rise. This relies on glibc
    // and on Linux's /proc.
    PeakMemory() {
        malloc_trim(0);
        // The temporary stream is closed at the end of this statement, so the reset has reached
        // the kernel before PeakKiB reads the status.
        std::ofstream("/proc/self/clear_refs") << 5;  // resets the peak
        m_startKiB = PeakKiB();
    }

    double MiB() const { return (PeakKiB() - m_startKiB) / 1024.0; }

private:
    static double PeakKiB() {
        std::ifstream status("/proc/self/status");
        std::string word;
        while (status >> word && word != "VmHWM:") continue;
        // Stays 0 if the status cannot be read or has no such entry.
        double peak = 0.0;
        status >> peak;
        return peak;
    }

    // The peak in KiB just after the reset; MiB subtracts it from the later peak.
    double m_startKiB;
};

/// The site, or the extent of points beyond it.
CDRect FrameOf(const Points& points) {
    // Starting from the site means that the frame never gets smaller than it, even for no points
    // at all. In this rectangle top is the lesser y and bottom the greater.
    CDRect frame = test::kSite;
    for (const CVector& p : points) {
        frame = {{std::min(frame.left, p.x), std::min(frame.top, p.y)},
                 {std::max(frame.right, p.x), std::max(frame.bottom, p.y)}};
    }
    return frame;
}

// No side's time includes freeing its result.

/// The host's own loop.
void AddPoint(benchmark::State& state, MakePoints make) {
    const Points points = make(Count(state));
    const CDRect frame = FrameOf(points);
    // Taken after the points are made and before the TIN is, so the counter holds the memory of
    // the triangulation without that of its input.
    const PeakMemory memory;
    SimCom tin;
    for (auto _ : state) {
        // The TIN is declared outside the loop, so its final destruction is not timed. The frame
        // is set before New, and the points are added last.
        tin.Initialize();
        tin.SetBoundryRect(frame, 250.0);
        tin.New();
        test::AddPoints(tin, points);
    }
    state.counters["MiB"] = memory.MiB();
}

/// The terrain map's loop, from points that it has taken from a drawing, with or without a status
/// bar whose progress it shows.
void Triangulate(benchmark::State& state, MakePoints make, bool shown) {
    const Points points = make(Count(state));
    const CDRect frame = FrameOf(points);
    CSketra drawing;
    // The drawing holds just two points, at opposite corners of the frame. The points to
    // triangulate go straight into m_arrPoint below.
    drawing.Point3d(frame.left, frame.top, 250.0, kCurrentGroup, 1);
    drawing.Point3d(frame.right, frame.bottom, 250.0, kCurrentGroup, 1);
    CStatusBar statusBar;
    statusBar.Create();
    CMapManage map;
    if (shown) map.SetStatusBar(&statusBar);
    for (const CVector& p : points) map.m_arrPoint.Add(p);
    // By now the map has its own list of the points, so the counter leaves that list out.
    const PeakMemory memory;
    for (auto _ : state) map.ReadTrianglePoint(&drawing, ETT_POINT, "", FALSE, 0);
    state.counters["MiB"] = memory.MiB();
    // Divided by the number of points, so that runs of different sizes can be compared. The cast
    // keeps the division from being one of integers.
    state.counters["made"] = static_cast<double>(map.m_pSimCom->GetTLastID()) / points.size();
}

// BENCHMARK_CAPTURE passes only the state and the point function, which selects this overload.
void Triangulate(benchmark::State& state, MakePoints make) {
    Triangulate(state, make, false);
}

void TriangulateShown(benchmark::State& state, MakePoints make) {
    Triangulate(state, make, true);
}

/// One point after the other, each located from the one before.
void Cgal(benchmark::State& state, MakePoints make) {
    using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
    using Delaunay = CGAL::Delaunay_triangulation_2<Kernel>;
    // Converted before the timing starts, and taken from the site's origin as for Qhull.
    std::vector<Kernel::Point_2> places;
    for (const CVector& p : make(Count(state))) {
        places.emplace_back(p.x - test::kSiteOrigin.x, p.y - test::kSiteOrigin.y);
    }
    const PeakMemory memory;
    auto delaunay = std::make_unique<Delaunay>();
    for (auto _ : state) {
        // The first insertion has no face to start from. After that, each search starts at a face
        // of the vertex just inserted, which is short when consecutive points are neighbours, as
        // along a ring.
        Delaunay::Face_handle near;
        for (const Kernel::Point_2& place : places) near = delaunay->insert(place, near)->face();
    }
    state.counters["MiB"] = memory.MiB();
}

void Qhull(benchmark::State& state, MakePoints make) {
    // From the site's origin: at map coordinates, Qhull's rounding would merge many triangles.
    std::vector<coordT> coordinates;
    for (const CVector& p : make(Count(state))) {
        coordinates.push_back(p.x - test::kSiteOrigin.x);
        coordinates.push_back(p.y - test::kSiteOrigin.y);
    }
    const PeakMemory memory;
    const auto qh = std::make_unique<qhT>();
    // Qhull needs its state cleared once before the first call of qh_new_qhull.
    qh_zero(qh.get(), stderr);
    // An array rather than a literal, because Qhull takes the command as a non-const char pointer.
    // Qt has facets with more than three corners split, so that points in regular rows end as
    // triangles too.
    char options[] = "qhull d Qt Qbb Qc Qz";
    for (auto _ : state) {
        const int count = static_cast<int>(coordinates.size() / 2);
        // False tells Qhull that the coordinates were not allocated for it, so the vector keeps
        // ownership and must outlive the run.
        if (qh_new_qhull(qh.get(), 2, count, coordinates.data(), False, options, nullptr, stderr)) {
            state.SkipWithError("Qhull failed");
        }
    }
    state.counters["MiB"] = memory.MiB();
    // The long blocks are released first, then qh_memfreeshort releases the short ones along with
    // the rest of Qhull's memory. Both come after the memory has been read, and outside the
    // timing.
    qh_freeqhull(qh.get(), !qh_ALL);
    int longBlocks = 0;
    int longBytes = 0;
    qh_memfreeshort(qh.get(), &longBlocks, &longBytes);
}

// Shared by DoInterpolation and Nanoflann, so that both work on the same points and the same
// nodes. The numbers of rows and columns are set before the grid is made from them.
void LayGrid(CMapManage& map, int pointCount) {
    for (const CVector& p : Random(pointCount)) map.m_arrPoint.Add(p);
    map.SetGridRow(kGridSide);
    map.SetGridCol(kGridSide);
    map.MakeGridLine(test::kSite);
}

void DoInterpolation(benchmark::State& state) {
    CMapManage map;
    LayGrid(map, Count(state));
    for (auto _ : state) map.DoInterpolation();
}

// The interface that nanoflann expects of a point set. Returning false from kdtree_get_bbox makes
// it work out the bounding box itself. The tree keeps a reference to the cloud, so the cloud has
// to outlive it.
struct Cloud {
    std::size_t kdtree_get_point_count() const { return places.size(); }
    double kdtree_get_pt(std::size_t i, std::size_t axis) const { return places[i][axis]; }
    bool kdtree_get_bbox(auto& /*box*/) const { return false; }

    std::vector<std::array<double, 2>> places;
};

void Nanoflann(benchmark::State& state) {
    using Metric = nanoflann::L2_Simple_Adaptor<double, Cloud>;
    constexpr std::size_t kNeighbours = 16;
    CMapManage map;
    LayGrid(map, Count(state));
    Cloud cloud;
    for (const CVector& p : map.m_arrPoint) cloud.places.push_back({p.x, p.y});

    for (auto _ : state) {
        // Built inside the loop, so the time covers the index as well as one search of 16
        // neighbours for each of the 250,000 nodes.
        const nanoflann::KDTreeSingleIndexAdaptor<Metric, Cloud, 2> tree(2, cloud);
        std::uint32_t indices[kNeighbours];
        double distances[kNeighbours];
        for (const CVector& node : std::span(map.m_pGrid, kGridSide * kGridSide)) {
            const double place[] = {node.x, node.y};
            benchmark::DoNotOptimize(tree.knnSearch(place, kNeighbours, indices, distances));
        }
    }
}

/// Along the site's diagonal.
void Section(benchmark::State& state, bool inTriangles) {
    CMapManage map;
    // The TIN is built before the timing; the loop measures only the sections through it.
    test::Triangulate(*map.m_pSimCom, Random(Count(state)));
    // The site is in metres, but the section functions are given millimetres.
    const CDPoint from = MToMm(test::kSite.TopLeft());
    const CDPoint to = MToMm(test::kSite.BottomRight());
    // The calls below pass one less than the size: 999 for a buffer of 1,000 points.
    Points section(kSectionPoints);
    for (auto _ : state) {
        if (inTriangles) {
            map.IntpSectionForTriExt(from, to, kSectionPoints - 1, section.data(), nullptr);
        } else {
            map.IntpSectionForTri(from, to, kSectionPoints - 1, section.data());
        }
    }
}

// The single iteration is part of the measurement. Cgal inserts into one triangulation throughout,
// so a second pass would only find points that are already there, and Qhull frees its result once,
// after the loop. A later Arg adds a size to the 100,000 set here.
void Once(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(100'000)->Iterations(1)->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(Triangulate, random, Random)->Apply(Once)->Arg(1'000'000);
BENCHMARK_CAPTURE(AddPoint, random, Random)->Apply(Once)->Arg(1'000'000);
BENCHMARK_CAPTURE(Qhull, random, Random)->Apply(Once)->Arg(1'000'000);
BENCHMARK_CAPTURE(TriangulateShown, random, Random)->Apply(Once)->Arg(1'000'000);
BENCHMARK_CAPTURE(Triangulate, rings, Rings)->Apply(Once)->Arg(1'000'000);
BENCHMARK_CAPTURE(TriangulateShown, rings, Rings)->Apply(Once)->Arg(1'000'000);
// At 1,000,000 points the host's loop takes minutes here.
BENCHMARK_CAPTURE(AddPoint, rings, Rings)->Apply(Once);
BENCHMARK_CAPTURE(Cgal, rings, Rings)->Apply(Once)->Arg(1'000'000);
BENCHMARK_CAPTURE(Qhull, rings, Rings)->Apply(Once)->Arg(1'000'000);
// A second registration under the same name, told apart by its argument:
// "Triangulate/random/40000" is the reference for the near repeats, which run at the same size.
BENCHMARK_CAPTURE(Triangulate, random, Random)
    ->Arg(40'000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Triangulate, nearRepeats, NearRepeats)
    ->Arg(40'000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Qhull, nearRepeats, NearRepeats)
    ->Arg(40'000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Triangulate, resurveyed, Resurveyed)->Apply(Once);
BENCHMARK_CAPTURE(Qhull, resurveyed, Resurveyed)->Apply(Once);
BENCHMARK_CAPTURE(Triangulate, rows, Rows)->Apply(Once);
BENCHMARK_CAPTURE(AddPoint, rows, Rows)->Apply(Once);
BENCHMARK_CAPTURE(Qhull, rows, Rows)->Apply(Once);
BENCHMARK_CAPTURE(Triangulate, hillside, test::HillsidePoints)->Apply(Once);
BENCHMARK_CAPTURE(AddPoint, hillside, test::HillsidePoints)->Apply(Once);
BENCHMARK_CAPTURE(Qhull, hillside, test::HillsidePoints)->Apply(Once);
BENCHMARK_CAPTURE(Triangulate, hill, test::HillPoints)->Apply(Once);
BENCHMARK_CAPTURE(AddPoint, hill, test::HillPoints)->Apply(Once);
BENCHMARK_CAPTURE(Qhull, hill, test::HillPoints)->Apply(Once);
BENCHMARK(DoInterpolation)->Apply(Once);
BENCHMARK(Nanoflann)->Apply(Once);
BENCHMARK_CAPTURE(Section, points, false)->Apply(Once);
BENCHMARK_CAPTURE(Section, triangles, true)->Apply(Once);

// With an infinite limit the table prints the ratio and a dash, with no verdict.
constexpr double kReported = HUGE_VAL;

// The names must match the registered ones exactly, with the capture name and the argument, or the
// row is left out of the table. Rows print in this order, and an indented title refers to a row
// above it, so such rows have to stay together.
const bool kAdded = AddTargets({
    {"TIN of 100,000 random points / Qhull", "Triangulate/random/100000", "Qhull/random/100000",
     0.6},
    {"  the same by the host's AddPoint loop / Qhull", "AddPoint/random/100000",
     "Qhull/random/100000", kReported},
    {"TIN of 1,000,000 random points / Qhull", "Triangulate/random/1000000", "Qhull/random/1000000",
     0.6},
    {"  the same by the host's AddPoint loop / Qhull", "AddPoint/random/1000000",
     "Qhull/random/1000000", kReported},
    {"Memory for 100,000 random points / Qhull", "Triangulate/random/100000", "Qhull/random/100000",
     1.0, "MiB"},
    {"Memory for 1,000,000 random points / Qhull", "Triangulate/random/1000000",
     "Qhull/random/1000000", 1.0, "MiB"},
    {"  the same with a status bar / without", "TriangulateShown/random/100000",
     "Triangulate/random/100000", 1.2},
    {"  the same with a status bar / without", "TriangulateShown/random/1000000",
     "Triangulate/random/1000000", 1.2},
    {"TIN of 40,000 points, half repeated 0.01 mm away / as many random",
     "Triangulate/nearRepeats/40000", "Triangulate/random/40000", 2.0},
    {"  the same / Qhull", "Triangulate/nearRepeats/40000", "Qhull/nearRepeats/40000", 1.0},
    {"TIN of a survey and its list at four decimals, 100,000 points / Qhull",
     "Triangulate/resurveyed/100000", "Qhull/resurveyed/100000", 1.0},
    {"TIN of 1,000,000 points on 200 closed rings / CGAL one by one", "Triangulate/rings/1000000",
     "Cgal/rings/1000000", 2.0},
    {"  the same with a status bar / without", "TriangulateShown/rings/1000000",
     "Triangulate/rings/1000000", 1.2},
    {"  the host's AddPoint loop on 100,000 of them / CGAL one by one", "AddPoint/rings/100000",
     "Cgal/rings/100000", kReported},
    {"  CGAL one by one / Qhull", "Cgal/rings/1000000", "Qhull/rings/1000000", kReported},
    {"Memory for 1,000,000 points on rings / Qhull", "Triangulate/rings/1000000",
     "Qhull/rings/1000000", 1.0, "MiB"},
    {"TIN of 100,000 points in rows / Qhull", "Triangulate/rows/100000", "Qhull/rows/100000", 1.0},
    {"  the same by the host's AddPoint loop / Qhull", "AddPoint/rows/100000", "Qhull/rows/100000",
     kReported},
    {"TIN of 100,000 points along a hillside's contour lines / Qhull",
     "Triangulate/hillside/100000", "Qhull/hillside/100000", 1.0},
    {"  the same by the host's AddPoint loop / Qhull", "AddPoint/hillside/100000",
     "Qhull/hillside/100000", kReported},
    {"TIN of 100,000 points along a hill's closed contour lines / Qhull", "Triangulate/hill/100000",
     "Qhull/hill/100000", 1.0},
    {"  the same by the host's AddPoint loop / Qhull", "AddPoint/hill/100000", "Qhull/hill/100000",
     kReported},
    {"500 x 500 nodes from 100,000 points / nanoflann", "DoInterpolation/100000",
     "Nanoflann/100000", 1.5},
    {"Section of 1,000 points from the TIN's points / building the TIN", "Section/points/100000",
     "AddPoint/random/100000", 0.1},
    {"Section of 1,000 points within its triangles / building the TIN", "Section/triangles/100000",
     "AddPoint/random/100000", 0.1},
});

}  // namespace
}  // namespace kavrel::bench
