/*
 * Sorts doubles, finds a rounded-up root and moves a pair of 32-bit values through an archive.
 */
#include "kavrel/utility/numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "kavrel/platform/core/archive.h"
#include "kavrel/utility/rounding.h"

namespace kavrel {

void SortDouble(double* pValues, int nCount) {
    if (nCount <= 1) return;
    const auto isNumber = [](double value) { return !std::isnan(value); };
    // NaN would break the ordering that the sort relies on, so NaNs are first moved behind the
    // sorted range.
    std::stable_sort(pValues, std::stable_partition(pValues, pValues + nCount, isNumber));
}

double GetSqrtTwiceMax(double d1, double d2) {
    return RoundUp(std::sqrt(2.0 * std::max(d1, d2)), 0);
}

void SerializeLongPair(CArchive& ar, void* pPair) {
    std::int32_t pair[2];
    if (ar.IsStoring()) {
        std::memcpy(pair, pPair, sizeof pair);
        ar << pair[0] << pair[1];
    } else {
        ar >> pair[0] >> pair[1];
        // Copied only after both reads, so one that throws leaves pPair untouched.
        std::memcpy(pPair, pair, sizeof pair);
    }
}

}  // namespace kavrel
