#pragma once

#include "kavrel/utility/value_array.h"
#include "kavrel/utility/vector.h"

namespace kavrel {

/// A list of points in space.
class CVectorArray : public CValuePtrArray<CVector> {
public:
    using CValuePtrArray::CValuePtrArray;
};

}  // namespace kavrel
