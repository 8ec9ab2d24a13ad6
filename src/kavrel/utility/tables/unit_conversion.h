#pragma once

#include "kavrel/platform/core/cstring.h"

// Between the gravitational units (kgf, tonf, cm) and the SI. A unit is named as in "tonf.m",
// "kgf/cm²" or "도" (degrees).

namespace kavrel {

/// With bSI, the SI unit that stands for a gravitational one, or the empty text where there is
/// none; otherwise strUnit. For "kgf/cm²", nKind 0 to 2 selects "MPa", "N/mm²" or "kN/m²".
CString GetUnitSI(const CString& strUnit, BOOL bSI, int nKind);

/// A value in kgf, mm and degrees, expressed in strUnit for nSystem 0. For nSystem 1 forces are
/// then taken at 10 N to the kgf, and degrees become radians. Blanks in the name don't count; for
/// any other unit or system the value comes back as it is.
double GetValueInUnit(double dValue, const CString& strUnit, int nSystem);

/// dG is the number of newtons to the kgf; the factors for "kgf/cm²" and for unit weights in kgf
/// are powers of it and hold for 10.0 only. Blanks in the names don't count; for a pair of units
/// without a factor the value comes back as it is.
double ConvertUnit(double dValue, const CString& strFrom, const CString& strTo, double dG);

}  // namespace kavrel
