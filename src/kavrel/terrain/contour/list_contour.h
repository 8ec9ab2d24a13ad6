#pragma once

#include <list>
#include <vector>

#include "kavrel/terrain/contour/contour.h"

namespace kavrel {

/// Collects the traced segments into strips, a list of them for each level.
///
/// Two ends are near when they are less than sqrt(10) diagonals of a secondary cell apart.
/// A level number that is not below GetNPlanes raises CInvalidArgException.
class CListContour : public CContour {
public:
    /// A polyline of node indices, which GetXi and GetYi turn into coordinates.
    using Strip = std::list<unsigned>;
    /// The strips in it are made with new and belong to the tracer.
    using StripList = std::list<Strip*>;

    CListContour() = default;
    /// The copy has strips of its own.
    CListContour(const CListContour& src);
    CListContour& operator=(const CListContour& src);
    ~CListContour() override;

    /// Both delete all strips.
    void InitMemory() override;
    void CleanMemory() override;

    /// Traces all levels and compacts their strips. Raises CInvalidArgException for a secondary
    /// grid with more nodes than an unsigned can number.
    void Generate() override;

    /// Extends the first strip that ends in one of the two nodes, or starts a new one.
    void ExportLine(int iPlane, int x1, int y1, int x2, int y2) override;

    /// Never null. The strips live until InitMemory or CleanMemory, which Generate, SetPlanes and
    /// SetSecondaryGrid call.
    StripList* GetLines(unsigned iPlane);

    /// Joins the strips that share an end node and drops repeated nodes. A strip whose ends are
    /// near then counts as closed, and open strips are welded to one another where their ends are
    /// near. Of several open strips, the last one left over is deleted unless both its ends lie on
    /// the border; all others stay.
    void CompactStrips();

    /// The area inside a strip, positive when it runs counter-clockwise. 0.0 when it is empty, or
    /// its ends are more than sqrt(20) cell diagonals apart.
    double Area(const Strip* pStrip) const;
    /// The share of its points with |x| > dR or |y| > dR; 0.0 when it is empty.
    double EdgeWeight(const Strip* pStrip, double dR) const;

    /// Checks the level number, and prints nothing.
    void DumpPlane(unsigned iPlane) const;
    /// Writes the strips of all levels: a line of x, a tab and y for each node, with 10 significant
    /// digits, and an empty line after each strip. False when the file can't be written; an
    /// existing one then stays as it was.
    bool PrintContour(const char* szPath) const;

protected:
    /// Moves the source's nodes to the target when the two share an end node, which stays once.
    bool MergeStrips(Strip* pTarget, Strip* pSource) const;
    /// Moves the source's nodes to the target when an end of one is near an end of the other.
    bool ForceMerge(Strip* pTarget, Strip* pSource) const;
    /// Whether both ends lie on the border of the rectangle.
    bool OnBoundary(const Strip* pStrip) const;

private:
    CDPoint PointOf(unsigned node) const;
    double SquaredDistance(unsigned a, unsigned b) const;
    bool AreNear(unsigned a, unsigned b) const;
    bool IsClosed(const Strip& strip) const;
    bool JoinPass(StripList& strips) const;
    void WeldOpenStrips(StripList& strips) const;
    void DeleteStrips();

    std::vector<StripList> m_strips;
};

}  // namespace kavrel
