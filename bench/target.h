#pragma once

#include <string>

namespace kavrel::bench {

/// A speed target: one benchmark's figure, divided by another's from the same run, is at most
/// `limit`; an infinite one only reports the ratio. The figure is the wall time per iteration, or
/// the counter named `counter`.
struct Target {
    std::string title;
    std::string measured;   ///< benchmark name with its arguments, such as "AddPoint/100000"
    std::string reference;  ///< likewise
    double limit = 1.0;
    std::string counter = {};
};

/// Adds a row to the table printed at the end of the run. Returns true, so that a file can add
/// its targets while initialising a constant.
bool AddTargets(std::initializer_list<Target> targets);

}  // namespace kavrel::bench
