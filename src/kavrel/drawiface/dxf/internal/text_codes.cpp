#include "kavrel/drawiface/dxf/internal/text_codes.h"

#include <charconv>
#include <optional>
#include <string>

#include "kavrel/platform/core/code_page.h"

namespace kavrel::internal {
namespace {

/// What a code at the start of a text stands for, and the bytes that it takes.
struct Replacement {
    std::string text;
    std::size_t length;
};

/// Replaces every code that `match` finds at the start of a character.
CString ReplaceCodes(std::string_view text, auto match) {
    std::string out;
    while (!text.empty()) {
        const std::optional<Replacement> code = match(text);
        const std::size_t length = code ? code->length : CharacterLength(text, 0);
        out += code ? code->text : text.substr(0, length);
        text.remove_prefix(length);
    }
    return CString(std::move(out));
}

/// The number in exactly `count` digits after the prefix. A text can't hold the character 0.
std::optional<unsigned> NumberAfter(std::string_view text, std::string_view prefix,
                                    std::size_t count, int base) {
    if (!text.starts_with(prefix) || text.size() < prefix.size() + count) return std::nullopt;
    const char* first = text.data() + prefix.size();
    unsigned number = 0;
    const char* end = std::from_chars(first, first + count, number, base).ptr;
    return end == first + count && number != 0 ? std::optional(number) : std::nullopt;
}

std::optional<Replacement> MatchEscape(std::string_view text) {
    if (const auto unicode = NumberAfter(text, "\\U+", 4, 16)) {
        return Replacement{CodePointToCodePage(*unicode), 7};
    }
    // The two bytes of a character; 3 is the number of the Korean code page.
    if (const auto pair = NumberAfter(text, "\\M+3", 4, 16)) {
        const std::string bytes{static_cast<char>(*pair >> 8), static_cast<char>(*pair)};
        return Replacement{CharacterLength(bytes, 0) == 2 ? bytes : "?", 8};
    }
    return std::nullopt;
}

/// The characters of code page 1252 whose bytes are not their code points; 0 where it has none.
constexpr char16_t kWesternFrom0x80[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

std::string WesternCharacter(unsigned char byte) {
    const char32_t mapped = byte >= 0x80 && byte < 0xA0 ? kWesternFrom0x80[byte - 0x80] : 0;
    return CodePointToCodePage(mapped != 0 ? mapped : byte);
}

bool IsHigh(char c) {
    return (c & 0x80) != 0;
}

// The whole file is in code page 1252, so each byte beyond ASCII is a character of its own.
std::optional<Replacement> MatchWestern(std::string_view text) {
    if (text.empty() || !IsHigh(text[0])) return MatchEscape(text);
    return Replacement{WesternCharacter(static_cast<unsigned char>(text[0])), 1};
}

std::optional<Replacement> MatchTextCode(std::string_view text) {
    if (text.size() >= 2 && text[0] == '^') {
        if (text[1] == ' ') return Replacement{"^", 2};
        if (text[1] == 'I' || text[1] == 'J' || text[1] == 'M') return Replacement{" ", 2};
    }
    if (text.size() < 3 || !text.starts_with("%%")) return std::nullopt;
    if (const auto number = NumberAfter(text, "%%", 3, 10)) {
        return Replacement{CodePointToCodePage(*number), 5};
    }
    const auto isOneOf = [&](std::string_view all) { return all.find(text[2]) != all.npos; };
    if (isOneOf("dD")) return Replacement{CodePointToCodePage(U'°'), 3};
    if (isOneOf("pP")) return Replacement{CodePointToCodePage(U'±'), 3};
    if (isOneOf("cC")) return Replacement{CodePointToCodePage(U'Ø'), 3};
    if (isOneOf("%")) return Replacement{"%", 3};
    if (isOneOf("uUoOkK")) return Replacement{"", 3};
    return std::nullopt;
}

}  // namespace

CString DecodeDxfString(std::string_view bytes, DxfEncoding encoding) {
    if (encoding == DxfEncoding::kUtf8) return ReplaceCodes(Utf8ToCodePage(bytes), MatchEscape);
    return ReplaceCodes(bytes, encoding == DxfEncoding::kWestern ? MatchWestern : MatchEscape);
}

CString ResolveTextCodes(const CString& text) {
    return ReplaceCodes(text.View(), MatchTextCode);
}

}  // namespace kavrel::internal
