#pragma once

#include <string>
#include <string_view>

// Code page 949: ASCII in one byte, Korean and symbols in two. The second byte of a character may
// look like an ASCII letter, so text is walked from its start, a character at a time.

namespace kavrel {

inline constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

/// Bytes of the character that starts at pos: 2 for a first byte followed by a second byte,
/// else 1.
constexpr std::size_t CharacterLength(std::string_view text, std::size_t pos) {
    if (pos + 1 >= text.size()) return 1;
    const auto first = static_cast<unsigned char>(text[pos]);
    const auto second = static_cast<unsigned char>(text[pos + 1]);
    const auto isHigh = [](unsigned char c) { return c >= 0x81 && c <= 0xFE; };
    const bool isLetter = (second >= 'A' && second <= 'Z') || (second >= 'a' && second <= 'z');
    return isHigh(first) && (isHigh(second) || isLetter) ? 2 : 1;
}

/// Whether every byte beyond ASCII starts, or ends, a two-byte character that the code page has.
bool IsCodePageText(std::string_view text);

/// The longest start of text that has at most maxBytes and ends between two characters.
std::string_view CutToFit(std::string_view text, std::size_t maxBytes);

/// What is no character of the code page becomes U+FFFD.
std::string CodePageToUtf8(std::string_view text);

/// A character that the code page lacks, and a byte that is not UTF-8, become "?".
std::string Utf8ToCodePage(std::string_view text);

/// One Unicode character in the code page; "?" when it lacks it.
std::string CodePointToCodePage(char32_t codePoint);

}  // namespace kavrel
