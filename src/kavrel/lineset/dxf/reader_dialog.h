#pragma once

#include "kavrel/drawiface/view/sketra_view.h"
#include "kavrel/platform/core/linked.h"
#include "kavrel/platform/ui/dialog.h"
#include "kavrel/utility/point.h"

namespace kavrel {

class CDrawObject;
class CLineInfo;
class CLineInfoApp;

/// Reads a DXF drawing and, on OK, adds its lines and arcs to a set as alignments: one for each
/// object that touches nothing and one for each open chain. They are named ImportLine_1,
/// ImportLine_2 and so on, and are neither marked valid nor built: that is left to the host.
class CReadLineOnDxfDlg : public CDialog {
public:
    static constexpr UINT IDD = 4000;
    static constexpr int kPreview = 4000;
    static constexpr int kReadButton = 4001;
    static constexpr int kAddMoreCheck = 4004;
    static constexpr int kUnitCombo = 4005;
    static constexpr int kReverseCheck = 4006;
    static constexpr int kRemoveCurveEndsCheck = 4007;

    /// The values of m_nUnit, which the list shows as "MM" and "M".
    static constexpr int kMillimetres = 0;
    static constexpr int kMetres = 1;

    BOOL m_bAddMore = TRUE;      ///< of a hidden check box; has no effect
    int m_nUnit = kMillimetres;  ///< of the drawing
    BOOL m_bReverse = FALSE;     ///< every new alignment runs the other way
    /// A chain gets no angle point next to a curve. That keeps its shape only where the lines and
    /// arcs are tangent to each other.
    BOOL m_bRemoveCurveEnds = FALSE;
    CSketraView m_view{1};
    CLineInfoApp* m_pApp;
    /// The objects of the preview's drawing (CDrawObject*) that are still to be used.
    CPtrList m_listObject;

    /// The set must outlive the dialog.
    explicit CReadLineOnDxfDlg(CLineInfoApp* pApp, CWnd* pParent = nullptr);

    // The buttons: reader_dialog.cpp

    /// Asks for a file and a layer, and lists that layer's objects; the others leave the preview.
    /// A read that fails or is cancelled changes nothing.
    void OnButtonReaddxf();

    // From objects to alignments: translation.cpp. Points are in drawing units.

    /// Adds the alignments to the set and takes their objects off the list; closed loops stay. A
    /// chain with more IPs than an alignment can hold gives a message instead. When a point, a
    /// radius or a step between two points of any chain is not finite in millimetres, a message
    /// names the chains and no alignment is added.
    /// A chain goes on with the first listed object that touches either end of its last one, so
    /// where three ends meet it jumps between the branches: a layer should hold no such joint.
    void TranslateObject();

    /// Writes the IP records of an object that a walk enters at ptLink, from record nIp on, and
    /// counts them in nIp: for an arc a curve for each quarter turn or part of one, then for arc
    /// and line the far end. Raises CInvalidArgException, and writes nothing, when they don't fit:
    /// its text names the records and the most IPs that an alignment holds.
    void InsertObject(CLineInfo* pLine, const CDrawObject* pObject, long& nIp,
                      CDPoint ptLink) const;

    /// From drawing units to millimetres.
    CDPoint ChgUnit(const CDPoint& xy) const;
    double ChgUnit(const double& d) const;

    // Single steps of the chaining: translation.cpp. Two ends touch when they are within 0.001 in x
    // and in y, and each such pair is a link. The end of an arc may be as much farther off as the
    // decimals of its angles leave it: with six of them and a radius of 1000000, 0.0087. A line or
    // an arc too short to have two ends that don't touch is passed over. Every call looks through
    // the whole list.

    /// 1 and the ends of a line or an arc; 0 for another kind, and for ends that are not finite.
    static int GetSttEndPoint(const CDrawObject* pObject, CDPoint& xyStt, CDPoint& xyEnd);
    /// By the x, then the y, of each object's lower-left end; that is (0, 0) without ends.
    static bool CompareByLowerLeft(const CDrawObject* pA, const CDrawObject* pB);

    /// The number of links to other listed objects. xyLink becomes the end that has the last.
    long GetCountLinkPoint(const CDrawObject* pObject, CDPoint& xyLink) const;
    /// Whether there is one link, and whether there is none.
    int IsFirstItem(const CDrawObject* pObject, CDPoint& xyLink) const;
    int IsOnlyOneItem(const CDrawObject* pObject, CDPoint& xyLink) const;

    /// The first listed object that touches pObject, or null. xyLink becomes the end it touches.
    CDrawObject* GeLinkObject(const CDrawObject* pObject, CDPoint& xyLink) const;
    /// The same, taken off the list.
    CDrawObject* GetNextItem(const CDrawObject* pObject, CDPoint& xyLink);

    /// Takes the lower-left-most object without a link off the list, among equals the one listed
    /// first. Null when there is none.
    CDrawObject* GetItemOfOneLine();
    /// The same among the objects with one link. xyLink becomes its linked end.
    CDrawObject* GetFirstItem(CDPoint& xyLink);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    MessageMap GetMessageMap() const override;
    void OnOK() override;
};

}  // namespace kavrel
