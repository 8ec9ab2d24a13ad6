/*
 * Stores, moves and shows entities that stand for a host's content. An insert keeps a point, scale
 * and angle, while the framed kinds trace the outline of a rectangle.
 */
#include "kavrel/drawiface/entity/embedded.h"

#include "kavrel/drawiface/entity/internal/exchange.h"

namespace kavrel {
namespace {

void TraceFrame(ShapeSink& sink, const CDRect& frame) {
    sink.Outline(std::array<CVector, 4>{frame.TopLeft(), frame.TopRight(), frame.BottomRight(),
                                        frame.BottomLeft()});
}

}  // namespace

void CObInsert::Serialize(CArchive& ar) {
    CDrawObject::Serialize(ar);
    internal::Exchange{ar}(m_strBlock, m_xyzPoint, m_xyzScale, m_dAngle);
}

void CObInsert::Transform(const Motion& motion) {
    motion.Apply(m_xyzPoint);
    m_dAngle = motion.OfAngle(m_dAngle);
    // A reflection can't be told by an angle alone, so the block's own y is flipped too. A second
    // mirroring turns -1 back into 1.
    if (motion.Reflects()) m_xyzScale.y = -m_xyzScale.y;
}

void CObOleObj::Serialize(CArchive& ar) {
    CDrawObject::Serialize(ar);
    internal::Exchange{ar}(m_rectFrame.left, m_rectFrame.top, m_rectFrame.right,
                           m_rectFrame.bottom);
}

void CObOleObj::Trace(ShapeSink& sink) const {
    TraceFrame(sink, m_rectFrame);
}

// Two opposite corners are enough because Rotate and Mirror do nothing here, which leaves the
// shifts from Move.
void CObOleObj::Transform(const Motion& motion) {
    CVector first = m_rectFrame.TopLeft();
    CVector second = m_rectFrame.BottomRight();
    motion.Apply(first);
    motion.Apply(second);
    m_rectFrame = {first, second};
}

void CObPicture::Trace(ShapeSink& sink) const {
    TraceFrame(sink, m_rectFrame);
}

}  // namespace kavrel
