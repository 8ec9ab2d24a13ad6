#pragma once

#include "kavrel/utility/number_text.h"

namespace kavrel::internal {

/// The default shows a tenth of a millimetre: with four decimals of a metre, else with one.
constexpr int DecimalsOrDefault(int decimals, bool fine) {
    if (decimals != kDefaultDecimals) return decimals;
    return fine ? 4 : 1;
}

}  // namespace kavrel::internal
