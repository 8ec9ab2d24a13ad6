#pragma once

#include <memory>

#include "kavrel/drawiface/dxf/internal/group_reader.h"
#include "kavrel/drawiface/dxf/internal/text_codes.h"
#include "kavrel/drawiface/entity/draw_object.h"

// The geometry of a file's entities, in world coordinates. Layer and colour are left to the caller.
// A missing or bad value raises DxfError.

namespace kavrel::internal {

/// From a LINE, ARC, CIRCLE, POINT, LWPOLYLINE or TEXT. Null for any other kind, and for an entity
/// that is empty: an arc without radius or sweep, a polyline without vertices.
std::unique_ptr<CDrawObject> MakeEntity(const Record& record, DxfEncoding encoding);

/// From a POLYLINE and the VERTEX and SEQEND records after it, which are taken from the reader.
/// Null for a mesh, and when there is no vertex.
std::unique_ptr<CDrawObject> ReadPolyLine(const Record& head, RecordReader& reader);

}  // namespace kavrel::internal
