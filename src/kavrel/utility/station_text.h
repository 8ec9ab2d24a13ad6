#pragma once

#include "kavrel/utility/number_text.h"

// Stations as kilometres and metres, or as chains and metres. The metres are rounded after the
// split and never carry: 999.99996 m is "STA. 0K+1000.0000".

namespace kavrel {

/// Splits a station in metres. dMeter is never negative, so between -1000 and 0 the sign is lost.
void SplitStation(double dStation, int& nKm, double& dMeter);

/// A station in metres: "STA. 12K+345.6789" or "STA.-1K+234.5000". Without bSTA the plain number
/// with four decimals, and the empty text for 0.0.
CString GetStringStation(double dStation, BOOL bSTA);

/// A station in millimetres, or in thousandths of one with bDiv1000: "STA. 12K+345.7", and without
/// bSTA " 12+345.7" or " -1-500.0". By default one decimal, or four with bDiv1000. Metres with
/// decimals are filled to three digits.
CString GetStringStationMM(double dValue, int nDecimal, BOOL bSTA, BOOL bDiv1000);

/// The same, but without bSTA the signed metres follow the kilometres directly: "12345.7" or
/// "-1-500.0".
CString GetStringStationMMSigned(double dValue, int nDecimal, BOOL bSTA, BOOL bDiv1000);

/// The whole chains in a station (both mm), and the signed rest in metres. A chain of 0 fits 0
/// times.
void SplitStationNo(int& nNo, double& dMetre, double dStation, double dChain);

/// "STA NO.12+5.5", without the prefix unless bSTA. By default one decimal, or four with bFine.
CString GetStringStationNo(double dStation, double dChain, int nDecimal, BOOL bFine, BOOL bSTA);

}  // namespace kavrel
