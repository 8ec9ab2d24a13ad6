#pragma once

#include <span>

#include "kavrel/platform/ui/controls.h"

// A dialog's layout as a constant table. Its texts are UTF-8, as they stand in the source; "&"
// marks the next character as the accelerator.

namespace kavrel {

/// The id of a control that no code refers to.
inline constexpr int IDC_STATIC = -1;

enum class ControlKind {
    pushButton,
    defaultButton,  ///< the push button of the Enter key
    checkBox,
    staticText,
    groupBox,
    editBox,  ///< scrolls horizontally
    listBox,  ///< notifies its dialog, and may show part of a row
    dropDownList,
    custom,  ///< stands in for the window that DDX_Control binds to it
};

/// In dialog units: a quarter of the font's mean character width, an eighth of its height.
struct DialogRect {
    /// The base is the width and height of a character in pixels.
    constexpr CRect ToPixels(CSize base) const {
        return {CPoint((x * base.cx + 2) / 4, (y * base.cy + 4) / 8),
                CSize((width * base.cx + 2) / 4, (height * base.cy + 4) / 8)};
    }

    int x;
    int y;
    int width;
    int height;  ///< of a drop-down list: with its list, which a backend may size itself
};

struct ControlTemplate {
    int id;
    ControlKind kind;
    const char* text;
    DialogRect place;
    /// Any of WS_VISIBLE, WS_DISABLED, WS_TABSTOP, WS_BORDER, WS_VSCROLL, SS_RIGHT and LBS_SORT.
    DWORD style = WS_VISIBLE;
    /// What a list holds at the start.
    std::span<const char* const> items = {};
    /// Of a custom control.
    const char* windowClass = "";
};

/// A modal frame with a caption and a close box.
struct DialogTemplate {
    UINT id;
    const char* caption;
    int width;  ///< in dialog units
    int height;
    const char* fontFace;
    int fontPoints;
    std::span<const ControlTemplate> controls;  ///< in tab order
};

}  // namespace kavrel
