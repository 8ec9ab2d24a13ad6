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
    /// Returns 0 and changes nothing when the user cancels or the file can't be read. The reason,
    /// with the number of the line, is added to pMessages, or with null shown in a message box.
    int DxfIn(const CString& strPath, CStringArray* pMessages);

private:
    void LevelText(const CDPoint& onLine, const CString& text, long align, bool below);
    void LeaderHead(const CDPoint& tip, const CDPoint& toTail);
};

}  // namespace kavrel
