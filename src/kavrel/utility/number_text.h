#pragma once

#include "kavrel/platform/core/cstring.h"
#include "kavrel/platform/core/types.h"

// Numbers as reports and labels show them, with a decimal point under every locale.

namespace kavrel {

/// As a number of decimals, leaves the choice to the function.
inline constexpr int kDefaultDecimals = -1;

/// The empty text for 0.0, which leaves a table's cell blank. By default one decimal, or none when
/// that would be 0. A negative value keeps its sign even where it rounds to zero: "-0.00".
CString GetStringDouble(double dValue, int nDecimal);
CString GetStringDoubleAuto(double dValue);

/// These print 0 like any other number.
CString GetStringFixed(double dValue, int nDecimal);
CString GetStringFixedInt(int nValue, int nDecimal);
CString GetStringDecimal(double dValue, int nDecimal);
/// Rounded toward plus infinity.
CString GetStringRoundUp(double dValue, int nDecimal);
/// A fraction in per cent, without the sign "%".
CString GetStringPercent(double dValue, int nDecimal);
/// Millimetres, by default with one decimal; with bDiv1000 in metres, by default with four.
CString GetStringDoubleMM(double dValue, int nDecimal, BOOL bDiv1000);

/// "1.234.567"; the empty text for 0.
CString GetStringThousand(int nValue);

/// "EL. 123.4500", without the prefix unless bEL. The number is left out for 0.0.
CString GetStringElevation(double dElevation, BOOL bEL);
/// GetStringDoubleMM, after "EL. " when bEL.
CString GetStringElevationMM(double dValue, int nDecimal, BOOL bDiv1000, BOOL bEL);

/// The nNumber-th list marker, from 1, of the style 0 to 5: ①, ⓐ, ⒜, ㉮, ㉠ or ㈀. Where there is
/// no such marker, the number in digits.
CString GetStringGlyph(int nNumber, int nStyle);

/// Puts nCount blanks before or behind str; none for a count below 1.
void AddSpaceString(CString& str, int nCount, BOOL bFront);

}  // namespace kavrel
