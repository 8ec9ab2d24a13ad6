#include "kavrel/alignment/station_walk.h"

#include <cmath>

#include "kavrel/platform/core/cstring.h"
#include "kavrel/platform/core/exception.h"
#include "kavrel/utility/rounding.h"

namespace kavrel {
namespace {

bool IsWalk(double from, double to, double step) {
    return from < to && step > 0.0 && std::isfinite(step);
}

/// The least k with k * chain > station.
double NextMultiple(double station, double chain) {
    // The quotient may round across a whole number; the product decides.
    const double k = std::floor(station / chain);
    if (k * chain > station) return k;
    return (k + 1.0) * chain > station ? k + 1.0 : k + 2.0;
}

}  // namespace

void CheckWalk(double from, double to, double step) {
    if (!IsWalk(from, to, step) || (to - from) / step <= kMaxWalkSteps) return;
    throw CInvalidArgException(
        ToUtf8(Formatted("the way from station %g to %g takes more than %ld steps of %g mm", from,
                         to, kMaxWalkSteps, step)));
}

double NextChainStation(double station, double chain) {
    return NextMultiple(station, chain) * chain;
}

double PreviousChainStation(double station, double chain) {
    // Not a negation, which would make station 0 negative.
    return 0.0 - NextChainStation(-station, chain);
}

StationWalk StationWalk::Chain(double from, double to, double chain) {
    if (!IsWalk(from, to, chain)) return {};
    return {0.0, NextMultiple(from, chain), chain, from, to};
}

StationWalk StationWalk::ChainThrough(double from, double to, double chain) {
    StationWalk walk = Chain(from, to, chain);
    if (IsWalk(from, to, chain) && walk[walk.m_size] == to) ++walk.m_size;
    return walk;
}

StationWalk StationWalk::Steps(double from, double to, double step) {
    if (!IsWalk(from, to, step)) return {};
    return {from, 0.0, step, from, to};
}

StationWalk::StationWalk(double origin, double first, double step, double from, double to)
    : m_origin(origin), m_first(first), m_step(step) {
    CheckWalk(from, to, step);
    // One more than can fit, so that the stations themselves decide and not a rounded quotient.
    m_size = Truncate<long>((to - from) / step) + 2;
    while (m_size > 0 && !((*this)[m_size - 1] < to)) --m_size;
}

}  // namespace kavrel
