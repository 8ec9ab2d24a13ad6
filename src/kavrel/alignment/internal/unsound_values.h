#pragma once

#include <vector>

#include "kavrel/platform/core/cstring.h"
#include "kavrel/utility/point.h"

namespace kavrel {
class CLineInfo;
}

namespace kavrel::internal {

/// Beyond this many mm from the map's origin, or along the line, a point or station is none that a
/// host means, and the sums that make one overflow before long. Below it a double still resolves a
/// thousandth of a mm.
inline constexpr double kLargestMillimetres = 1e12;

/// A value that the build reads and that is no number, or that makes a line which is none or
/// which reaches beyond kLargestMillimetres; or the IP of a curve with a leg of no direction, or
/// the EP of a line of no length. Such a line holds no station that can be staked out.
struct UnsoundValue {
    enum class Owner { kAlignment, kBp, kEp, kIp };
    Owner owner = Owner::kAlignment;
    long ip = 0;   ///< the element's index, for kIp
    CString name;  ///< of the value; empty for the point itself
    double value = 0.0;
    CDPoint xy;  ///< the point itself, or the IP whose value it is
};

/// Every unsound value of a built alignment, in the order of the line: the alignment's settings,
/// the BP, each IP and the EP. The values are those that the elements were built from.
std::vector<UnsoundValue> FindUnsoundValues(const CLineInfo& line);

/// The build's text, with a line end, which names an IP by its coordinates.
CString BuildText(const UnsoundValue& unsound);
/// The plan check's text, which names an IP by its number from 1.
CString CheckText(const UnsoundValue& unsound);

}  // namespace kavrel::internal
