#include "kavrel/platform/core/code_page.h"

#include <array>
#include <bit>
#include <cstdint>

#include <iconv.h>

#include "kavrel/platform/core/exception.h"

namespace kavrel {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr unsigned kAsciiEnd = 0x80;
constexpr unsigned kPairCount = 0x10000;

/// Both directions of the two-byte characters, read from iconv once. Unlike a conversion
/// descriptor, the tables can be shared by threads. 0 marks a gap.
class Tables {
public:
    static const Tables& Get() {
        static const Tables tables;
        return tables;
    }

    char32_t Decode(unsigned pair) const { return m_decoded[pair]; }
    unsigned Encode(char32_t c) const { return c < kPairCount ? m_encoded[c] : 0; }

private:
    Tables() {
        const iconv_t converter = iconv_open("UTF-16BE", "CP949");
        if (reinterpret_cast<std::intptr_t>(converter) == -1) {
            throw CException("the C library has no converter for code page 949");
        }
        for (unsigned pair = kAsciiEnd << 8; pair < kPairCount; ++pair) Learn(converter, pair);
        iconv_close(converter);
    }

    void Learn(iconv_t converter, unsigned pair) {
        char source[] = {static_cast<char>(pair >> 8), static_cast<char>(pair)};
        unsigned char target[2] = {};
        char* in = source;
        char* out = reinterpret_cast<char*>(target);
        std::size_t inLeft = sizeof source;
        std::size_t outLeft = sizeof target;
        if (iconv(converter, &in, &inLeft, &out, &outLeft) != 0) return;
        const auto character = static_cast<char16_t>(target[0] << 8 | target[1]);
        m_decoded[pair] = character;
        m_encoded[character] = static_cast<std::uint16_t>(pair);
    }

    std::array<char16_t, kPairCount> m_decoded{};
    std::array<std::uint16_t, kPairCount> m_encoded{};
};

unsigned ByteAt(std::string_view text, std::size_t pos) {
    return static_cast<unsigned char>(text[pos]);
}

/// For characters up to U+FFFF, beyond which the code page has none.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) return out.push_back(static_cast<char>(c));
    if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | c >> 6));
    } else {
        out.push_back(static_cast<char>(0xE0 | c >> 12));
        out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
    }
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
}

/// Removes the first character from a text that is not empty, or only its first byte when that
/// starts no character.
char32_t TakeUtf8(std::string_view& text) {
    // The least character of each length: a smaller one is an overlong form.
    constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    const unsigned first = ByteAt(text, 0);
    text.remove_prefix(1);
    if (first < kAsciiEnd) return first;

    const std::size_t length = std::countl_one(static_cast<unsigned char>(first));
    if (length < 2 || length > 4 || length - 1 > text.size()) return kReplacement;
    char32_t c = first & (0x7Fu >> length);
    for (std::size_t i = 0; i < length - 1; ++i) {
        if ((ByteAt(text, i) & 0xC0) != 0x80) return kReplacement;
        c = c << 6 | (ByteAt(text, i) & 0x3F);
    }
    text.remove_prefix(length - 1);
    return c < kLeast[length] ? kReplacement : c;
}

}  // namespace

bool IsCodePageText(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        if (ByteAt(text, pos) < kAsciiEnd) continue;
        if (pos + 1 == text.size()) return false;
        if (Tables::Get().Decode(ByteAt(text, pos) << 8 | ByteAt(text, pos + 1)) == 0) return false;
        ++pos;
    }
    return true;
}

std::string_view CutToFit(std::string_view text, std::size_t maxBytes) {
    std::size_t end = 0;
    while (end < text.size() && end + CharacterLength(text, end) <= maxBytes) {
        end += CharacterLength(text, end);
    }
    return text.substr(0, end);
}

std::string CodePageToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size(); pos += CharacterLength(text, pos)) {
        const unsigned first = ByteAt(text, pos);
        if (CharacterLength(text, pos) == 1) {
            AppendUtf8(out, first < kAsciiEnd ? first : kReplacement);
        } else {
            const char32_t c = Tables::Get().Decode(first << 8 | ByteAt(text, pos + 1));
            AppendUtf8(out, c != 0 ? c : kReplacement);
        }
    }
    return out;
}

std::string CodePointToCodePage(char32_t codePoint) {
    if (codePoint < kAsciiEnd) return {static_cast<char>(codePoint)};
    const unsigned pair = Tables::Get().Encode(codePoint);
    if (pair == 0) return "?";
    return {static_cast<char>(pair >> 8), static_cast<char>(pair)};
}

std::string Utf8ToCodePage(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) out += CodePointToCodePage(TakeUtf8(text));
    return out;
}

}  // namespace kavrel
