/*
 * Lets one list of fields serve both directions: the overloads of Field break arrays, vectors and
 * small structs down to values that the archive takes.
 */
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "kavrel/drawiface/entity/colors.h"
#include "kavrel/drawiface/entity/text_style.h"
#include "kavrel/platform/core/archive.h"
#include "kavrel/platform/core/object.h"

namespace kavrel::internal {

/// Stores or loads fields, whichever the archive is open for, so that an entity lists them once.
class Exchange {
public:
    explicit Exchange(CArchive& ar) : m_ar(ar) {}

    // Runs from left to right, so the order of the arguments is the order in the archive. Changing
    // it makes stored drawings unreadable.
    void operator()(auto&... fields) { (Field(fields), ...); }

private:
    template <class T>
    void Field(T& field) {
        // Decided at compile time: a CObject brings its own Serialize, and other types need the
        // archive's operators.
        if constexpr (std::derived_from<T, CObject>) {
            field.Serialize(m_ar);
        } else if (m_ar.IsStoring()) {
            m_ar << field;
        } else {
            m_ar >> field;
        }
    }

    void Field(long& field) {
        // The size of long differs between platforms, so 32 bits are stored. When loading, the
        // first value of narrow is overwritten.
        auto narrow = static_cast<std::int32_t>(field);
        Field(narrow);
        if (m_ar.IsLoading()) field = narrow;
    }

    void Field(Rgb& color) { (*this)(color.red, color.green, color.blue); }
    void Field(TEXTSTYLE& style) { (*this)(style.height, style.angle, style.alignHorz); }

    template <class T, std::size_t N>
    void Field(std::array<T, N>& items) {
        for (T& item : items) Field(item);
    }

    template <class T>
    void Field(std::vector<T>& items) {
        if (m_ar.IsStoring()) {
            // The count goes first, because loading needs it to know how many items to append.
            m_ar << static_cast<std::int32_t>(items.size());
            for (T& item : items) Field(item);
            return;
        }
        items.clear();
        for (int left = m_ar.ReadCount(); left > 0; --left) Field(items.emplace_back());
    }

    CArchive& m_ar;
};

}  // namespace kavrel::internal
