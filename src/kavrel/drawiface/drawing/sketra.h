#pragma once

#include "kavrel/drawiface/drawing/sketra_base.h"
#include "kavrel/platform/core/arrays.h"

namespace kavrel {

/// A drawing that can be moved and turned as a whole, and labelled.
class CSketra : public CSketraBase {
public:
    CSketra() = default;
    /// A sub-drawing: empty, with the parent's layer, colours, text style and dimension style. It
    /// doesn't refer to the parent afterwards. Null gives the settings of a new drawing.
    explicit CSketra(const CSketra* pParent);

    // Scale and place: sketra.cpp

    /// Returns the previous scale.
    double SetScaleDim(double dScale) { return std::exchange(m_settings.dim.scale, dScale); }
    /// A size on paper in drawing units.
    double Always(double dSize) const { return dSize * GetScaleDim(); }

    /// These transform every entity. The current point and the settings stay.
    void Move(double dx, double dy, double dz);
    void Move(const CVector& v) { Move(v.x, v.y, v.z); }
    /// About (x, y), by an angle in radians.
    void Rotate(double dRadian, double x, double y);
    /// About xyCenter, by the direction angle of vAng, which may have any length but 0.
    void Rotate(const CDPoint& xyCenter, const CDPoint& vAng);

    /// The corner of the extent with the smallest coordinates.
    CVector GetPosition() const { return GetExtCube().first; }

    /// Exchanges the axes of v and returns it. nX, nY and nZ name the axis that each coordinate is
    /// taken from (1 x, 2 y, 3 z), negated by a negative number; dZ is added to what is taken from
    /// z. Any other number leaves v unchanged.
    CVector& Transxyz(CVector& v, long nX, long nY, long nZ, double dZ) const;

    /// As the view that shows the drawing converts them; without one, at a pixel per unit.
    CDPoint ClientToExt(long px, long py) const;
    CDPoint ClientToExt(const CPoint& point) const { return ClientToExt(point.x, point.y); }
    CPoint ExtToClient(double x, double y) const;
    CPoint ExtToClient(const CDPoint& xy) const { return ExtToClient(xy.x, xy.y); }

    // Leaders: leaders.cpp. They are made of lines, solids and texts. Their texts are level and of
    // the current height, whatever the text angle and alignment are.

    /// A level leader of signed length from (x, y), then strName above and strText under its far
    /// end. With bArrow an arrowhead points at (x, y).
    void DimTextLineExt(double x, double y, double dLength, const CString& strName,
                        const CString& strText, int bArrow);

    /// An arrow that points at (x, y). Its shaft runs from there for dShaft in the direction
    /// nDirection, counted in eighths of a turn (0 right, 2 up, 4 left), and goes on as a level
    /// shelf of signed length dShelf. A text that is not empty stands on the middle of the shelf,
    /// or with bBelow under it. The head has the style's size, but half to one text height.
    void GiSiArrowExt(double x, double y, double dShaft, double dShelf, long nDirection,
                      const CString& strText, int bBelow);

    // DXF input: dxf/dxf_in.cpp

    /// Replaces the entities and the layers by those of a text DXF, R12 to R2018, and returns 1.
    /// With an empty path it asks the user for the file.
    ///
    /// It takes LINE, ARC, CIRCLE, POINT, LWPOLYLINE, POLYLINE and TEXT from model space, in the
    /// file's units, and passes over other kinds, meshes, blocks and invisible entities. The curves
    /// of a polyline, and an arc that is not level, become chords of at most 2.5 degrees. A layer
    /// that is off or frozen keeps its entities, and is not visible.
    ///
    /// Lines may end in CR, LF or CR LF, in any mix. Names and texts are read in code page 949, or
    /// from R2007 on in UTF-8. A file that declares code page 1252 is read in it, unless every byte
    /// beyond ASCII in the file pairs up into a character of code page 949, as in the many Korean
    /// files that declare 1252; a Western file whose few such bytes all happen to pair up is then
    /// read as Korean.
    ///
    /// Returns 0 and changes nothing when the user cancels or the file can't be read. The reason,
    /// with the number of the line, is added to pMessages, or with null shown in a message box.
    int DxfIn(const CString& strPath, CStringArray* pMessages);

    // Dimensions and marks in the dimension style: dimensions.cpp

    /// Sets the point from which the next dimension measures.
    void DimMoveToCadDim(double x, double y) { m_dimPoint = {x, y}; }
    void DimMoveToCadDim(const CDPoint& p) { m_dimPoint = p; }
    /// An ETT_DIMENSION of the distance in x from that point to (x, y), which becomes the next such
    /// point. Its line lies DimVLen and dLevel times DimLevelDis above the higher of the two. An
    /// empty text stands for the distance.
    int DimHorLineToCadDim(double x, double y, double dLevel, const CString& strText);
    int DimHorLineToCadDim(const CDPoint& p, double dLevel, const CString& strText) {
        return DimHorLineToCadDim(p.x, p.y, dLevel, strText);
    }
    /// Whether dimensions have their first extension line.
    void SetDimSttDraw(int bDraw) { m_settings.dim.drawsStart = bDraw; }
    /// Nonzero puts their arrowheads outside the extension lines.
    void SetDimArrowOutSide(long nOutside) { m_settings.dim.arrowsOutside = nOutside; }
    /// The decimals of their distances.
    void SetDimDotValue(long nDecimals) { m_settings.dim.decimals = nDecimals; }
    /// The DimTxt of a new drawing.
    double GetDimStdTxtHeight() const { return DimensionStyle().textHeight; }

    /// An arrowhead with its tip at the point, pointing in the direction dDegree.
    void Arrow(double x, double y, double dDegree, long nGroup);
    void Arrow(CDPoint p, double dDegree) { Arrow(p.x, p.y, dDegree, kCurrentGroup); }
    /// An equilateral triangle as high as an arrowhead is long, which hangs from (x, y) and is then
    /// turned about it.
    void Triangle(double x, double y, double dDegree, int bFilled);
    /// The mark of a bridge's bearing.
    void ShoeSymbol(double x, double y) { Triangle(x, y, 0.0, FALSE); }

    /// The rectangle between two corners with the sides in nSides moved outward by dOffset (1 left,
    /// 2 upper, 4 right, 8 lower; 0 all), turned by dDegree about xyCenter and shifted by xyShift.
    void OffSetRect(const CDPoint& p1, const CDPoint& p2, double dOffset, UINT nSides,
                    double dDegree, CDPoint xyCenter, CDPoint xyShift);
    void OffSetRect(double x1, double y1, double x2, double y2, double dOffset, UINT nSides,
                    double dDegree, CDPoint xyCenter, CDPoint xyShift) {
        OffSetRect({x1, y1}, {x2, y2}, dOffset, nSides, dDegree, xyCenter, xyShift);
    }

    // What a host keeps with a drawing

    /// The number of ETT_LINE entities.
    int GetLineSize() const { return GetObjectList(ETT_LINE)->GetCount(); }
    /// The sheets (each a CSketra*, lent) of a drawing that is a map, and their number.
    CPtrList* GetMapSketraList() { return &m_mapSheets; }
    int IsMapSketra() const { return m_mapSheets.GetCount(); }
    /// A flag, lent or null, by which the host's user stops its long drawing jobs.
    void SetAbort(int* pAbort) { m_abort = pAbort; }
    BOOL IsAbort() const { return m_abort != nullptr && *m_abort != 0; }

private:
    void LevelText(const CDPoint& onLine, const CString& text, long align, bool below);
    void LeaderHead(const CDPoint& tip, const CDPoint& toTail);

    CDPoint m_dimPoint;
    CPtrList m_mapSheets;
    int* m_abort = nullptr;
};

}  // namespace kavrel
