#pragma once

#include <array>
#include <atomic>

#include "kavrel/drawiface/drawing/sketra.h"
#include "kavrel/drawiface/view/draw_tool.h"
#include "kavrel/drawiface/view/viewport.h"
#include "kavrel/platform/ui/data_exchange.h"
#include "kavrel/platform/ui/window.h"

namespace kavrel {

/// The pens of a printer: the thickness in mm of the lines of each CAD colour index.
struct _stPrint {
    std::array<double, 256> thickness{};
};

/// A window that shows a drawing of its own in plan. It holds what is shown where; a widget of the
/// UiBackend's toolkit paints it. After changing the drawing call ZoomAll or Invalidate.
class CSketraView : public CWnd {
public:
    /// As a kind or a group code to find: any.
    static constexpr long kAny = -1;
    /// The object-snap mode in which CMagnetThread finds ends, corners, centres and points.
    static constexpr long kSnapToPoints = 1;

    /// Nonzero for a preview: the user may pan and zoom, but selects nothing.
    int m_bViewOnly = FALSE;

    /// Without bMouse the view takes no input at all.
    explicit CSketraView(int bMouse);

    /// The drawing shown. It lives as long as the view.
    CSketra* GetSketra() const { return &m_drawing; }
    CSketra* GetBasicSketra() { return &m_drawing; }

    // What is shown where

    /// Fits the drawing into the draw area, which is the whole window.
    void ZoomAll();
    /// Enlarges by a factor about a pixel. A factor that is not positive and finite does nothing.
    void Zoom(double dFactor, const CPoint& about);
    /// Slides the picture, so that what was at one pixel is at the other.
    void Pan(const CPoint& from, const CPoint& to);

    Viewport GetViewport() const;
    /// Pixels per drawing unit.
    double GetRatioWindow() const { return m_ratio; }
    void SetRatioWindow(double dRatio) { m_ratio = dRatio; }
    /// The window's size in pixels.
    CSize GetSizeSpace() const { return m_size; }

    /// Pixels are cut toward zero, and the corners of a rectangle are never reordered.
    CDPoint ClientToExt(long px, long py) const { return ClientToExt(CPoint(px, py)); }
    CDPoint ClientToExt(const CPoint& point) const { return GetViewport().ToDrawing(point); }
    CDRect ClientToExt(const CRect& rect) const;
    CPoint ExtToClient(double x, double y) const { return ExtToClient(CDPoint(x, y)); }
    CPoint ExtToClient(const CDPoint& xy) const { return GetViewport().ToPixel(xy); }
    CRect ExtToClient(const CDRect& rect) const;

    // Painting

    COLORREF GetSktBkColor() const { return m_background; }
    void SetSktBkColor(COLORREF color) { m_background = color; }
    /// The colour of the edges of faces, when it is used.
    COLORREF GetSktEdgeColor() const { return m_edgeColor; }
    void SetSktEdgeColor(COLORREF color) { m_edgeColor = color; }
    BOOL GetUsingEdgeColor() const { return m_usesEdgeColor; }
    void SetUsingEdgeColor(BOOL b) { m_usesEdgeColor = b; }

    /// For the widget, once it has painted the drawing: adds the selection's handles and what the
    /// tool draws.
    void OnDraw(CDC* pDC);
    /// Sets the drawing's text-draw state back to 0.
    void SetInitTextDraw() { m_drawing.m_textDrawState = 0; }

    // Input

    /// The tool that gets the mouse and the keys. Null when the view takes no input, or has left
    /// the mouse to its owner.
    CDrawTool* GetTool() { return m_takesInput && !m_ownerMouseMode ? &m_tool : nullptr; }
    BOOL IsOwnerMouseMode() const { return m_ownerMouseMode; }
    void SetOwnerMouseMode(BOOL b) { m_ownerMouseMode = b; }
    CPoint GetCurrentMousePoint() const { return m_mouse; }
    void SetCurrentMousePoint(CPoint point) { m_mouse = point; }
    /// The two points between which the user has last measured.
    CDPoint GetDistSttPoint() const { return m_measureStart; }
    CDPoint GetDistEndPoint() const { return m_measureEnd; }
    void SetDistPoints(const CDPoint& xyStt, const CDPoint& xyEnd);

    /// The newest visible entity at a pixel that is of the kind and the group to find, or null.
    CDrawObject* FindObject(const CPoint& point);
    /// Makes an entity, or none, the drawing's selected one.
    void Select(CDrawObject* pEntity);
    /// The side, in pixels, of the square about the mouse in which entities are found.
    long GetSelectionRectSize() const { return m_selectionSize; }
    void SetSelectionRectSize(long nSize) { m_selectionSize = nSize; }
    /// Half of it, in drawing units.
    double GetPickDistance() const { return static_cast<double>(m_selectionSize) / 2.0 / m_ratio; }
    long GetSelObjType() const { return m_kindToFind; }
    void SetSelObjType(long nKind) { m_kindToFind = nKind; }
    long GetFindGroupCode() const { return m_groupToFind; }
    void SetFindGroupCode(long nGroup) { m_groupToFind = nGroup; }
    long GetOsnapMode() const { return m_snapMode; }
    /// While it is set, a CMagnetThread of this view gives up. Any thread may ask.
    void SetStopFind(BOOL b) { m_stopFind = b; }
    BOOL IsStopFind() const { return m_stopFind; }

    /// Whether a message of that number waits for the view's window. It goes on waiting.
    int FindMessage(unsigned long nMsg, tagMSG& msg) const;
    int FindMessage(unsigned long nMsg) const;

    // Settings that the view keeps for a host's own tools and printing

    /// Sets the flag, whatever the argument.
    void ModifyRedraw(int /*bRedraw*/) { m_redrawAfterModify = TRUE; }
    double GetScaleOnPrint() const { return m_scaleOnPrint; }
    void SetScaleOnPrint(double dScale) { m_scaleOnPrint = dScale; }
    /// The table is lent, and may be null.
    _stPrint* GetLineThickStruct() const { return m_lineThickness; }
    void SetLineThickStruct(_stPrint* pTable) { m_lineThickness = pTable; }
    double GetArcSweepValue() const { return m_arcSweep; }
    void SetArcSweepValue(double dSweep) { m_arcSweep = dSweep; }
    BOOL GetOnlyVHDraw() const { return m_onlyLevelAndUpright; }
    void SetOnlyVHDraw(BOOL b) { m_onlyLevelAndUpright = b; }
    long GetDrawShape() const { return m_drawShape; }
    BOOL IsUseShp() const { return m_usesStrokeFonts; }
    void SetUseShx(BOOL b) { m_usesStrokeFonts = b; }
    void SetFontDir(const CString& strFolder) { m_fontFolder = strFolder; }
    void SetFastTextDraw(BOOL b) { m_fastText = b; }
    BOOL IsGroupFlash() const { return m_groupFlash; }
    void SetGroupFlash(BOOL b) { m_groupFlash = b; }
    void SetCrossAngle(double dDegree) { m_crossAngle = dDegree; }
    void SetCrossLength(long nLength) { m_crossLength = nLength; }

protected:
    void OnSize(CSize size) override;

    BOOL m_redrawAfterModify = FALSE;
    double m_scaleOnPrint = 1.0;
    _stPrint* m_lineThickness = nullptr;
    double m_arcSweep = 90.0;
    BOOL m_onlyLevelAndUpright = FALSE;
    /// The kind of entity that the host's tool draws; kAny while none does.
    long m_drawShape = kAny;
    long m_snapMode = kSnapToPoints;
    BOOL m_usesStrokeFonts = FALSE;
    CString m_fontFolder;
    BOOL m_fastText = FALSE;
    BOOL m_groupFlash = FALSE;
    double m_crossAngle = 0.0;
    long m_crossLength = 0;

private:
    void Show(const CDPoint& xy, const CPoint& at);

    mutable CSketra m_drawing;
    double m_ratio = 1.0;
    CSize m_size;
    COLORREF m_background = RGB(0, 0, 0);
    COLORREF m_edgeColor = RGB(128, 128, 128);
    BOOL m_usesEdgeColor = FALSE;

    bool m_takesInput;
    BOOL m_ownerMouseMode = FALSE;
    CDrawToolNormal m_tool;
    CPoint m_mouse;
    CDPoint m_measureStart;
    CDPoint m_measureEnd;
    long m_selectionSize = 8;
    long m_kindToFind = kAny;
    long m_groupToFind = kAny;
    std::atomic<BOOL> m_stopFind = FALSE;
};

/// Makes the view the dialog's custom control with that id, of the window class "CSketraView".
void DDX_SktControl(CDataExchange* pDX, int nIDC, CSketraView& view);

}  // namespace kavrel
