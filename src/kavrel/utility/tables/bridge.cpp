/*
 * Looks up bridge items and a factor in fixed arrays, where the position of an entry is its index.
 * Items picks the list for both item functions, so an index has a meaning only together with the
 * bRail it came from: "다이크" is 10 for rail and 9 for road.
 */
#include "kavrel/utility/tables/bridge.h"

#include <span>
#include <string_view>

#include "kavrel/utility/internal/lookup.h"
#include "kavrel/utility/rounding.h"

namespace kavrel {
namespace {

// In UTF-8.
constexpr std::string_view kRailItems[] = {
    "없음",     "연석",      "자갈막이(철근)", "자갈막이(무근)", "교측보도", "직결식도상",
    "자갈도상", "연석+보도", "통신구",         "통신구+보도",    "다이크",
};
// A name inserted before the end would shift the indices of those after it.
constexpr std::string_view kRoadItems[] = {
    "차도",          "방호벽",      "중분대",   "중분대1/2", "보도",
    "보차도 경계석", "방음벽 기초", "흙막이벽", "난간기초",  "다이크",
};

std::span<const std::string_view> Items(bool rail) {
    if (rail) return kRailItems;
    return kRoadItems;
}

// clang-format off
constexpr double kFactors[] = {
    10.8,  11.08,              11.36, 11.64, 11.92,
    12.2,  12.7,               13.2,  13.7,  14.2,
    14.7,  15.48,              16.26, 17.04, 17.82,
    18.6,  19.880000000000003, 21.16, 22.44, 23.72,
    25.0,  27.0,               29.0,  31.0,  33.0,
    35.0,  38.4,               41.8,  45.2,  48.6,
    52.0,  58.0,               64.0,  70.0,  76.0,
    82.0,  93.8,               105.6, 117.4, 129.2,
    141.0, 172.4,              203.8, 235.2, 266.6,
    298.0, 398.4,              498.8, 599.2, 699.6,
    800.0,
};
// clang-format on

}  // namespace

CString GetBridgeItemName(int nIndex, BOOL bRail) {
    return FromUtf8(internal::ValueAtOr(Items(bRail), nIndex, std::string_view()));
}

int GetBridgeItemIndex(const char* szName, BOOL bRail) {
    return internal::IndexOf(Items(bRail), ToUtf8(szName));
}

double GetTableValueByKey(double dKey) {
    // NaN is caught first, because it has no whole number to index with. 4.6 rounds to 5 and gives
    // 12.2.
    return std::isnan(dKey) ? 0.0 : internal::ValueAtOr(kFactors, Truncate(Round(dKey, 0)), 0.0);
}

}  // namespace kavrel
