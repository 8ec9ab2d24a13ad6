/*
 * Gives libFuzzer a mutator for inputs that are text. Half of the draws go to libFuzzer's own byte
 * mutation; the rest rewrite one number or, one time in four, a run of whole lines, so that the
 * text largely keeps its form. The choices made here come from one generator, started from the
 * seed.
 */
#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "fuzz/support/mutation.h"

namespace {

struct Number {
    std::size_t at;
    std::size_t length;
    double value;
};

std::vector<Number> FindNumbers(const std::string& text) {
    std::vector<Number> numbers;
    for (std::size_t at = 0; (at = text.find_first_of("-0123456789", at)) != text.npos;) {
        double value = 0.0;
        const char* end = std::from_chars(&text[at], text.data() + text.size(), value).ptr;
        // A lone minus sign parses as nothing and counts as one character of value 0. Without the
        // minimum of 1 the search would stay on it forever.
        const auto length = std::max<std::size_t>(end - &text[at], 1);
        numbers.push_back({at, length, value});
        at += length;
    }
    return numbers;
}

void ChangeNumber(std::string& text, std::minstd_rand& random) {
    const std::vector<Number> numbers = FindNumbers(text);
    if (numbers.empty()) return;
    const Number& number = numbers[random() % numbers.size()];
    const double other = numbers[random() % numbers.size()].value;
    // The shortest exact form of a double takes at most 24 characters, as in
    // -2.2250738585072014e-308.
    char digits[32];
    const double value = kavrel::fuzz::Mutated(number.value, other, random);
    text.replace(number.at, number.length, digits,
                 std::to_chars(digits, std::end(digits), value).ptr - digits);
}

/// Drops some whole lines or repeats them, at times more often than a table has rows.
void ChangeLines(std::string& text, std::minstd_rand& random) {
    const std::size_t begin = text.rfind('\n', random() % (text.size() + 1)) + 1;
    std::size_t end = begin;
    for (auto lines = 1 + random() % 16; lines > 0 && end < text.size(); --lines) {
        // On a last line without a newline, find gives npos, which the minimum turns into the end
        // of the text.
        end = std::min(text.find('\n', end), text.size() - 1) + 1;
    }
    const std::string lines = text.substr(begin, end - begin);
    text.erase(begin, end - begin);
    // Mostly 0, 1 or 2 copies, so the lines go, stay or double; one time in 50 the limit is 299.
    for (auto copies = random() % (random() % 50 == 0 ? 300 : 3); copies > 0; --copies) {
        text.insert(begin, lines);
    }
}

}  // namespace

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t maxSize, unsigned seed) {
    std::minstd_rand random(seed);
    if (random() % 2 == 0) return LLVMFuzzerMutate(data, size, maxSize);

    std::string text(data, data + size);
    (random() % 4 == 0 ? ChangeLines : ChangeNumber)(text, random);
    return text.copy(reinterpret_cast<char*>(data), maxSize);
}
