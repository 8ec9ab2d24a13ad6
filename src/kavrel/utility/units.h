#pragma once

#include "kavrel/utility/point.h"
#include "kavrel/utility/vector.h"

// Alignments are kept in millimetres; reports, labels and imported files use metres.

namespace kavrel {

inline constexpr double kMmPerMetre = 1000.0;

constexpr double MmToM(double d) {
    return d / kMmPerMetre;
}

constexpr CDPoint MmToM(const CDPoint& p) {
    return p / kMmPerMetre;
}

inline CVector MmToM(const CVector& v) {
    return v / kMmPerMetre;
}

constexpr double MToMm(double d) {
    return d * kMmPerMetre;
}

constexpr CDPoint MToMm(const CDPoint& p) {
    return p * kMmPerMetre;
}

inline CVector MToMm(const CVector& v) {
    return v * kMmPerMetre;
}

}  // namespace kavrel
