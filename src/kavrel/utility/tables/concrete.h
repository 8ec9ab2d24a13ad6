#pragma once

#include "kavrel/platform/core/types.h"

// Properties of concrete of the strength dFck, in kgf/cm².

namespace kavrel {

/// The depth factor of the equivalent rectangular stress block, from 0.85 down to 0.65.
double GetBeta1(double dFck);

/// The modulus of elasticity in kgf/cm², for a unit weight in tf/m³ (2.3 for normal concrete).
/// bSI selects the SI formulas, and bNewCode among those the one on the mean strength.
double GetConcreteModulus(double dFck, double dUnitWeight, BOOL bSI, BOOL bNewCode);

}  // namespace kavrel
