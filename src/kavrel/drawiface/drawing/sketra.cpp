/*
 * Moves and turns whole drawings and converts between pixels and drawing units. Both transforms
 * change the entities one by one and then recompute the extent, which would otherwise still cover
 * the old place. The conversions go through a viewport that is fetched anew for each call, so they
 * follow the view's present state.
 */
#include "kavrel/drawiface/drawing/sketra.h"

#include <array>
#include <cstdlib>

#include "kavrel/drawiface/view/sketra_view.h"

namespace kavrel {
namespace {

Viewport ViewportOf(const CSketra& drawing) {
    // The cast also yields null when the drawing has no window or one of another class.
    if (const auto* view = dynamic_cast<const CSketraView*>(drawing.GetCWnd())) {
        return view->GetViewport();
    }
    return {drawing.GetDrawArea(), drawing.GetBaseDrawPoint(), 1.0};
}

}  // namespace

CSketra::CSketra(const CSketra* pParent) {
    if (pParent != nullptr) InheritSettings(*pParent);
}

void CSketra::Move(double dx, double dy, double dz) {
    for (CDrawObject* entity : GetObjects()) entity->Move(dx, dy, dz);
    SetCalcExtRect(nullptr);
}

void CSketra::Rotate(double dRadian, double x, double y) {
    Rotate({x, y}, GetAngVecByRadian(dRadian));
}

void CSketra::Rotate(const CDPoint& xyCenter, const CDPoint& vAng) {
    // Either argument may be a point of an entity that is about to turn.
    const CDPoint centre = xyCenter;
    const CDPoint direction = vAng;
    for (CDrawObject* entity : GetObjects()) entity->Rotate(centre, direction);
    SetCalcExtRect(nullptr);
}

CDPoint CSketra::ClientToExt(long px, long py) const {
    return ViewportOf(*this).ToDrawing({px, py});
}

CPoint CSketra::ExtToClient(double x, double y) const {
    return ViewportOf(*this).ToPixel({x, y});
}

CVector& CSketra::Transxyz(CVector& v, long nX, long nY, long nZ, double dZ) const {
    const auto isAxis = [](long n) { return n != 0 && n >= -3 && n <= 3; };
    if (!isAxis(nX) || !isAxis(nY) || !isAxis(nZ)) return v;
    // Works on a copy of the coordinates, since v is overwritten. dZ is added after the sign: with
    // nX 2, nY -1, nZ 3 and dZ 10, (1, 2, 3) becomes (2, -1, 13).
    const auto take = [source = std::array{v.x, v.y, v.z}, dZ](long n) {
        const double value = n < 0 ? -source[-n - 1] : source[n - 1];
        return std::labs(n) == 3 ? value + dZ : value;
    };
    return v = CVector(take(nX), take(nY), take(nZ));
}

}  // namespace kavrel
