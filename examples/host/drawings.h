#pragma once

#include <optional>

#include <kavrel/kavrel.h>

// Each takes built alignments and an empty drawing. Texts and scales follow the size of the data.

namespace host {

/// The whole set with its coordinate grid.
void DrawPlan(const kavrel::CLineInfoApp& set, kavrel::CSketra& drawing);

/// The texts of a sheet have fixed sizes, so one picture can show no more than this, in mm.
inline constexpr double kSheetLength = 2'000'000.0;

/// One alignment in plan as a drawing sheet. Of a longer one it draws the start, and returns the
/// part of the drawing that holds it.
std::optional<kavrel::CDRect> DrawSheet(const kavrel::CLineInfo& line, kavrel::CSketra& drawing);

// A set holds no structures, so these two put a bridge where the grade line runs highest above
// the ground, if that is too high for an embankment.

void DrawProfile(const kavrel::CLineInfo& line, kavrel::CSketra& drawing);
/// The cross slopes twice: with the key points of the plan, and below with the slopes' own rows.
void DrawSuperelevation(const kavrel::CLineInfo& line, kavrel::CSketra& drawing);

}  // namespace host
