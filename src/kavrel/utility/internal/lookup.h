#pragma once

#include <algorithm>
#include <functional>
#include <iterator>

namespace kavrel::internal {

/// The first row of a table whose key is the wanted one, or null.
template <class Table, class Key, class KeyOf = std::identity>
constexpr auto* FindRow(const Table& table, const Key& wanted, KeyOf keyOf = {}) {
    const auto row = std::find_if(std::begin(table), std::end(table), [&](const auto& candidate) {
        return std::invoke(keyOf, candidate) == wanted;
    });
    return row != std::end(table) ? &*row : nullptr;
}

/// The place of a value in a list, or -1.
constexpr int IndexOf(const auto& list, const auto& value) {
    const auto* row = FindRow(list, value);
    return row != nullptr ? static_cast<int>(row - std::data(list)) : -1;
}

template <class T>
constexpr T ValueAtOr(const auto& list, int index, T outside) {
    return index >= 0 && index < std::ssize(list) ? list[index] : outside;
}

}  // namespace kavrel::internal
