/*
 * Packs the flags into one DWORD and reaches each through a mask.
 */
#pragma once

#include "kavrel/platform/core/types.h"

namespace kavrel {

/// 32 flags. Their numbers count modulo 32.
class FlagWord {
public:
    void Set(long n, bool value) { m_bits = value ? m_bits | Bit(n) : m_bits & ~Bit(n); }
    bool Get(long n) const { return (m_bits & Bit(n)) != 0; }
    DWORD GetAll() const { return m_bits; }

private:
    // 33 gives bit 1 and -1 gives bit 31, so the shift stays in range.
    static DWORD Bit(long n) { return DWORD{1} << (n & 31); }

    DWORD m_bits = 0;
};

}  // namespace kavrel
