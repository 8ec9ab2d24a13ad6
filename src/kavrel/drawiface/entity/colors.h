#pragma once

namespace kavrel {

// Colours are CAD colour indices: 1 red, 2 yellow, 3 green, 4 cyan, 5 blue, 6 magenta, 8 and 9
// grey, 10 to 249 a colour wheel, 250 to 255 greys. These have a meaning of their own:

/// White on a dark background and black on a light one.
inline constexpr long kColorForeground = 7;
/// The colour of the entity's layer.
inline constexpr long kColorByLayer = 256;
/// The entity's own RGB value.
inline constexpr long kColorRgb = 257;
/// As a drawing's text colour: texts take the pen's colour.
inline constexpr long kColorOfPen = -1;

/// Each component from 0 to 1.
struct Rgb {
    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;

    bool operator==(const Rgb&) const = default;
};

/// From a value 0x00bbggrr.
Rgb UnpackRgb(unsigned long dwRgb);

/// The colour of an index. The foreground, and any index outside 1 to 255, contrasts with the
/// background.
Rgb GetCadColor(long nColor, const Rgb& background);

}  // namespace kavrel
