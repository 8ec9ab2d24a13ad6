#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "kavrel/drawiface/drawing/tables.h"
#include "kavrel/drawiface/entity/draw_object.h"

namespace kavrel::internal {

/// What is taken from a DXF file, in the file's order.
struct DxfContent {
    /// Those of the layer table, and those that only entities name.
    std::vector<CObLayer> layers;
    /// The visible ones of model space.
    std::vector<std::unique_ptr<CDrawObject>> entities;
};

/// Reads the bytes of a whole file. Raises DxfError.
DxfContent ReadDxf(std::string_view bytes);

}  // namespace kavrel::internal
