#pragma once

#include <ctime>

namespace kavrel {

/// A moment, read as local time.
class CTime {
public:
    explicit CTime(std::time_t time);
    static CTime GetCurrentTime();

    int GetYear() const { return m_local.tm_year + 1900; }
    /// 1 to 12.
    int GetMonth() const { return m_local.tm_mon + 1; }
    int GetDay() const { return m_local.tm_mday; }
    int GetHour() const { return m_local.tm_hour; }
    int GetMinute() const { return m_local.tm_min; }

private:
    std::tm m_local{};
};

}  // namespace kavrel
