#pragma once

namespace kavrel {

class CArchive;

/// Sorts in ascending order. Equal values keep their order, and those that are not numbers go last.
void SortDouble(double* pValues, int nCount);

/// The smallest whole number whose square reaches twice the larger value.
double GetSqrtTwiceMax(double d1, double d2);

/// Stores or loads the two 32-bit values at pPair, bit for bit. A failed load leaves both.
void SerializeLongPair(CArchive& ar, void* pPair);

}  // namespace kavrel
