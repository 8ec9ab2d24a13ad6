#include "kavrel/drawiface/dxf/internal/entities.h"

#include <cmath>
#include <utility>
#include <vector>

#include "kavrel/drawiface/dxf/internal/entity_plane.h"
#include "kavrel/drawiface/entity/curves.h"
#include "kavrel/drawiface/entity/texts.h"
#include "kavrel/utility/rounding.h"

namespace kavrel::internal {
namespace {

using Entity = std::unique_ptr<CDrawObject>;

// Group codes. A point has the code of its x; y and z follow at +10 and +20.
constexpr int kText = 1;
constexpr int kPoint = 10;
constexpr int kSecondPoint = 11;
constexpr int kPointY = 20;
constexpr int kPointZ = 30;
constexpr int kElevation = 38;
constexpr int kRadius = 40;
constexpr int kTextHeight = 40;
constexpr int kBulge = 42;
constexpr int kStartAngle = 50;
constexpr int kTextAngle = 50;
constexpr int kEndAngle = 51;
constexpr int kFlags = 70;
constexpr int kTextFlags = 71;
constexpr int kAlignAlong = 72;
constexpr int kAlignAcross = 73;
constexpr int kVertexCount = 90;
constexpr int kExtrusion = 210;

// Flags of a polyline, of a vertex and of a text.
constexpr long kClosed = 1;
constexpr long kInSpace = 8;
constexpr long kPolygonMesh = 16;
constexpr long kPolyfaceMesh = 64;
constexpr long kSplineFrame = 16;
constexpr long kBackward = 2;
constexpr long kUpsideDown = 4;

constexpr double kFullTurn = 360.0;
/// In degrees: more than rounding adds to the difference of two angles such as 30.1 and 390.1.
constexpr double kAngleRounding = 1e-9;

/// The most that one chord of a curve in a polyline spans, in degrees. It then strays by less than
/// 1/4000 of the radius. An angle, because a file need not say what its units are.
constexpr double kChordAngle = 2.5;

CVector PointOf(const Record& record, int code) {
    const Group* z = record.Find(code + 20);
    return {record.Get(code).Real(), record.Get(code + 10).Real(),
            z != nullptr ? z->Real() : record.Real(kElevation)};
}

EntityPlane PlaneOf(const Record& record) {
    return EntityPlane(
        {record.Real(kExtrusion), record.Real(kExtrusion + 10), record.Real(kExtrusion + 20, 1.0)});
}

/// A vertex in the plane of its polyline.
struct Vertex {
    CVector point;
    /// The tangent of a quarter of the angle that the curve to the next vertex turns to the left.
    double bulge = 0.0;
};

int ChordCount(double degrees) {
    return Truncate(std::ceil(std::abs(degrees) / kChordAngle));
}

// The points between the ends of a curve. They are found from its chord and not from its centre,
// which lies very far away when the curve is flat.
void AddCurve(CVectorArray& points, const Vertex& from, const CDPoint& to,
              const EntityPlane& plane) {
    const CDPoint chord = to - from.point;
    if (from.bulge == 0.0 || chord.IsNull()) return;
    const double halfSweep = 2.0 * std::atan(from.bulge);
    const int count = ChordCount(ToDegree(2.0 * halfSweep));
    for (int k = 1; k < count; ++k) {
        const double half = halfSweep * k / count;
        const CDPoint way = chord.Rotate(GetAngVecByRadian(half - halfSweep)) *
                            (std::sin(half) / std::sin(halfSweep));
        points.Add(plane.ToWorld(from.point + CVector(way)));
    }
}

Entity MakePolyLine(const std::vector<Vertex>& vertices, bool closed, const EntityPlane& plane) {
    if (vertices.empty()) return nullptr;
    auto polyLine = std::make_unique<CObPolyLine>();
    polyLine->m_bClosed = closed;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        polyLine->m_arrVertex.Add(plane.ToWorld(vertices[i].point));
        const std::size_t next = (i + 1) % vertices.size();
        if (next != 0 || closed) {
            AddCurve(polyLine->m_arrVertex, vertices[i], vertices[next].point, plane);
        }
    }
    return polyLine;
}

// Its vertices are repeated groups of one record: x, y, and perhaps a bulge.
Entity MakeLightPolyLine(const Record& record) {
    const double elevation = record.Real(kElevation);
    std::vector<Vertex> vertices;
    const Group* x = nullptr;
    for (const Group& group : record.groups) {
        if ((group.code == kPoint && x != nullptr) || (group.code == kPointY && x == nullptr)) {
            throw DxfError{group.line, "정점의 X, Y 좌표가 짝을 이루지 않습니다."_kr};
        }
        if (group.code == kPoint) x = &group;
        if (group.code == kPointY) {
            vertices.push_back({{std::exchange(x, nullptr)->Real(), group.Real(), elevation}});
        }
        if (group.code == kBulge && !vertices.empty()) vertices.back().bulge = group.Real();
    }
    const long count = std::ssize(vertices);
    if (x != nullptr || record.Integer(kVertexCount, count) != count) {
        throw DxfError{record.line, "정점의 개수가 맞지 않습니다."_kr};
    }
    return MakePolyLine(vertices, record.Integer(kFlags) & kClosed, PlaneOf(record));
}

// An arc entity is level, so a tilted arc becomes a polyline.
Entity MakeTiltedArc(const ArcShape& arc, const EntityPlane& plane) {
    const bool closed = arc.sweep == kFullTurn;
    const int count = ChordCount(arc.sweep);
    std::vector<Vertex> vertices{{arc.At(arc.start)}};
    for (int k = 1; k < (closed ? count : count + 1); ++k) {
        vertices.push_back({arc.At(arc.start + arc.sweep * k / count)});
    }
    return MakePolyLine(vertices, closed, plane);
}

/// From 0 up to a whole turn, which it never is.
double WithinTurn(double degrees) {
    return std::fmod(NormalizeDegree(degrees), kFullTurn);
}

// Angles that differ by whole turns give a circle.
double SweepBetween(double start, double end) {
    const double sweep = NormalizeDegree(end - start);
    return sweep < kAngleRounding && std::abs(end - start) > 180.0 ? kFullTurn : sweep;
}

Entity MakeArc(const Record& record, double start, double end) {
    const CVector centre = PointOf(record, kPoint);
    const Group& radiusGroup = record.Get(kRadius);
    const double radius = radiusGroup.Real();
    if (radius < 0.0) throw DxfError{radiusGroup.line, "반지름이 음수입니다."_kr};
    if (radius == 0.0 || start == end) return nullptr;

    const double sweep = SweepBetween(start, end);
    const EntityPlane plane = PlaneOf(record);
    if (!plane.IsLevel()) return MakeTiltedArc({centre, radius, start, sweep}, plane);

    // A mirror image runs the other way round, so it starts at the image of the end.
    const double first = plane.IsMirrored() ? 180.0 - end : start;
    return std::make_unique<CObArc>(plane.ToWorld(centre), radius, WithinTurn(first), sweep);
}

/// Which place of a text its point marks, along the base line and across it.
enum class Along { kLeft, kCentre, kRight, kAligned, kMiddle, kFit };
enum class Across { kBaseLine, kBottom, kMiddle, kTop };

/// The base line of a text in its plane.
struct BaseLine {
    CVector point;
    CDPoint direction;
    long align = kAlignStart;
    double drop = 0.0;  ///< how far it lies below the point, in text heights
};

double DropOf(Along along, Across across) {
    constexpr double kDescender = 1.0 / 3.0;
    if (along == Along::kMiddle || across == Across::kMiddle) return 0.5;
    return across == Across::kTop ? 1.0 : across == Across::kBottom ? -kDescender : 0.0;
}

// The first point is where the text starts in the writer's font. An aligned text hangs on its
// second point, and a fitted one between the two.
BaseLine BaseLineOf(const Record& record) {
    const auto along = static_cast<Along>(record.Integer(kAlignAlong));
    const auto across = static_cast<Across>(record.Integer(kAlignAcross));
    const CVector first = PointOf(record, kPoint);
    const CDPoint direction = GetAngVecByRadian(ToRadian(record.Real(kTextAngle)));
    if ((along == Along::kLeft && across == Across::kBaseLine) || !record.Find(kSecondPoint)) {
        return {first, direction};
    }

    const CVector second = PointOf(record, kSecondPoint);
    if (along == Along::kAligned || along == Along::kFit) {
        const CDPoint span = second - first;
        return {(first + second) / 2.0, span.IsNull() ? direction : span.Unit(), kAlignMiddle};
    }
    const long align = along == Along::kLeft    ? kAlignStart
                       : along == Along::kRight ? kAlignEnd
                                                : kAlignMiddle;
    return {second, direction, align, DropOf(along, across)};
}

Entity MakeText(const Record& record, DxfEncoding encoding) {
    const BaseLine base = BaseLineOf(record);
    const long flags = record.Integer(kTextFlags);
    const EntityPlane plane = PlaneOf(record);
    CVector forward = plane.ToWorld(base.direction * (flags & kBackward ? -1.0 : 1.0));
    const CVector up =
        plane.ToWorld(base.direction.Rotate90() * (flags & kUpsideDown ? -1.0 : 1.0));

    TEXTSTYLE style;
    style.height = std::abs(record.Get(kTextHeight).Real());
    style.alignHorz = base.align;
    // Mirror writing is made readable, in the box that it filled.
    if (CDPoint(forward).Cross(up) < 0.0) {
        forward = -forward;
        if (base.align != kAlignMiddle) {
            style.alignHorz = base.align == kAlignStart ? kAlignEnd : kAlignStart;
        }
    }
    style.angle = WithinTurn(ToDegree(std::atan2(forward.y, forward.x)));

    const Group* text = record.Find(kText);
    return std::make_unique<CObText>(
        plane.ToWorld(base.point) - up * (base.drop * style.height),
        ResolveTextCodes(DecodeDxfString(text != nullptr ? text->value : "", encoding)), style);
}

}  // namespace

// Lines and points are given in world coordinates, whatever their extrusion is.
Entity MakeEntity(const Record& record, DxfEncoding encoding) {
    if (record.type == "LINE") {
        const CVector start = PointOf(record, kPoint);
        return std::make_unique<CObLine>(start, PointOf(record, kSecondPoint));
    }
    if (record.type == "POINT") return std::make_unique<CObPoint>(PointOf(record, kPoint));
    if (record.type == "ARC") {
        const double start = record.Get(kStartAngle).Real();
        return MakeArc(record, start, record.Get(kEndAngle).Real());
    }
    if (record.type == "CIRCLE") return MakeArc(record, 0.0, kFullTurn);
    if (record.type == "LWPOLYLINE") return MakeLightPolyLine(record);
    if (record.type == "TEXT") return MakeText(record, encoding);
    return nullptr;
}

Entity ReadPolyLine(const Record& head, RecordReader& reader) {
    const long flags = head.Integer(kFlags);
    const bool isMesh = flags & (kPolygonMesh | kPolyfaceMesh);
    const bool isFlat = !(flags & kInSpace);
    const double elevation = head.Real(kPointZ, head.Real(kElevation));

    std::vector<Vertex> vertices;
    const Record* record = &reader.Next();
    for (; record->type == "VERTEX"; record = &reader.Next()) {
        // The frame of a smoothed polyline lies beside its curve, whose own points follow.
        if (isMesh || (record->Integer(kFlags) & kSplineFrame)) continue;
        Vertex vertex{PointOf(*record, kPoint), isFlat ? record->Real(kBulge) : 0.0};
        // Some programs give the height of a flat polyline in its vertices only.
        if (isFlat && elevation != 0.0) vertex.point.z = elevation;
        vertices.push_back(vertex);
    }
    if (record->type != "SEQEND") throw DxfError{record->line, "POLYLINE의 SEQEND가 없습니다."_kr};
    return MakePolyLine(vertices, flags & kClosed, isFlat ? PlaneOf(head) : EntityPlane({}));
}

}  // namespace kavrel::internal
