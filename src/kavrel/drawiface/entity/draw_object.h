#pragma once

#include <optional>

#include "kavrel/drawiface/entity/colors.h"
#include "kavrel/drawiface/entity/motion.h"
#include "kavrel/drawiface/entity/shapes.h"
#include "kavrel/platform/core/linked.h"
#include "kavrel/platform/core/object.h"
#include "kavrel/utility/extent.h"

namespace kavrel {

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
    CString m_strLayer = kDefaultLayer;
    /// A CAD colour index, kColorByLayer, or kColorRgb for m_dwRgb (0x00bbggrr).
    long m_nColor = kColorByLayer;
    DWORD m_dwRgb = 0;
    /// A number by which a host finds entities that belong together.
    long m_nGroupCode = 0;
    CString m_strLineType;

    /// Stores or loads the entity's own fields, not its kind.
    void Serialize(CArchive& ar) override;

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
