#pragma once

#include <cstdint>

namespace kavrel {

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using LPVOID = void*;

// Some C headers define these two as macros of the same value.
#ifndef TRUE
inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;
#endif

/// A place in a list or a map. Null is the place past the end.
using POSITION = struct Position*;

}  // namespace kavrel
