#include "kavrel/platform/core/object.h"

namespace kavrel {

const CRuntimeClass* CObject::GetRuntimeClass() const {
    static constexpr CRuntimeClass kClass{"CObject"};
    return &kClass;
}

}  // namespace kavrel
