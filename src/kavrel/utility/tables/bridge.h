#pragma once

#include "kavrel/platform/core/cstring.h"

namespace kavrel {

/// The name of an item in the cross-section of a railway or a road bridge; the empty text for an
/// index outside the list.
CString GetBridgeItemName(int nIndex, BOOL bRail);

/// -1 for a name that is not in the list.
int GetBridgeItemIndex(const char* szName, BOOL bRail);

/// A factor that grows from 10.8 to 800 over the keys 0 to 50, linearly between the multiples of 5.
/// The key is rounded to a whole number; one outside that range gives 0.0.
double GetTableValueByKey(double dKey);

}  // namespace kavrel
