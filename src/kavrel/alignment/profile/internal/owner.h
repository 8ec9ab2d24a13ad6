#pragma once

#include "kavrel/alignment/line_info.h"

namespace kavrel::internal {

/// The alignment that a vertical part belongs to. No other class derives from CVLine.
inline const CLineInfo& OwnerOf(const CVLine& line) {
    return static_cast<const CLineInfo&>(line);
}

}  // namespace kavrel::internal
