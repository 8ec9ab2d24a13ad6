#pragma once

#include <array>
#include <compare>
#include <concepts>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kavrel/platform/core/format.h"
#include "kavrel/platform/core/types.h"

namespace kavrel {

/// A text in code page 949. Lengths and positions count bytes, two for a Korean syllable, as files
/// and report columns do. Positions and counts beyond the text are brought into it.
class CString {
public:
    CString() = default;
    /// Null is the empty text.
    CString(const char* text) : m_bytes(text != nullptr ? text : "") {}
    /// count times c; empty for a count below 1.
    CString(char c, int count) : m_bytes(count > 0 ? count : 0, c) {}
    explicit CString(std::string bytes) : m_bytes(std::move(bytes)) {}
    explicit CString(std::string_view bytes) : m_bytes(bytes) {}

    operator const char*() const { return m_bytes.c_str(); }
    std::string_view View() const { return m_bytes; }
    int GetLength() const { return static_cast<int>(m_bytes.size()); }
    bool IsEmpty() const { return m_bytes.empty(); }
    void Empty() { m_bytes.clear(); }

    CString Left(int count) const { return Mid(0, count); }
    CString Mid(int first) const { return Mid(first, GetLength()); }
    CString Mid(int first, int count) const;

    /// Position of the first occurrence of this text that starts on a character, or -1. The empty
    /// text occurs at 0.
    int Find(const char* text) const;
    /// Position of the first one-byte character c, or -1.
    int Find(char c) const;
    /// The pieces between the one-byte characters in separators; none of them is empty.
    std::vector<CString> Tokenize(std::string_view separators) const;

    /// Changes the ASCII letters only.
    CString& MakeUpper();
    /// Remove ASCII white space.
    CString& TrimLeft();
    CString& TrimRight();
    CString& Trim() { return TrimRight().TrimLeft(); }

    /// Replaces the text by the formatted arguments (see AppendFormatted), which may be numbers
    /// and texts of any type, this text included.
    template <class... Args>
    void Format(const char* format, const Args&... args) {
        const std::array<FormatArgument, sizeof...(Args)> arguments{ToArgument(args)...};
        std::string bytes;
        AppendFormatted(bytes, format, arguments);
        m_bytes = std::move(bytes);
    }

    CString& operator+=(const CString& text) {
        m_bytes += text.m_bytes;
        return *this;
    }
    friend CString operator+(CString a, const CString& b) { return std::move(a += b); }

    /// Texts compare byte by byte.
    friend bool operator==(const CString&, const CString&) = default;
    friend std::strong_ordering operator<=>(const CString&, const CString&) = default;
    friend bool operator==(const CString& a, const char* b) { return a.m_bytes == (b ? b : ""); }

private:
    static FormatArgument ToArgument(std::integral auto n) { return static_cast<long long>(n); }
    static FormatArgument ToArgument(std::floating_point auto d) { return static_cast<double>(d); }
    static FormatArgument ToArgument(const CString& text) { return text.View(); }
    static FormatArgument ToArgument(const char* text) {
        return std::string_view(text ? text : "");
    }

    std::string m_bytes;
};

/// CString::Format as an expression.
template <class... Args>
CString Formatted(const char* format, const Args&... args) {
    CString text;
    text.Format(format, args...);
    return text;
}

/// A byte that is no character of the code page becomes U+FFFD.
std::string ToUtf8(const CString& text);

/// A character that the code page lacks, and a byte that is not UTF-8, become "?".
CString FromUtf8(std::string_view text);

/// A text that stands in a UTF-8 source file: "평면 선형"_kr.
inline CString operator""_kr(const char* text, std::size_t size) {
    return FromUtf8({text, size});
}

}  // namespace kavrel
