#pragma once

#include <vector>

#include "kavrel/alignment/profile/vertical_line.h"

namespace kavrel::internal {

/// The side codes of the cross-slope queries and diagrams.
inline constexpr int kBothSides = 0;
inline constexpr int kLeftSide = 1;
inline constexpr int kRightSide = 2;

/// Rows first to last, both included.
struct RowSpan {
    long first = 0;
    long last = -1;
};

/// Reads the cross-slope rows of one side of a line.
class SlopeSide {
public:
    SlopeSide(const CVLine& line, bool right)
        : m_rows(right ? &line.m_RSlop : &line.m_LSlop), m_right(right) {}

    /// The sides that a side code selects, the right one first. None for an unknown code.
    static std::vector<SlopeSide> Selected(const CVLine& line, int code);

    bool IsRight() const { return m_right; }
    long Count() const { return m_rows->GetSize(); }
    const CSlop& operator[](long i) const { return *m_rows->GetAt(i); }

    /// The row at or before the station, row 0 before them all, and -1 without rows.
    long RowAt(double station) const;
    double SlopeAt(double station) const;

    /// From the row in effect at `from` to the row after the one in effect at `to`.
    RowSpan Bracket(double from, double to) const;
    /// The same, but (0, 0) means all rows.
    RowSpan Span(double from, double to) const;

private:
    const SlopeRows* m_rows;
    bool m_right;
};

}  // namespace kavrel::internal
