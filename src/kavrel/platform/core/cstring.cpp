#include "kavrel/platform/core/cstring.h"

#include <algorithm>

#include "kavrel/platform/core/code_page.h"

namespace kavrel {
namespace {

constexpr std::size_t kNotFound = std::string_view::npos;

/// Position of the first one-byte character out of set, from the character at pos on.
std::size_t FindCharacter(std::string_view text, std::string_view set, std::size_t pos) {
    for (; pos < text.size(); pos += CharacterLength(text, pos)) {
        if (CharacterLength(text, pos) == 1 && set.find(text[pos]) != kNotFound) return pos;
    }
    return kNotFound;
}

int ToPosition(std::size_t pos) {
    return pos == kNotFound ? -1 : static_cast<int>(pos);
}

}  // namespace

CString CString::Mid(int first, int count) const {
    return CString(View().substr(std::clamp(first, 0, GetLength()), std::max(count, 0)));
}

int CString::Find(const char* text) const {
    const std::string_view wanted = text != nullptr ? text : "";
    // A match that starts on the second byte of a character is passed over.
    std::size_t character = 0;
    for (std::size_t found = m_bytes.find(wanted); found != kNotFound;
         found = m_bytes.find(wanted, character)) {
        while (character < found) character += CharacterLength(m_bytes, character);
        if (character == found) return ToPosition(found);
    }
    return -1;
}

int CString::Find(char c) const {
    return ToPosition(FindCharacter(m_bytes, {&c, 1}, 0));
}

std::vector<CString> CString::Tokenize(std::string_view separators) const {
    std::vector<CString> tokens;
    for (std::size_t start = 0; start < m_bytes.size();) {
        const std::size_t end = std::min(FindCharacter(m_bytes, separators, start), m_bytes.size());
        if (end > start) tokens.emplace_back(View().substr(start, end - start));
        start = end + 1;
    }
    return tokens;
}

CString& CString::MakeUpper() {
    for (std::size_t pos = 0; pos < m_bytes.size(); pos += CharacterLength(m_bytes, pos)) {
        char& c = m_bytes[pos];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return *this;
}

CString& CString::TrimLeft() {
    m_bytes.erase(0, m_bytes.find_first_not_of(kWhiteSpace));
    return *this;
}

CString& CString::TrimRight() {
    // Searching backwards is safe, because no second byte is white space.
    m_bytes.erase(m_bytes.find_last_not_of(kWhiteSpace) + 1);
    return *this;
}

std::string ToUtf8(const CString& text) {
    return CodePageToUtf8(text.View());
}

CString FromUtf8(std::string_view text) {
    return CString(Utf8ToCodePage(text));
}

}  // namespace kavrel
