/*
 * Holds what the entities share. Move, Rotate and Mirror each build a Motion and leave the work to
 * the class's Transform. GetExtent runs the class's Trace against a sink that collects points
 * instead of drawing, so the box follows from the same shapes that are shown.
 */
#include "kavrel/drawiface/entity/draw_object.h"

#include <algorithm>

#include "kavrel/drawiface/entity/internal/exchange.h"

namespace kavrel {
namespace {

class ExtentSink : public ShapeSink {
public:
    std::optional<CCube> extent;

    void Line(const CVector& from, const CVector& to) override {
        Add(from);
        Add(to);
    }

    // The ends alone would miss the bulge. An arc from 45 degrees with a sweep of 90 has its ends
    // at 45 and 135, and its top at 90 is added here. The bulge turns in step with the angle.
    void Arc(const ArcShape& arc) override {
        Line(arc.At(arc.start), arc.At(arc.start + arc.sweep));
        CDPoint bulge(arc.radius, 0.0);
        for (const double angle : {0.0, 90.0, 180.0, 270.0}) {
            if (arc.Covers(angle)) Add(arc.centre + CVector(bulge));
            bulge = bulge.Rotate90();
        }
    }

    void Face(std::span<const CVector> corners, std::span<const Rgb> /*colors*/) override {
        for (const CVector& corner : corners) Add(corner);
    }

    void Text(const CVector& at, const CString& text, const TEXTSTYLE& style) override {
        for (const CDPoint& corner : style.GetBox(at, text)) Add({corner.x, corner.y, at.z});
    }

    void Dot(const CVector& at, double /*size*/) override { Add(at); }

private:
    void Add(const CVector& point) {
        if (!IsFinite(point)) return;
        // The box starts on the first finite point, not on the origin, which may lie far from the
        // entity.
        if (!extent) extent.emplace(point, point);
        Widen(*extent, point);
    }
};

}  // namespace

void CDrawObject::Serialize(CArchive& ar) {
    internal::Exchange{ar}(m_strLayer, m_nColor, m_dwRgb, m_nGroupCode, m_strLineType);
}

void CDrawObject::Move(double dx, double dy, double dz) {
    Transform(Motion::Shift({dx, dy, dz}));
}

void CDrawObject::Rotate(const CDPoint& xyCenter, const CDPoint& vAng) {
    Transform(Motion::Turn(xyCenter, vAng));
}

void CDrawObject::Mirror(double dAxis, int bVertical) {
    Transform(bVertical ? Motion::Reflection({dAxis, 0.0}, {0.0, 1.0})
                        : Motion::Reflection({0.0, dAxis}, {1.0, 0.0}));
}

std::optional<CCube> CDrawObject::GetExtent() const {
    ExtentSink sink;
    Trace(sink);
    return sink.extent;
}

// Adds before it leaves, so that a failing AddTail keeps the old place. The list must outlive the
// membership, which removes itself from it when destroyed.
void CDrawObject::Membership::Join(CPtrList& list, CDrawObject* entity) {
    const POSITION position = list.AddTail(entity);
    Leave();
    m_list = &list;
    m_position = position;
}

// Doesn't clear m_list, so only Join, which sets it anew, and the destructor may call this.
void CDrawObject::Membership::Leave() {
    if (m_list != nullptr) m_list->RemoveAt(m_position);
}

// Expects first to be no greater than second on each axis.
bool Widen(CCube& box, const CVector& point) {
    bool grown = false;
    const auto widen = [&grown](double& low, double& high, double value) {
        grown = grown || value < low || value > high;
        low = std::min(low, value);
        high = std::max(high, value);
    };
    widen(box.first.x, box.second.x, point.x);
    widen(box.first.y, box.second.y, point.y);
    widen(box.first.z, box.second.z, point.z);
    return grown;
}

}  // namespace kavrel
