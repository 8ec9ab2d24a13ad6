#pragma once

#include <string_view>

#include "kavrel/platform/core/cstring.h"

namespace kavrel::internal {

enum class DxfEncoding {
    kKorean,   ///< code page 949
    kWestern,  ///< code page 1252
    kUtf8,
};

/// A name or a text of a file in code page 949, with the escapes \U+XXXX and \M+3XXXX resolved.
/// A character that the code page lacks becomes "?".
CString DecodeDxfString(std::string_view bytes, DxfEncoding encoding);

/// The characters that a TEXT shows: %%d, %%p, %%c, %%% and %%nnn become their signs, the switches
/// for underline and overline go, and a control character in caret form becomes a blank.
CString ResolveTextCodes(const CString& text);

}  // namespace kavrel::internal
