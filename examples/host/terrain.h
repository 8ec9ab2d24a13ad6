#pragma once

#include <kavrel/kavrel.h>

namespace host {

/// Makes a terrain of a survey's points and polylines, and draws its coloured faces, its TIN and
/// its contour lines. The status bar, if any, shows the progress. Raises an exception when the
/// points cover no area, as points on one line in any direction do.
void DrawTerrain(kavrel::CSketra& survey, kavrel::CSketra& drawing,
                 kavrel::CStatusBar* statusBar = nullptr);

}  // namespace host
