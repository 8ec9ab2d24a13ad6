#include "kavrel/utility/space/development.h"

#include "kavrel/utility/internal/facet.h"
#include "kavrel/utility/plane/polygons.h"
#include "kavrel/utility/space/lines_and_planes.h"

namespace kavrel {
namespace {

/// An edge at its true length in its plan direction.
CDPoint LaidFlat(const CVector& edge) {
    const CDPoint plan = CDPoint(edge.x, edge.y).Unit();
    return (plan.IsNull() ? CDPoint(0.0, -1.0) : plan) * edge.GetLength();
}

/// The place of a facet's third corner beside its first edge, which lies from flatA to flatB.
CDPoint Unfold(const internal::Facet& facet, CDPoint flatA, CDPoint flatB, bool toLeft) {
    if ((facet.c - facet.b).IsNull()) return flatB;
    const CVector base = (facet.b - facet.a).Unit();
    const CVector side = facet.c - facet.a;
    if (base.IsNull()) return flatA + LaidFlat(side);

    // Along and across the base rather than by two circles, which for a thin facet graze or miss.
    const double across = side.Cross(base).GetLength();
    return flatA +
           CDPoint(side.Dot(base), toLeft ? across : -across).Rotate((flatB - flatA).Unit());
}

}  // namespace

void DevelopStrip(const CVectorArray& strip, CDPointArray& dev) {
    dev.RemoveAll();
    const int count = strip.GetSize();
    if (count > 0) dev.Add(strip[0]);
    if (count > 1) dev.Add(dev[0] + LaidFlat(strip[1] - strip[0]));

    bool toLeft = count > 2 && internal::Facet{strip[0], strip[1], strip[2]}.AreaVector().z >= 0.0;
    for (int k = 2; k < count; ++k, toLeft = !toLeft) {
        dev.Add(Unfold({strip[k - 2], strip[k - 1], strip[k]}, dev[k - 2], dev[k - 1], toLeft));
    }
}

CDPoint GetXyOnDevelopment(CVector p, const CVectorArray& strip, const CDPointArray& dev) {
    for (int i = 0; i + 2 < std::min(strip.GetSize(), dev.GetSize()); ++i) {
        CVector foot;
        if (!GetXyzFootInTriangle(p, strip[i], strip[i + 1], strip[i + 2], foot)) continue;
        const bool toLeft = (dev[i + 1] - dev[i]).Cross(dev[i + 2] - dev[i]) > 0.0;
        return Unfold({strip[i], strip[i + 1], foot}, dev[i], dev[i + 1], toLeft);
    }
    return {};
}

CVector GetMinAreaRectDirection(const CVectorArray& points, CVector vNormal, CVector vRef) {
    // A plane that faces straight down is turned over too, or its angles would have the wrong
    // sense.
    const CVector up(0.0, 0.0, 1.0);
    const CVector axis =
        vNormal.Cross(up).IsNull() ? CVector(1.0, 0.0, 0.0) : vNormal.Cross(up).Unit();
    const CDPoint tilt = vNormal.BetweenAngle(up);
    const auto levelled = [&](const CVector& v) -> CDPoint { return v.Rotate({}, axis, tilt); };

    CDPointArray plan;
    for (const CVector& point : points) plan.Add(levelled(point - points[0]));
    CDPointArray hull;
    GetConvexHull(&plan, &hull);

    const CDPoint reference = levelled(vRef).Unit();
    CDPoint side = GetRectOfPolygon(&hull, TRUE, kRectDirection, TRUE, reference);
    if (side.Dot(reference) <= 0.0) side = -side;
    return vRef.Rotate({}, vNormal, reference.BetweenAngle(side));
}

}  // namespace kavrel
