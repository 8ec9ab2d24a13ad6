#pragma once

#include <cmath>
#include <cstdint>
#include <random>

#include "fuzz/support/numbers.h"

// Changing bytes seldom makes one number into another that matters, so half of the mutations of a
// reader's input change a whole number.

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace kavrel::fuzz {

/// `other` is another number of the same file: equal points and stations are the usual trouble.
inline double Mutated(double number, double other, std::minstd_rand& random) {
    const double sign = random() % 2 == 0 ? 1.0 : -1.0;
    const double edge = sign * kEdgeNumbers[random() % kEdgeNumbers.size()];
    const std::array choices = {edge,
                                edge,
                                other,
                                other,
                                other + edge,
                                number + edge,
                                number * edge,
                                number * static_cast<double>(random() % 2000) / 1000.0,
                                std::nextafter(other, edge)};
    return choices[random() % choices.size()];
}

}  // namespace kavrel::fuzz
