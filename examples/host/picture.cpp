/*
 * Chooses rounded steps, text heights and pixel sizes so that a drawing's picture stays legible
 * within a bounded size. PictureSize scales by the smallest text that it finds in the drawing.
 * TextHeightFor limits its count by the same kLongestSide and kTextPixels, so a change to either
 * constant affects both.
 */
#include "host/picture.h"

#include <cmath>

namespace host {
namespace {

using namespace kavrel;

// In pixels. The largest picture takes 256 MB while it is painted.
constexpr double kTextPixels = 9.0;
constexpr double kMargins = 60.0;
constexpr double kShortestSide = 200.0;
constexpr double kUsualSide = 1600.0;
constexpr double kLongestSide = 16'000.0;
constexpr double kLargestArea = 64e6;

/// Infinite without a text.
double SmallestTextHeight(const CSketra& drawing) {
    double smallest = INFINITY;
    for (const CDrawObject* entity : drawing.GetObjects()) {
        if (const auto* text = dynamic_cast<const CObText*>(entity)) {
            smallest = std::fmin(smallest, text->m_style.height);
        }
    }
    return smallest;
}

}  // namespace

double RoundStep(double atLeast) {
    // For 0.3 the power is 0.1, and 0.1 and 0.2 fall short, so the result is 0.5. For 7 no factor
    // suffices, which leaves 10.
    const double power = std::pow(10.0, std::floor(std::log10(atLeast)));
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (factor * power >= atLeast) return factor * power;
    }
    return 10.0 * power;
}

double TextHeightFor(double length, double count) {
    const double height = length / std::fmin(count, kLongestSide / kTextPixels);
    return height > 0.0 && std::isfinite(height) ? height : MToMm(1.0);
}

QSize PictureSize(const CSketra& drawing, const CDRect& part) {
    const double longer = std::fmax(part.Width(), part.Height());
    // Without a text the first term is 0 and kUsualSide decides.
    const double wanted = std::fmax(kTextPixels / SmallestTextHeight(drawing), kUsualSide / longer);
    const double allowed =
        std::fmin(kLongestSide / longer, std::sqrt(kLargestArea / part.Width() / part.Height()));
    const double pixelsPerUnit = std::fmin(wanted, allowed);
    const auto side = [&](double length) {
        // A part without any extent makes this NaN, which fmax drops in favour of kShortestSide.
        const double pixels = length * pixelsPerUnit + kMargins;
        return Truncate(std::fmin(std::fmax(pixels, kShortestSide), kLongestSide));
    };
    return {side(part.Width()), side(part.Height())};
}

}  // namespace host
