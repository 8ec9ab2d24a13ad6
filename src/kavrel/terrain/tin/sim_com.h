#pragma once

#include <map>
#include <memory>
#include <string>

#include "kavrel/terrain/tin/simplex.h"
#include "kavrel/utility/extent.h"
#include "kavrel/utility/vector.h"

namespace kavrel {

namespace internal {
class TinIndex;
}

/// A triangulated irregular network (TIN), built point by point as a Delaunay triangulation, in
/// whatever unit its caller uses:
///
///     tin.Initialize();
///     tin.SetBoundryRect(extent, lowestElevation);
///     tin.New();
///     for (const CVector& p : points) tin.AddPoint(p.x, p.y, p.z);
///
/// A bearing is an angle in radians from +x, counter-clockwise, as riwi gives it.
///
/// Behind the maps stands an index of neighbours. It keeps ids only, and every insertion by the
/// host checks what it reads of it against the maps, so a host may write into them as it likes:
/// after a write that leaves a Delaunay net, insertion goes on as from the maps alone, only perhaps
/// slower. Import and the terrain map insert their points in loops of their own, which write the
/// maps when they end, or before they show a message or a progress step, where host code may run.
/// After such a call each point checks what it reads, or the loop compares all maps at once, and
/// the loops end as after inserting the same points one by one.
class SimCom {
public:
    std::map<int, simplex0> m_mapPoint;
    std::map<int, simplex2> m_mapTriangle;
    /// Number from 1 -> the points of a triangle whose circumcircle held the latest point.
    std::map<int, simplex2> m_mapTriangleCut;
    /// Bearing from the latest point -> id, for the points of those triangles.
    std::map<double, int> m_mapPolygon;
    /// Bearing toward the centre -> id, for the points of the border, which so runs
    /// counter-clockwise.
    std::map<double, int> m_mapBorder;
    /// The border as it was when the latest AddPoint began.
    std::map<double, int> m_mapBorderOld;
    /// Point id -> the number of its border edges, 1 or 2, that the latest point saw from outside.
    std::map<int, int> m_mapBorderTouch;
    /// Number from 1 -> id of a triangle that the latest point replaced.
    std::map<int, int> m_mapTriangleToDelete;
    /// Point id -> 0, for the points in m_mapTriangleCut.
    std::map<int, int> m_mapPointOfCut;
    /// The ids given last. None is given twice, nor one that the maps hold; one beyond INT_MAX
    /// raises CException, and the insertion that needed it leaves the TIN as it was.
    int m_nPLastID = 0;
    int m_nTLastID = 0;
    int m_nSpare = 0;
    /// The corners that New inserts and the window of Import. They widen to every border point.
    double m_dMinX = 0.0;
    double m_dMaxX = 0.0;
    double m_dMinY = 0.0;
    double m_dMaxY = 0.0;
    double m_dMinZ = 0.0;
    double m_dMaxZ = 0.0;
    /// The rectangle as given to SetBoundryRect.
    double m_dFrameLeft = 0.0;
    double m_dFrameTop = 0.0;
    double m_dFrameRight = 0.0;
    double m_dFrameBottom = 0.0;
    /// The centroid of the first two points and the first one that lies clearly off their line, so
    /// that bearings toward it order the border; while there is none, the first one off it at all.
    double m_dCenterX = 0.0;
    double m_dCenterY = 0.0;
    /// The frame is done: from now on a point replaces the triangles whose circumcircle holds it.
    bool m_bStarted = false;
    /// Set by every change, and cleared only by the host.
    bool m_bChanged = false;

    // State and frame: sim_com.cpp

    /// Leaves a TIN without points that is not started.
    void Initialize();
    /// Sets the frame, and the bounds a tenth of its size beyond it on every side.
    void SetBoundryRect(const CDRect& rect, double z);
    /// Turns a frame in space about its first corner, about the vertical and then about the x
    /// direction, and makes its corners, at elevation 0, the points 1 to 4. An edge of length 0
    /// gives no turn. The triangles stay as they are until the next insertion.
    void SetBoundryRectOrgin(const CVector corner[4]);
    /// Inserts the corners of the bounds at m_dMinZ and starts the TIN. With more than three points
    /// it is too late for that, which a message box says unless the TIN is started.
    void New();
    /// A started TIN of two triangles over 0..w by 0..h; without them when w or h is 0.
    void NewForImport(int w, int h);

    double GetMinX() const { return m_dMinX; }
    double GetMaxX() const { return m_dMaxX; }
    double GetMinY() const { return m_dMinY; }
    double GetMaxY() const { return m_dMaxY; }
    double GetMinZ() const { return m_dMinZ; }
    double GetMaxZ() const { return m_dMaxZ; }
    int GetPLastID() const { return m_nPLastID; }
    int GetTLastID() const { return m_nTLastID; }
    bool GetChanged() const { return m_bChanged; }
    /// After true, the next insertion reads the whole net anew at once.
    void SetChanged(bool b);
    const std::map<int, simplex0>& GetPointMap() const { return m_mapPoint; }
    const std::map<int, simplex2>& GetTriangleMap() const { return m_mapTriangle; }
    /// Always 0.0; the radius is simplex2::getRadius.
    double GetTriangleRadius(int /*id*/) const { return 0.0; }

    // Insertion: sim_com.cpp, by internal/tin_index.cpp

    /// Inserts a point under the next id. It is dropped when it is not finite, or when its x and y,
    /// rounded up to five decimals, are those of an earlier point. There is no triangle and no
    /// border while all points lie on one line.
    ///
    /// A started TIN that was a Delaunay triangulation of its points is one afterwards. After Open,
    /// or after SetChanged(true), the whole net is read anew first, and triangles that don't make
    /// it one are replaced. Other writes by the host are seen where the insertion reaches: the
    /// triangles that it cuts, those beside them and their points. A change there, or in the number
    /// of points, triangles or border points or in the last ids, has the whole net read anew and
    /// mended too; a change elsewhere goes unseen until then, and the net is a Delaunay
    /// triangulation only as far as it was one before.
    /// A point outside the border that lies in a circumcircle is reported in a message box.
    ///
    /// An insertion that fails, by running out of ids or of memory, leaves the TIN as it was. The
    /// message box comes after the point is in: an exception from it leaves the point in, and the
    /// TIN a whole net.
    ///
    /// Before the TIN is started, a point only joins the border edges that it sees, and that takes
    /// a pass over the net.
    void AddPoint(double x, double y, double z);

    // The steps of an insertion, one by one: steps.cpp
    // An id that the TIN doesn't hold makes no triangle and no entry by bearing.

    /// Joins point id, at (x, y), to the border edges that it sees. True when there are any.
    bool CheckBorder(int id, double x, double y, bool inside);
    /// Counts a touch of a border point in m_mapBorderTouch.
    void AddToBorder(int id);
    /// Takes the points that were touched twice off the border.
    void MakeNewBorder();
    /// Enters point id, at (x, y), into the border, and widens the bounds to the border.
    void AddPointPolygonBorder(int id, double x, double y);
    /// Enters point id into the polygon around (x, y), unless it or its bearing is there already.
    void AddPointPolygon(int id, double x, double y);
    /// Fills the polygon with a closed fan of triangles around the latest point.
    void AddNewTriangle(bool outside);
    /// Adds a triangle, with its circumcircle, under the next id.
    void AddTriangle(int p1, int p2, int p3);
    /// Notes a triangle in m_mapTriangleCut and its points in m_mapPointOfCut.
    void AddTriangleCut(int p1, int p2, int p3, int id);
    void AddPointOfTriToClear(int id);
    /// Computes a triangle's circumcircle. For points on a line its radius is infinite.
    void CalcMid(int id);
    /// The bearing of (dx, dy), from 0 to 2π; not a number for (0, 0).
    static double riwi(double dy, double dx);
    static double pi() { return kPi; }

    // Text files: text_files.cpp
    // Paths are in code page 949. Each returns whether it succeeded; if not, the TIN and an
    // existing file are as they were. A file to read fails as soon as it shows to be no text: at
    // a NUL byte, or at a line longer than 1 MiB.

    /// Writes the frame, the points and the triangles. The frame and the points read back exactly;
    /// circumcircles are rounded to four decimals. Fails for what Open would refuse: a point that
    /// is not finite, or a triangle of a point that the TIN lacks.
    bool Save(const std::string& path) const;
    /// Replaces the TIN by a started one from such a file. The file is damaged when it is empty,
    /// when a record is incomplete or no numbers, when a point is not finite, or when it names an
    /// id that it doesn't hold.
    bool Open(const std::string& path);
    /// Inserts those points of a list of "x y z" that lie strictly inside the bounds. Fails on a
    /// word that is no number and on a point that is not finite; one or two numbers left over at
    /// the end are ignored.
    bool Import(const std::string& path);
    /// Writes such a list of all points but the first four, which are the frame's corners.
    bool Export(const std::string& path) const;

private:
    friend class internal::TinIndex;

    /// Owns the index. It describes the maps of its own TIN, so a copy starts without one.
    class IndexSlot {
    public:
        IndexSlot();
        IndexSlot(const IndexSlot& src);
        IndexSlot& operator=(const IndexSlot& src);
        ~IndexSlot();

        const internal::TinIndex* Get() const { return m_index.get(); }
        internal::TinIndex* Get() { return m_index.get(); }
        internal::TinIndex& GetOrCreate(SimCom& tin);
        void Reset();

    private:
        std::unique_ptr<internal::TinIndex> m_index;
    };

    /// Takes everything but the three working maps that only AddPoint empties.
    void ReplaceBy(SimCom&& tin);

    IndexSlot m_index;
};

/// Rounds v to n decimals by adding a half and cutting toward zero, so -1.23456 becomes -1.2345.
/// A value too large to have such decimals stays as it is.
void RoundOff(double& v, int n);

/// A number from a to b, the same throughout one second of the clock; a unless b is above it.
double RandBetween(int a, int b);

}  // namespace kavrel
