#pragma once

#include <kavrel/kavrel.h>

// Each takes built alignments and an empty drawing. Texts and scales follow the size of the data.

namespace host {

/// The whole set with its coordinate grid.
void DrawPlan(const kavrel::CLineInfoApp& set, kavrel::CSketra& drawing);

/// One alignment in plan, with the sizes of a drawing sheet.
void DrawSheet(const kavrel::CLineInfo& line, kavrel::CSketra& drawing);

// A set holds no structures, so these two put a bridge where the grade line runs highest above
// the ground, if that is too high for an embankment.

void DrawProfile(const kavrel::CLineInfo& line, kavrel::CSketra& drawing);
/// The cross slopes twice: with the key points of the plan, and below with the slopes' own rows.
void DrawSuperelevation(const kavrel::CLineInfo& line, kavrel::CSketra& drawing);

}  // namespace host
