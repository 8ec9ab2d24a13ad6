#pragma once

#include "kavrel/platform/core/cstring.h"

// Reinforcing bars. Diameters are nominal millimetres and match exactly; areas are cm².

namespace kavrel {

/// The bars from 10 to 35 mm by index and back; -1 for what is not in the list.
double GetRebarDia(int nIndex);
int GetRebarIndex(double dDia);

/// The same for the main bars, from 13 mm on.
double GetRebarDiaMain(int nIndex);
int GetRebarIndexMain(double dDia);

/// The mark of a main bar: "D13", or "H13" from a yield strength of 4000 kgf/cm² on. An index
/// outside the list has the diameter 0.
CString GetRebarMark(int nIndex, double dFy);

/// For the bars from 6 to 51 mm; 0.0 for any other diameter.
double GetRebarArea(double dDia);
double GetRebarAreaByCount(double dDia, double dCount);

/// The length of each array that the next two read: a distance, diameter and count for each layer.
inline constexpr int kRebarLayers = 10;

double GetRebarAreaSum(const double* pDist, const double* pDia, const double* pCount);

/// The distance of the bars' centroid; 0.0 without bars.
double GetRebarCentroid(const double* pDist, const double* pDia, const double* pCount);

}  // namespace kavrel
