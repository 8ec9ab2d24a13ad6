#include "kavrel/platform/core/format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>

#include "kavrel/platform/core/code_page.h"
#include "kavrel/platform/core/exception.h"

namespace kavrel {
namespace {

constexpr int kDefaultPrecision = 6;
/// The smallest double has this many decimals, so any further ones would all be zeros.
constexpr int kMaxDecimals = 1074;
/// Room for those decimals after the 309 digits of the largest double.
constexpr std::size_t kMaxNumberLength = kMaxDecimals + 320;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

struct Conversion {
    bool leftAligned = false;
    bool zeroFilled = false;
    std::string_view plusSign;
    int width = 0;
    int precision = -1;
    char letter = '\0';
};

class Formatter {
public:
    Formatter(std::string& out, std::string_view format, std::span<const FormatArgument> arguments)
        : m_out(out), m_rest(format), m_arguments(arguments) {}

    void Run() {
        for (;;) {
            const std::size_t percent = m_rest.find('%');
            m_out.append(m_rest.substr(0, percent));
            if (percent == std::string_view::npos) return;
            m_rest.remove_prefix(percent + 1);
            Write(ReadConversion());
        }
    }

private:
    bool Skip(char c) {
        if (!m_rest.starts_with(c)) return false;
        m_rest.remove_prefix(1);
        return true;
    }

    int ReadNumber() {
        if (Skip('*')) {
            return static_cast<int>(std::clamp<long long>(Next<long long>(), -INT_MAX, INT_MAX));
        }
        int number = 0;
        if (!m_rest.empty() && IsDigit(m_rest.front())) {
            const char* end = std::from_chars(m_rest.begin(), m_rest.end(), number).ptr;
            m_rest = {end, m_rest.end()};
        }
        return number;
    }

    Conversion ReadConversion() {
        Conversion conversion;
        for (;;) {
            if (Skip('-')) {
                conversion.leftAligned = true;
            } else if (Skip('0')) {
                conversion.zeroFilled = true;
            } else if (Skip('+')) {
                conversion.plusSign = "+";
            } else if (Skip(' ')) {
                if (conversion.plusSign.empty()) conversion.plusSign = " ";
            } else {
                break;
            }
        }
        const int width = ReadNumber();
        conversion.width = std::abs(width);
        conversion.leftAligned |= width < 0;
        if (Skip('.')) conversion.precision = ReadNumber();
        while (Skip('l')) continue;
        if (!m_rest.empty()) {
            conversion.letter = m_rest.front();
            m_rest.remove_prefix(1);
        }
        return conversion;
    }

    template <class T>
    T Next() {
        if (m_arguments.empty()) throw CInvalidArgException("a format lacks an argument");
        const FormatArgument& argument = m_arguments.front();
        m_arguments = m_arguments.subspan(1);
        if (const T* value = std::get_if<T>(&argument)) return *value;
        if constexpr (std::same_as<T, double>) {
            if (const auto* value = std::get_if<long long>(&argument)) return double(*value);
        }
        throw CInvalidArgException("a format has an argument of the wrong kind");
    }

    void Write(const Conversion& conversion) {
        switch (conversion.letter) {
            case '%':
                return m_out.push_back('%');
            case 'd':
                return WriteNumber(conversion, Next<long long>());
            case 'f':
                return WriteReal(conversion, std::chars_format::fixed);
            case 'e':
                return WriteReal(conversion, std::chars_format::scientific);
            case 'g':
                return WriteReal(conversion, std::chars_format::general);
            case 's':
                return WriteText(conversion);
            default:
                throw CInvalidArgException("a format has an unknown conversion");
        }
    }

    void WriteText(Conversion conversion) {
        std::string_view text = Next<std::string_view>();
        if (conversion.precision >= 0) text = CutToFit(text, conversion.precision);
        conversion.zeroFilled = false;
        WritePadded(conversion, {}, text);
    }

    void WriteReal(Conversion conversion, std::chars_format style) {
        const double value = Next<double>();
        const int precision = conversion.precision < 0
                                  ? kDefaultPrecision
                                  : std::min(conversion.precision, kMaxDecimals);
        conversion.zeroFilled &= std::isfinite(value);
        WriteNumber(conversion, value, style, precision);
    }

    void WriteNumber(const Conversion& conversion, auto... valueAndStyle) {
        std::array<char, kMaxNumberLength> buffer;
        const char* end = std::to_chars(buffer.begin(), buffer.end(), valueAndStyle...).ptr;
        const std::string_view text(buffer.cbegin(), end);
        if (text.starts_with('-')) return WritePadded(conversion, "-", text.substr(1));
        WritePadded(conversion, conversion.plusSign, text);
    }

    void WritePadded(const Conversion& conversion, std::string_view sign, std::string_view text) {
        const std::size_t length = sign.size() + text.size();
        const std::size_t padding = std::max<std::size_t>(conversion.width, length) - length;
        if (conversion.leftAligned) {
            m_out.append(sign).append(text).append(padding, ' ');
        } else if (conversion.zeroFilled) {
            m_out.append(sign).append(padding, '0').append(text);
        } else {
            m_out.append(padding, ' ').append(sign).append(text);
        }
    }

    std::string& m_out;
    std::string_view m_rest;
    std::span<const FormatArgument> m_arguments;
};

struct SignedText {
    bool negative;
    std::string_view digits;
};

SignedText SplitSign(std::string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(kWhiteSpace), text.size()));
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) text.remove_prefix(1);
    return {negative, text};
}

/// Whether an unsigned number that no double can hold is too large, not too small.
bool Overflows(std::string_view number) {
    const std::size_t mark = number.find_first_of("eE");
    const std::string_view mantissa = number.substr(0, mark);
    const long exponent = mark == std::string_view::npos ? 0 : ParseInt(number.substr(mark + 1));
    const auto point = static_cast<long>(std::min(mantissa.find('.'), mantissa.size()));
    const auto firstDigit = static_cast<long>(mantissa.find_first_not_of("0."));
    return point - firstDigit + exponent > 0;
}

}  // namespace

void AppendFormatted(std::string& out, std::string_view format,
                     std::span<const FormatArgument> arguments) {
    Formatter(out, format, arguments).Run();
}

double ParseDouble(std::string_view text) {
    const auto [negative, digits] = SplitSign(text);
    // Words such as "inf" and "nan" are not numbers here.
    if (digits.empty() || !(IsDigit(digits.front()) || digits.front() == '.')) return 0.0;
    double value = 0.0;
    const auto [end, error] = std::from_chars(digits.begin(), digits.end(), value);
    if (error == std::errc::invalid_argument) return 0.0;
    if (error == std::errc::result_out_of_range) {
        value = Overflows({digits.begin(), end}) ? HUGE_VAL : 0.0;
    }
    return negative ? -value : value;
}

int ParseInt(std::string_view text) {
    const auto [negative, digits] = SplitSign(text);
    unsigned magnitude = 0;
    const auto error = std::from_chars(digits.begin(), digits.end(), magnitude).ec;
    const long value = error == std::errc::result_out_of_range ? UINT_MAX : magnitude;
    return static_cast<int>(std::clamp<long>(negative ? -value : value, INT_MIN, INT_MAX));
}

}  // namespace kavrel
