#include "kavrel/platform/core/clock.h"

namespace kavrel {

CTime::CTime(std::time_t time) {
    localtime_r(&time, &m_local);
}

CTime CTime::GetCurrentTime() {
    return CTime(std::time(nullptr));
}

}  // namespace kavrel
