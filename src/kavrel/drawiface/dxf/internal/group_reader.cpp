#include "kavrel/drawiface/dxf/internal/group_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "kavrel/utility/rounding.h"

namespace kavrel::internal {
namespace {

constexpr int kTypeCode = 0;
constexpr int kCommentCode = 999;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
/// A binary DXF, a DWG and a text in UTF-16 all have a zero byte within this many.
constexpr std::size_t kBinaryProbe = 32;
/// Old programs end a text file with this character, at times on its last line.
constexpr char kEndOfFileMark = '\x1A';

std::string_view Trimmed(std::string_view text) {
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == kEndOfFileMark; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Stricter than ParseDouble and ParseInt, which would read a damaged coordinate as some number.
template <class T>
std::optional<T> ParseWhole(std::string_view text) {
    text = Trimmed(text);
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::string_view Group::Word() const {
    return Trimmed(value);
}

double Group::Real() const {
    const std::optional<double> number = ParseWhole<double>(value);
    if (!number || !std::isfinite(*number)) throw DxfError{line, "올바른 숫자가 아닙니다."_kr};
    return *number;
}

// Some programs write "1.0" for 1. No integer of the format has more than 32 bits.
long Group::Integer() const {
    const double number = Real();
    const bool isInRange = number >= std::numeric_limits<std::int32_t>::min() &&
                           number <= std::numeric_limits<std::uint32_t>::max();
    if (number != std::trunc(number) || !isInRange) {
        throw DxfError{line, "올바른 정수가 아닙니다."_kr};
    }
    return Truncate<long>(number);
}

const Group* Record::Find(int code) const {
    const auto found = std::ranges::find(groups, code, &Group::code);
    return found != groups.end() ? &*found : nullptr;
}

const Group& Record::Get(int code) const {
    if (const Group* group = Find(code)) return *group;
    throw DxfError{line, Formatted("%s에 그룹 코드 %d의 값이 없습니다."_kr, CString(type), code)};
}

double Record::Real(int code, double absent) const {
    const Group* group = Find(code);
    return group != nullptr ? group->Real() : absent;
}

long Record::Integer(int code, long absent) const {
    const Group* group = Find(code);
    return group != nullptr ? group->Integer() : absent;
}

RecordReader::RecordReader(std::string_view bytes)
    : m_rest(bytes), m_hasByteOrderMark(bytes.starts_with(kByteOrderMark)) {
    if (bytes.substr(0, kBinaryProbe).find('\0') != bytes.npos) {
        throw DxfError{1, "텍스트(ASCII) 형식의 DXF 파일이 아닙니다."_kr};
    }
    if (m_hasByteOrderMark) m_rest.remove_prefix(kByteOrderMark.size());
    m_nextType = NextGroup();
    if (m_nextType.code != kTypeCode) throw DxfError{m_line - 1, "DXF 파일이 아닙니다."_kr};
}

const Record& RecordReader::Next() {
    m_record.type = m_nextType.Word();
    m_record.line = m_nextType.line;
    m_record.groups.clear();
    if (m_record.type == "EOF") return m_record;

    for (m_nextType = NextGroup(); m_nextType.code != kTypeCode; m_nextType = NextGroup()) {
        m_record.groups.push_back(m_nextType);
    }
    return m_record;
}

std::string_view RecordReader::NextLine() {
    if (m_rest.empty()) throw DxfError{std::max(m_line, 1L), "파일이 도중에 끝났습니다."_kr};
    ++m_line;
    const std::string_view line = m_rest.substr(0, m_rest.find_first_of("\r\n"));
    m_rest.remove_prefix(line.size());
    // A line feed, a carriage return, or both ends a line. So do carriage returns written twice
    // before the line feed, as a file copied in text mode has them.
    const std::size_t returns = std::min(m_rest.find_first_not_of('\r'), m_rest.size());
    if (returns < m_rest.size() && m_rest[returns] == '\n') {
        m_rest.remove_prefix(returns + 1);
    } else if (!m_rest.empty()) {
        m_rest.remove_prefix(1);
    }
    return line;
}

Group RecordReader::NextGroup() {
    for (;;) {
        const std::optional<int> code = ParseWhole<int>(NextLine());
        if (!code) throw DxfError{m_line, "그룹 코드가 올바르지 않습니다."_kr};
        const std::string_view value = NextLine();
        if (*code != kCommentCode) return {*code, value, m_line};
    }
}

}  // namespace kavrel::internal
