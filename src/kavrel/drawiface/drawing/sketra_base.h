#pragma once

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "kavrel/drawiface/drawing/tables.h"
#include "kavrel/drawiface/entity/curves.h"
#include "kavrel/drawiface/entity/faces.h"
#include "kavrel/drawiface/entity/flag_word.h"
#include "kavrel/drawiface/entity/texts.h"
#include "kavrel/platform/core/linked.h"
#include "kavrel/utility/extent.h"

namespace kavrel {

class CWnd;

/// As the group code of a line or a point: the drawing's current one.
inline constexpr long kCurrentGroup = -1;

/// A drawing: entities in the order of drawing, their layers, and the settings that the next entity
/// will get. It owns its entities and layers. Angles are in degrees, counter-clockwise from +x.
/// A primitive that has a result returns TRUE when it has left an entity.
class CSketraBase {
public:
    CSketraBase();
    CSketraBase(const CSketraBase&) = delete;
    CSketraBase& operator=(const CSketraBase&) = delete;
    virtual ~CSketraBase();

    // Entities: content.cpp

    /// Appends a ready-made entity as it is, and its layer when that is new. Returns the entity.
    template <std::derived_from<CDrawObject> Entity>
    Entity* AddObject(std::unique_ptr<Entity> pEntity) {
        Entity* added = pEntity.get();
        Adopt(std::move(pEntity));
        return added;
    }

    /// Takes an entity out of the drawing; FALSE when it is not in it. The caller may delete it
    /// with Remove or add it to a drawing; otherwise it is freed when this drawing is cleared,
    /// replaced or destroyed.
    int RemoveObject(CDrawObject* pEntity);

    /// Deletes the surfaces (ETT_VECTOR3D) with bSurfaces and all other entities with bOthers.
    /// Layers and settings stay.
    void ClearEtt(int bOthers, int bSurfaces);

    /// Moves the entities of src behind this drawing's and copies the layers that it lacks. src is
    /// left empty, with its settings. The time taken doesn't depend on what this drawing holds.
    CSketraBase& operator<<(CSketraBase& src);

    /// The same, after deleting this drawing's entities and layers. The current layer is then "0".
    void ReplaceContent(CSketraBase& src);

    /// Every entity (a CDrawObject*) as its own key and value, in the order of drawing.
    const CMapPtrToPtr* GetObjectMap() const { return &m_objects; }
    /// The same as a list of the caller's own, which may be walked while the drawing changes.
    std::vector<CDrawObject*> GetObjects() const;
    /// The entities of one kind (each a CDrawObject*) in the order of drawing, for reading. Never
    /// null: the list of an unknown kind is empty.
    CPtrList* GetObjectList(long nKind) const;

    /// The newest entity, or null when there is none or it has been removed.
    CDrawObject* GetLastObject() const { return m_last; }
    CDrawObject* GetSelObj() const { return m_selected; }
    /// Null, or an entity of another drawing, selects nothing.
    void SetSelObj(CDrawObject* pEntity);

    // Layers: content.cpp

    /// The layer of that name, which is added in the foreground colour when it is new.
    CObLayer& AddLayer(const CString& strName);
    /// Null when there is none.
    CObLayer* FindLayer(const CString& strName) const;
    /// From name to CObLayer*, in the order of adding.
    CMapStringToPtr* GetLayerArray() { return &m_layers; }

    /// Makes a layer current, adding it when it is new, and returns the name of the previous one.
    /// An empty name means "0".
    CString SetLayer(const char* pszName);
    CString GetLayerEx() const { return m_settings.layer; }
    /// Adds the layer "COLOR_<nColor>", whose colour the surfaces of QuadPan take, and with
    /// bCurrent makes it current.
    void AddLayerByCADColorAC(long nColor, int bCurrent);

    // Extent: content.cpp. It grows with every entity added, and shrinks only when recomputed.

    /// Recomputes the extent from the entities of pSource, or with null from the drawing's own.
    /// FALSE, with an extent of zeros, when they have no finite point.
    int SetCalcExtRect(const CSketraBase* pSource);
    /// left <= right and top <= bottom: top is the smallest y.
    CDRect GetExtRect() const { return {m_extent.first, m_extent.second}; }
    CCube& GetExtCube() { return m_extent; }
    CCube GetExtCube() const { return m_extent; }
    /// Whether the extent has been set. After FALSE it starts anew with the next entity.
    void SetOnceExtRectChange(BOOL bSet) { m_hasExtent = bSet != FALSE; }

    // Pen and text settings

    /// Returns the previous colour. A new drawing draws in kColorForeground.
    long SetLineColor(long nColor) { return std::exchange(m_settings.lineColor, nColor); }
    long GetLineColor() const { return m_settings.lineColor; }
    /// Draws in a colour 0x00bbggrr until the next SetLineColor. Returns the previous RGB value.
    unsigned long SetRGB(unsigned long dwRgb);
    unsigned long SetRGB(BYTE r, BYTE g, BYTE b) { return SetRGB(r + g * 256UL + b * 65536UL); }
    unsigned long GetRGB() const { return m_settings.rgb; }

    /// In a new drawing it is kColorOfPen.
    void SetTextColor(long nColor) { m_settings.textColor = nColor; }
    long GetTextColor() const { return m_settings.textColor; }
    void SetTextHeight(double dHeight) { m_settings.textStyle.height = dHeight; }
    /// In drawing units with bDrawingUnits, else as a size on paper.
    double GetTextHeight(int bDrawingUnits) const;
    void SetTextAngle(double dDegree) { m_settings.textStyle.angle = dDegree; }
    /// kAlignStart, kAlignEnd or kAlignMiddle.
    void SetTextAlignHorz(long nAlign) { m_settings.textStyle.alignHorz = nAlign; }
    /// The width of a text and nPadding more bytes at the current height: kTextPitch heights a
    /// byte.
    double GetTextWidth(const CString& strText, long nPadding) const;
    void GetTextOut(TEXTSTYLE* pStyle) const;
    /// Returns the previous style.
    TEXTSTYLE SetTextOut(TEXTSTYLE style) { return std::exchange(m_settings.textStyle, style); }

    long GetCurGroupCode() const { return m_settings.groupCode; }
    void SetCurGroupCode(long nGroup) { m_settings.groupCode = nGroup; }
    /// The line type whose name new entities get; it is lent, and null is none.
    void SetCurLType(const CObLType* pLineType) { m_settings.lineType = pLineType; }
    CString GetCurLType() const;
    double GetLTScale() const { return m_settings.lineTypeScale; }
    void SetLTScale(double dScale) { m_settings.lineTypeScale = dScale; }
    /// What new surfaces get.
    BYTE GetLucid() const { return m_settings.lucid; }
    long GetCurTexNo() const { return m_settings.texture; }

    // Lines from the current point: primitives.cpp. nGroup is the line's group code, or
    // kCurrentGroup. Nothing else uses or moves the current point.

    const CVector& GetCurrentPoint() const { return m_current; }
    /// Keeps the height.
    void MoveTo(const CDPoint& p) { m_current = p; }
    /// At height 0.
    void MoveTo(double x, double y) { MoveTo3d(x, y, 0.0); }
    void MoveTo3d(const CVector& v) { m_current = v; }
    void MoveTo3d(double x, double y, double z) { m_current = CVector(x, y, z); }

    /// A level line to a point, which becomes the current one.
    int LineTo(double x, double y, long nGroup);
    int LineTo(const CDPoint& p, long nGroup) { return LineTo(p.x, p.y, nGroup); }
    /// The same to a point given relative to the current one.
    int LineToEx(double dx, double dy, long nGroup);
    int LineToEx(const CDPoint& p, long nGroup) { return LineToEx(p.x, p.y, nGroup); }
    int LineTo3d(double x, double y, double z);
    int LineTo3d(const CVector& v) { return LineTo3d(v.x, v.y, v.z); }

    // Other primitives: primitives.cpp

    int LineTo(double x1, double y1, double x2, double y2, long nGroup);
    int LineTo(const CDPoint& p1, const CDPoint& p2, long nGroup) {
        return LineTo(p1.x, p1.y, p2.x, p2.y, nGroup);
    }

    /// An ETT_ARC of 360 degrees at the height z.
    int Circle(double x, double y, double dRadius, int bFilled, double z);
    int Circle(const CDPoint& c, double dRadius, int bFilled, double z) {
        return Circle(c.x, c.y, dRadius, bFilled, z);
    }

    /// Counter-clockwise from dStart; a negative sweep gives the arc that ends there.
    void Arc(double x, double y, double dRadius, double dStart, double dSweep);
    void Arc(const CDPoint& c, double dRadius, double dStart, double dSweep) {
        Arc(c.x, c.y, dRadius, dStart, dSweep);
    }
    /// From p1 through pMid to p2, whichever way round that is. Collinear points give the line that
    /// holds all three.
    void Arc(const CDPoint& p1, const CDPoint& pMid, const CDPoint& p2);

    /// Starts a polyline, after ending one that is still open.
    void PMoveTo(double x, double y, double z, int bClosed, int bFilled);
    /// Adds a vertex. With no polyline open it starts one at the current point.
    void PLineTo(double x, double y, double z);
    /// The same two with the width of the line at the vertex.
    void PMoveTo3d(double x, double y, double z, double dWidth, int bClosed, int bFilled);
    void PMoveTo3d(const CVector& v, double dWidth, int bClosed, int bFilled) {
        PMoveTo3d(v.x, v.y, v.z, dWidth, bClosed, bFilled);
    }
    void PLineTo3d(double x, double y, double z, double dWidth);
    void PLineTo3d(const CVector& v, double dWidth) { PLineTo3d(v.x, v.y, v.z, dWidth); }
    /// Adds the polyline to the drawing, unless it has only one vertex.
    void PLineEnd();

    /// A text in the current style, with its base line through the point. An empty one counts too.
    int TextOut(double x, double y, const CString& strText) {
        return TextOut3d(x, y, 0.0, strText);
    }
    int TextOut(const CDPoint& p, const CString& strText) { return TextOut(p.x, p.y, strText); }
    int TextOut3d(double x, double y, double z, const CString& strText);
    int TextOut3d(const CVector& v, const CString& strText) {
        return TextOut3d(v.x, v.y, v.z, strText);
    }

    /// dSize is that of the point's dot on the screen, 1.0 being the usual one.
    int Point3d(double x, double y, double z, long nGroup, double dSize);
    int Point3d(const CVector& v, long nGroup, double dSize) {
        return Point3d(v.x, v.y, v.z, nGroup, dSize);
    }

    /// An ETT_SOLID with its corners in order around it. The three arrays give each corner's red,
    /// green and blue from 0 to 1; when one of them is null the face has the pen's colour.
    int Solid3D(double x1, double y1, double z1, double x2, double y2, double z2, double x3,
                double y3, double z3, double x4, double y4, double z4, const double* pRed,
                const double* pGreen, const double* pBlue);

    /// A strip of panels from pairs of points, each pair a cross-section, standing dThickness above
    /// them. The low byte of nValue becomes its value. With pOwner it joins that surface's chain,
    /// else it is a new entity. Returns it, or null for fewer than two pairs.
    CObVector3d* QuadPan(const CVectorArray& arrPair, double dThickness, long nValue,
                         CObVector3d* pOwner);

    // Figures: figures.cpp

    /// Paths that are drawn by turns, each with a current point of its own. A piece that was never
    /// moved to starts at (0, 0). The Ex form takes a point relative to the piece's.
    void MoveToPiece(double x, double y, int nPiece) { m_pieceEnds[nPiece] = {x, y}; }
    void MoveToPiece(const CDPoint& p, int nPiece) { MoveToPiece(p.x, p.y, nPiece); }
    int LineToPiece(double x, double y, int nPiece, long nGroup);
    int LineToPiece(const CDPoint& p, int nPiece, long nGroup) {
        return LineToPiece(p.x, p.y, nPiece, nGroup);
    }
    int LineToPieceEx(double dx, double dy, int nPiece, long nGroup);
    int LineToPieceEx(const CDPoint& p, int nPiece, long nGroup) {
        return LineToPieceEx(p.x, p.y, nPiece, nGroup);
    }

    /// The lines 1 to 2 and 3 to 4, each with its nearer end moved to their crossing; parallel ones
    /// stay as they are. nOnly 1 draws only the first, 2 only the second.
    int LineAndLineToExtend(double x1, double y1, double x2, double y2, double x3, double y3,
                            double x4, double y4, int nOnly, long nGroup);
    int LineAndLineToExtend(const CDPoint& p1, const CDPoint& p2, const CDPoint& p3,
                            const CDPoint& p4, int nOnly, long nGroup) {
        return LineAndLineToExtend(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, p4.x, p4.y, nOnly, nGroup);
    }

    /// A closed polyline between two opposite corners.
    void Rectangle(double x1, double y1, double x2, double y2);
    void Rectangle(const CDPoint& p1, const CDPoint& p2) { Rectangle(p1.x, p1.y, p2.x, p2.y); }
    void Rectangle(const CDRect& r) { Rectangle(r.left, r.top, r.right, r.bottom); }

    /// A polyline along centre + a cos t + b sin t, where a and b are the half axes and t runs from
    /// dStart over dSweep. A sweep of 0 is a whole turn.
    void Ellipse(double x, double y, const CDPoint& a, const CDPoint& b, double dStart,
                 double dSweep);
    void Ellipse(const CDPoint& c, const CDPoint& a, const CDPoint& b, double dStart,
                 double dSweep) {
        Ellipse(c.x, c.y, a, b, dStart, dSweep);
    }

    /// An ETT_HATCH; see CObHatch for the pattern and the spacing.
    int HatchRect(const CDPoint& p1, const CDPoint& p2, const CDPoint& p3, const CDPoint& p4,
                  const CString& strPattern, double dSpacing);
    int HatchRect(const CDRect& r, const CString& strPattern, double dSpacing) {
        return HatchRect(r.TopLeft(), r.TopRight(), r.BottomRight(), r.BottomLeft(), strPattern,
                         dSpacing);
    }

    /// An ETT_MTEXT and an ETT_ATTDEF in the current text style.
    int MTextOut(double x, double y, const CString& strText);
    int MTextOut(const CDPoint& p, const CString& strText) { return MTextOut(p.x, p.y, strText); }
    int InsertAttDef(double x, double y, const CString& strTag, const CString& strPrompt,
                     const CString& strDefault);
    int InsertAttDef(const CDPoint& p, const CString& strTag, const CString& strPrompt,
                     const CString& strDefault) {
        return InsertAttDef(p.x, p.y, strTag, strPrompt, strDefault);
    }

    // The dimension style. Its sizes are on paper, in hundredths of a millimetre, and ScaleDim
    // turns them into drawing units.

    double GetScaleDim() const { return m_settings.dim.scale; }
    void SetScaleDim(double dScale) { m_settings.dim.scale = dScale; }
    /// The gap between a measured point and its extension line.
    double GetDimExo() const { return m_settings.dim.exo; }
    void SetDimExo(double d) { m_settings.dim.exo = d; }
    /// How far an extension line runs beyond the dimension line.
    double GetDimExe() const { return m_settings.dim.exe; }
    void SetDimExe(double d) { m_settings.dim.exe = d; }
    /// From the measured points to the dimension line of level 0.
    double GetDimVLen() const { return m_settings.dim.vLen; }
    void SetDimVLen(double d) { m_settings.dim.vLen = d; }
    /// From a dimension line up to its text.
    double GetDimTvp() const { return m_settings.dim.tvp; }
    void SetDimTvp(double d) { m_settings.dim.tvp = d; }
    /// From one level of dimension lines to the next.
    double GetDimLevelDis() const { return m_settings.dim.levelDis; }
    void SetDimLevelDis(double d) { m_settings.dim.levelDis = d; }
    double GetArrowHeadSize() const { return m_settings.dim.arrowHead; }
    void SetArrowHeadSize(double d) { m_settings.dim.arrowHead = d; }
    /// The height of a dimension's text.
    double GetDimTxt() const { return m_settings.dim.textHeight; }
    void SetDimTxt(double d) { m_settings.dim.textHeight = d; }
    /// Whether extension lines start on their points, without a gap.
    int GetStartPointExtend() const { return m_settings.dim.startPointExtend; }
    void SetStartPointExtend(int b) { m_settings.dim.startPointExtend = b; }
    /// These four are kept for a host's own dimensions and marks.
    double GetDimObq() const { return m_settings.dim.obliquity; }
    void SetDimObq(double d) { m_settings.dim.obliquity = d; }
    double GetTextSpace() const { return m_settings.dim.textSpace; }
    void SetTextSpace(double d) { m_settings.dim.textSpace = d; }
    double GetDimLineSpace() const { return m_settings.dim.lineSpace; }
    void SetDimLineSpace(double d) { m_settings.dim.lineSpace = d; }
    double GetMarkMaxLen() const { return m_settings.dim.markMaxLen; }
    void SetMarkMaxLen(double d) { m_settings.dim.markMaxLen = d; }

    // What a view needs

    /// The view that shows the drawing, or null.
    CWnd* GetCWnd() const { return m_window; }
    /// The pixels of the view that it is shown in, now and when it was last fitted.
    CDRect GetDrawArea() const { return m_drawArea; }
    void SetDrawArea(CDRect area) { m_drawArea = area; }
    CDRect GetInitArea() const { return m_initArea; }
    /// Added to a point, it gives the point's place from the bottom left corner of the draw area.
    CVector GetBaseDrawPoint() const { return m_baseDrawPoint; }
    void SetBaseDrawPoint(const CVector& v) { m_baseDrawPoint = v; }
    /// Whether a view fits the drawing anew when its size changes.
    BOOL IsAutoZoom() const { return m_autoZoom; }
    void SetAutoZoom(BOOL b) { m_autoZoom = b; }
    BOOL IsVisiable() const { return m_visible; }
    void SetVisiableBase(BOOL b) { m_visible = b; }
    /// Whether the drawing and the entity's layer are both visible.
    bool Shows(const CDrawObject& entity) const;
    /// Nonzero once a view has painted the drawing's texts.
    int GetTextDrawState() const { return m_textDrawState; }

    // What a host keeps with a drawing

    unsigned long GetData(unsigned long /*dwUnused*/) const { return m_data; }
    void SetData(unsigned long dwData) { m_data = dwData; }
    /// n counts modulo 32.
    void SetFlag(long n, int b) { m_flags.Set(n, b != 0); }
    int GetFlag(long n) const { return m_flags.Get(n); }
    void SetModifiedFlag(int b) { SetFlag(kModifiedFlag, b); }
    int GetModifiedFlag() const { return GetFlag(kModifiedFlag); }
    /// Whether the host's tools may change the drawing.
    void SetModify(BOOL b) { m_modify = b; }
    BOOL IsModify() const { return m_modify; }
    /// From name to block. The blocks belong to the host.
    CMapStringToPtr* GetBlockArray() { return &m_blocks; }
    /// Name and base point of a drawing that serves as a block.
    CString GetBlockName() const { return m_blockName; }
    CVector GetBlockBasePoint() const { return m_blockBasePoint; }
    CString GetXRefName() const { return m_xrefName; }
    void SetXRefName(const CString& strName) { m_xrefName = strName; }
    /// The list of this map is that of GetObjectList(ETT_VECTOR3D).
    CObVector3dMap* Get3dArrMap() { return &m_surfaces; }
    /// The map that new surfaces go to, which is the drawing's own.
    CObVector3dMap* GetCurVector3dMap() { return &m_surfaces; }

protected:
    struct DimensionStyle {
        double exo = 100.0;
        double exe = 125.0;
        double vLen = 1000.0;
        double tvp = 75.0;
        double levelDis = 700.0;
        double obliquity = 0.0;
        double arrowHead = 250.0;
        double textHeight = 250.0;
        /// Millimetres at 1:500, the largest round scale at which the station texts of a sheet
        /// keep clear of each other along a chain of 20 m.
        double scale = 5.0;
        double textSpace = 100.0;
        double lineSpace = 700.0;
        int startPointExtend = FALSE;
        double markMaxLen = 0.0;
        long decimals = 0;
        BOOL drawsStart = TRUE;
        long arrowsOutside = 0;
    };

    /// What a sub-drawing takes over from its parent.
    struct Settings {
        CString layer = kDefaultLayer;
        long lineColor = kColorForeground;
        long textColor = kColorOfPen;
        DWORD rgb = 0;
        long groupCode = 0;
        const CObLType* lineType = nullptr;
        double lineTypeScale = 1.0;
        TEXTSTYLE textStyle;
        BYTE lucid = 0;
        long texture = 0;
        DimensionStyle dim;
    };

    void InheritSettings(const CSketraBase& parent);

    /// Widens the extent to a point. TRUE when it has changed.
    int MaxMinChangeXY(double x, double y, double z);
    int MaxMinChangeXY(const CVector& v) { return MaxMinChangeXY(v.x, v.y, v.z); }

    /// Gives an entity the current layer, colour, group code and line type, and appends it.
    int Draw(std::unique_ptr<CDrawObject> entity, long group = kCurrentGroup);
    int DrawPolygon(std::span<const CDPoint> corners, bool closed, bool filled);

    Settings m_settings;

private:
    friend class CSketraView;

    static constexpr long kModifiedFlag = 1;
    static constexpr long kKindCount = ETT_BSPLINE + 1;

    void Adopt(std::unique_ptr<CDrawObject> entity);
    void ApplySettings(CDrawObject& entity) const;
    void CoverInExtent(const CDrawObject& entity);
    void CopyLayer(const CObLayer& layer);

    CMapPtrToPtr m_objects;
    /// The last list stays empty, for the unknown kinds.
    mutable std::array<CPtrList, kKindCount + 1> m_byKind;
    CObVector3dMap m_surfaces;
    /// The entities of a host's own kinds, and those that were taken out and not claimed.
    CPtrList m_otherKinds;
    CPtrList m_removed;
    CDrawObject* m_last = nullptr;
    CDrawObject* m_selected = nullptr;

    CMapStringToPtr m_layers;
    std::vector<std::unique_ptr<CObLayer>> m_ownedLayers;

    CCube m_extent;
    bool m_hasExtent = false;

    CVector m_current;
    std::map<int, CDPoint> m_pieceEnds;
    std::unique_ptr<CObPolyLine> m_openPolyLine;

    CWnd* m_window = nullptr;
    CDRect m_drawArea;
    CDRect m_initArea;
    CVector m_baseDrawPoint;
    BOOL m_autoZoom = TRUE;
    BOOL m_visible = TRUE;
    int m_textDrawState = 0;

    unsigned long m_data = 0;
    FlagWord m_flags;
    BOOL m_modify = TRUE;
    CMapStringToPtr m_blocks;
    CString m_blockName;
    CVector m_blockBasePoint;
    CString m_xrefName;
};

}  // namespace kavrel
