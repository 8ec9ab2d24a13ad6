/*
 * Gives CPtrArray its run-time class, one constant shared by its objects.
 */
#include "kavrel/platform/core/arrays.h"

namespace kavrel {

const CRuntimeClass* CPtrArray::GetRuntimeClass() const {
    static constexpr CRuntimeClass kClass{"CPtrArray"};
    return &kClass;
}

}  // namespace kavrel
