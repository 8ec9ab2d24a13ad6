#pragma once

#include <optional>

#include "kavrel/drawiface/entity/colors.h"
#include "kavrel/drawiface/entity/motion.h"
#include "kavrel/drawiface/entity/shapes.h"
#include "kavrel/platform/core/linked.h"
#include "kavrel/platform/core/object.h"
#include "kavrel/platform/ui/graphics.h"
#include "kavrel/utility/extent.h"

namespace kavrel {

class CSketraView;

/// The kinds of entities. Codes 11 and 17 belong to no class.
inline constexpr long ETT_LINE = 0;
inline constexpr long ETT_POLYLINE = 1;
inline constexpr long ETT_TEXT = 2;
inline constexpr long ETT_MTEXT = 3;
inline constexpr long ETT_ARC = 4;
inline constexpr long ETT_SOLID = 5;
inline constexpr long ETT_POINT = 6;
inline constexpr long ETT_HATCH = 7;
inline constexpr long ETT_VECTOR3D = 8;
inline constexpr long ETT_INSERT = 9;
inline constexpr long ETT_DIMENSION = 10;
inline constexpr long ETT_OLEOBJ = 12;
inline constexpr long ETT_SYMBOL = 13;
inline constexpr long ETT_PLANE = 14;
inline constexpr long ETT_GLOBJECT = 15;
inline constexpr long ETT_ATTDEF = 16;
inline constexpr long ETT_PICTURE = 18;
inline constexpr long ETT_BSPLINE = 19;

/// The layer that every drawing has, and starts on.
inline constexpr const char* kDefaultLayer = "0";

/// An entity: one element of a drawing.
class CDrawObject : public CObject {
public:
    enum TrackerState { normal, selected, active };

    CString m_strLayer = kDefaultLayer;
    /// A CAD colour index, kColorByLayer, or kColorRgb for m_dwRgb (0x00bbggrr).
    long m_nColor = kColorByLayer;
    DWORD m_dwRgb = 0;
    /// A number by which a host finds entities that belong together.
    long m_nGroupCode = 0;
    CString m_strLineType;

    /// Stores or loads the entity's own fields, not its kind.
    void Serialize(CArchive& ar) override;

    // Picking: view/picking.cpp. The handles are the corners of the entity's extent in plan,
    // numbered from 1 counter-clockwise from the lower left; another number is no handle.

    /// Moves the whole entity, so that the handle lies on the point.
    virtual void MoveHandleTo(int nHandle, CDPoint xy);
    /// Null, the usual cursor, for every handle.
    virtual HICON GetHandleCursor(int /*nHandle*/) { return nullptr; }
    /// With bSelected the number of the handle at the point, else 1 when the entity itself is
    /// there; 0 for neither. The view's selection rectangle is the tolerance.
    virtual int HitTest(CDPoint xy, CSketraView* pView, int bSelected);
    virtual int GetHandleCount();
    /// (0, 0) for no handle.
    virtual CDPoint GetHandle(int nHandle);
    /// Marks the handles, unless the state is normal.
    virtual void DrawTracker(CDC* pDC, TrackerState state, CSketraView* pView);
    /// The user has double-clicked the entity.
    virtual void OnOpen(CSketraView* /*pView*/) { OnEditProperties(); }
    /// For a host's own classes: the library has no dialog for properties.
    virtual void OnEditProperties() {}

    // Kind and place

    virtual long GetEttKind() const = 0;

    virtual void Move(double dx, double dy, double dz);
    /// About xyCenter, by the direction angle of vAng.
    virtual void Rotate(const CDPoint& xyCenter, const CDPoint& vAng);
    /// In the line x = dAxis with bVertical, else in the line y = dAxis.
    virtual void Mirror(double dAxis, int bVertical);
    /// In the line through two points. Does nothing, unless the class says otherwise.
    virtual void MirrorByPoint(CDPoint /*xy1*/, CDPoint /*xy2*/) {}
    /// Does nothing.
    virtual void Rotate3d(const CVector& /*xyz*/, const CVector& /*axis*/,
                          const CDPoint& /*vAng*/) {}

    /// Deletes the entity, which must be in no drawing (CSketraBase::RemoveObject).
    virtual void Remove() { delete this; }

    /// Hands the entity's shapes to the sink.
    virtual void Trace(ShapeSink& sink) const = 0;

    /// The box around the finite points of its shapes; none when there is no such point.
    std::optional<CCube> GetExtent() const;

    CString GetsLayer() const { return m_strLayer; }
    CString GetsLineType() const { return m_strLineType; }
    void SetsLineType(const CString& strLineType) { m_strLineType = strLineType; }

protected:
    /// What Move, Rotate and Mirror do to the entity's own fields.
    virtual void Transform(const Motion& motion) = 0;
    void Reflect(const CDPoint& xy1, const CDPoint& xy2) {
        Transform(Motion::Reflection(xy1, xy2 - xy1));
    }

private:
    friend class CSketraBase;

    /// The entity's place in a list of its drawing, which it leaves when it dies. A copy of an
    /// entity is in no list.
    class Membership {
    public:
        Membership() = default;
        Membership(const Membership&) {}
        Membership& operator=(const Membership&) { return *this; }
        ~Membership() { Leave(); }

        void Join(CPtrList& list, CDrawObject* entity);

    private:
        void Leave();

        CPtrList* m_list = nullptr;
        POSITION m_position = nullptr;
    };

    Membership m_membership;
};

/// Grows a box so that it holds a point, and says whether it had to.
bool Widen(CCube& box, const CVector& point);

}  // namespace kavrel
