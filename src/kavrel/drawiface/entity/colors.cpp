/*
 * Turns CAD colour indices and packed RGB values into components from 0 to 1. GetCadColor sorts an
 * index into foreground, fixed table, wheel or grey ramp. Each test relies on the earlier ones
 * having returned, so their order matters.
 */
#include "kavrel/drawiface/entity/colors.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kavrel {
namespace {

constexpr long kFirstOfWheel = 10;
constexpr long kFirstGrey = 250;
constexpr long kLastGrey = 255;

constexpr Rgb Grey(double level) {
    return {level, level, level};
}

// The tens of an index count the hue in steps of 15 degrees from red. Its last digit picks one of
// five brightnesses, pure when even and pale when odd.
Rgb WheelColor(long index) {
    constexpr std::array kBrightness{1.0, 0.8, 0.6, 0.5, 0.3};
    const double brightness = kBrightness[index % 10 / 2];
    const double saturation = index % 2 == 0 ? 1.0 : 0.5;
    const long hueSteps = index / 10 - 1;
    const double sextant = static_cast<double>(hueSteps) / 4.0;
    // A component is full where k is 0 or at least 4, and lowest from 1 to 3, with ramps between.
    // Index 35 has brightness 0.6, saturation 0.5 and sextant 0.5, which gives 0.6, 0.45 and 0.3.
    const auto component = [&](double phase) {
        const double k = std::fmod(phase + sextant, 6.0);
        return brightness * (1.0 - saturation * std::clamp(std::min(k, 4.0 - k), 0.0, 1.0));
    };
    return {component(5.0), component(3.0), component(1.0)};
}

Rgb Foreground(const Rgb& background) {
    const double luminance =
        0.3 * background.red + 0.59 * background.green + 0.11 * background.blue;
    return Grey(luminance > 0.5 ? 0.0 : 1.0);
}

}  // namespace

Rgb UnpackRgb(unsigned long dwRgb) {
    const auto byte = [&](int i) { return static_cast<double>(dwRgb >> (8 * i) & 0xFF) / 255.0; };
    return {byte(0), byte(1), byte(2)};
}

Rgb GetCadColor(long nColor, const Rgb& background) {
    // Entry 7 only keeps 8 and 9 in their places, since the foreground returns before the table is
    // read.
    constexpr std::array<Rgb, 9> kNamed{{{1, 0, 0},
                                         {1, 1, 0},
                                         {0, 1, 0},
                                         {0, 1, 1},
                                         {0, 0, 1},
                                         {1, 0, 1},
                                         Grey(1.0),
                                         Grey(0.5),
                                         Grey(0.75)}};
    // 256 and 257 end here too, so layer and RGB colours have to be resolved before the call.
    if (nColor < 1 || nColor > kLastGrey || nColor == kColorForeground) {
        return Foreground(background);
    }
    if (nColor < kFirstOfWheel) return kNamed[nColor - 1];
    if (nColor < kFirstGrey) return WheelColor(nColor);
    return Grey(0.2 + 0.8 * static_cast<double>(nColor - kFirstGrey) / (kLastGrey - kFirstGrey));
}

}  // namespace kavrel
