#pragma once

#include <concepts>
#include <span>
#include <string>
#include <string_view>
#include <variant>

// Numbers to text and back, the same under every locale.

namespace kavrel {

/// One argument of a format.
using FormatArgument = std::variant<long long, double, std::string_view>;

/// Appends to out what printf gives for the format in the "C" locale. Knows the flags "-+ 0",
/// widths and precisions (also as "*") and the conversions d, f, e, g, s and %. Size letters are
/// ignored, since every argument knows its type; widths count bytes.
/// Raises CInvalidArgException when a conversion has no argument of its kind (an integer serves
/// as a real number, but not the other way round).
void AppendFormatted(std::string& out, std::string_view format,
                     std::span<const FormatArgument> arguments);

/// The decimal number at the start of text, after any white space; 0.0 when there is none, and
/// an infinity or 0.0 when it is beyond the range of a double.
double ParseDouble(std::string_view text);

/// The integer at the start of text, after any white space; 0 when there is none, and the nearest
/// int when it is beyond that range.
int ParseInt(std::string_view text);

}  // namespace kavrel
