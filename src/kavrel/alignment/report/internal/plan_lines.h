#pragma once

#include "kavrel/platform/core/cstring.h"
#include "kavrel/utility/point.h"
#include "kavrel/utility/units.h"

// The plan report speaks as a surveyor does: X is the northing and Y the easting, in metres, and
// a bearing runs clockwise from north.

namespace kavrel::internal {

/// Slashes in the lines that frame the report and its two end points.
inline constexpr int kPlanFrameWidth = 86;

/// The angle vector of a direction's bearing.
constexpr CDPoint Bearing(CDPoint direction) {
    return {direction.y, direction.x};
}

/// A line of a block. The label is aligned to the right, so that the signs "=" stand in a column.
inline CString ValueLine(int labelWidth, const CString& label, const CString& value) {
    return Formatted("%*s = %s\r\n", labelWidth, label, value);
}

/// The two lines of the BP or the EP.
inline CString EndPointLines(int labelWidth, CDPoint xy) {
    return ValueLine(labelWidth, "X", Formatted("%lf", MmToM(xy.y))) +
           ValueLine(labelWidth, "Y", Formatted("%lf", MmToM(xy.x)));
}

}  // namespace kavrel::internal
