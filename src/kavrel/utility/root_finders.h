#pragma once

#include "kavrel/platform/core/types.h"

// Roots of a function of one number. Each finder returns its last estimate, and leaves its count
// of steps and its success in two variables of the calling thread. It fails after 2000 steps
// (except for bisection), on a vanishing divisor, and on a value that is not a number.

namespace kavrel {

extern thread_local int g_nRootIteration;
extern thread_local BOOL g_bRootSuccess;

/// Whether v is further than 1e-10 from 0.
constexpr BOOL IsNonZeroValue(double v) {
    constexpr double kValueTolerance = 1e-10;
    return v > kValueTolerance || v < -kValueTolerance;
}

/// Whether v is nearer than 1e-100 to 0.
constexpr BOOL IsZeroDivisor(double v) {
    constexpr double kLeastDivisor = 1e-100;
    return v > -kLeastDivisor && v < kLeastDivisor;
}

// The next three need a root between a and b; where f has the same sign at both, they fail and
// return a.

/// Halves the interval until it is 1e-10 wide or holds no other double.
double FindRootBisection(double (*f)(double), double a, double b);

/// Cuts the interval at its secant until f is within 1e-10 of 0.
double FindRootRegulaFalsi(double (*f)(double), double a, double b);

/// The same, but the value at an end that keeps its place is halved at each further step.
double FindRootIllinois(double (*f)(double), double a, double b);

/// These two go on until a step is at most 1e-10 long.
double FindRootSecant(double (*f)(double), double x0, double x1);
double FindRootNewton(double (*f)(double), double (*fDerivative)(double), double x0);

}  // namespace kavrel
