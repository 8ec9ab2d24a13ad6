/*
 * Computes sums, differences and products of doubles without rounding, so that the sign of a cross
 * or dot product is exact. A double is split into an integer magnitude in 32-bit limbs, a sign and
 * a binary exponent. Addition first brings both operands to the smaller exponent, while
 * multiplication works on the limbs directly. Each result is trimmed, because the other operations
 * recognise zero by its empty limbs.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "kavrel/utility/point.h"

// Exact arithmetic on doubles, for checking geometry against: every finite double is an integer
// times a power of two, and so are their sums, differences and products. Slow, and meant for tests.

namespace kavrel::test {

/// A signed integer times 2^exponent, held without rounding.
class Dyadic {
public:
    Dyadic() = default;
    // Takes finite values only. frexp gives a fraction in [0.5, 1), so 53 bits hold all of it as
    // an integer: 3 is 0.75 * 2^2, stored as 0.75 * 2^53 with exponent 2 - 53 = -51.
    explicit Dyadic(double d) {
        if (d == 0.0) return;
        int exponent = 0;
        const double fraction = std::frexp(std::fabs(d), &exponent);
        auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
        m_exponent = exponent - 53;
        m_negative = d < 0.0;
        m_limbs = {static_cast<std::uint32_t>(mantissa),
                   static_cast<std::uint32_t>(mantissa >> 32)};
        Trim();
    }

    int Sign() const { return m_limbs.empty() ? 0 : m_negative ? -1 : 1; }

    /// The value, rounded to long double from its leading digits.
    long double Approximate() const {
        long double value = 0;
        // Horner's scheme from the top limb: {5, 1} gives 1 * 2^32 + 5, before the exponent is
        // applied.
        for (auto limb = m_limbs.rbegin(); limb != m_limbs.rend(); ++limb) {
            value = value * 0x1p32L + *limb;
        }
        return std::ldexp(m_negative ? -value : value, m_exponent);
    }

    friend Dyadic operator-(Dyadic a) {
        // Zero keeps a positive sign.
        a.m_negative = !a.m_negative && !a.m_limbs.empty();
        return a;
    }
    friend Dyadic operator+(const Dyadic& a, const Dyadic& b) {
        // Returning early spares a pointless shift, which for 1e300 plus zero would be over 900
        // bits.
        if (a.m_limbs.empty()) return b;
        if (b.m_limbs.empty()) return a;
        // The operand with the larger exponent is shifted left, so no bit is lost. For 1 + 0.5,
        // 2^52 * 2^-52 becomes 2^53 * 2^-53, and the sum is (2^53 + 2^52) * 2^-53 = 1.5.
        const int exponent = std::min(a.m_exponent, b.m_exponent);
        const Limbs x = Shifted(a.m_limbs, a.m_exponent - exponent);
        const Limbs y = Shifted(b.m_limbs, b.m_exponent - exponent);
        Dyadic sum;
        sum.m_exponent = exponent;
        if (a.m_negative == b.m_negative) {
            sum.m_limbs = Add(x, y);
            sum.m_negative = a.m_negative;
        } else if (Compare(x, y) >= 0) {
            sum.m_limbs = Subtract(x, y);
            sum.m_negative = a.m_negative;
        } else {
            // With opposite signs the smaller magnitude is taken from the larger, whose sign wins.
            sum.m_limbs = Subtract(y, x);
            sum.m_negative = b.m_negative;
        }
        sum.Trim();
        return sum;
    }
    friend Dyadic operator-(const Dyadic& a, const Dyadic& b) { return a + -b; }
    friend Dyadic operator*(const Dyadic& a, const Dyadic& b) {
        Dyadic product;
        if (a.m_limbs.empty() || b.m_limbs.empty()) return product;
        product.m_limbs.assign(a.m_limbs.size() + b.m_limbs.size(), 0);
        for (std::size_t i = 0; i < a.m_limbs.size(); ++i) {
            std::uint64_t carry = 0;
            for (std::size_t j = 0; j < b.m_limbs.size(); ++j) {
                // This cannot overflow: (2^32 - 1)^2 + 2 * (2^32 - 1) is exactly 2^64 - 1.
                const std::uint64_t t =
                    std::uint64_t{a.m_limbs[i]} * b.m_limbs[j] + product.m_limbs[i + j] + carry;
                product.m_limbs[i + j] = static_cast<std::uint32_t>(t);
                carry = t >> 32;
            }
            // Earlier rows have not reached this limb, so the carry is assigned rather than added.
            product.m_limbs[i + b.m_limbs.size()] = static_cast<std::uint32_t>(carry);
        }
        product.m_exponent = a.m_exponent + b.m_exponent;
        product.m_negative = a.m_negative != b.m_negative;
        product.Trim();
        return product;
    }
    // Goes through the difference because equal values may differ in limbs and exponent.
    friend int Compare(const Dyadic& a, const Dyadic& b) { return (a - b).Sign(); }

private:
    using Limbs = std::vector<std::uint32_t>;

    // Drops zero limbs at the top only; low ones stay, as removing them would change the exponent.
    void Trim() {
        while (!m_limbs.empty() && m_limbs.back() == 0) m_limbs.pop_back();
        if (m_limbs.empty()) m_negative = false;
    }
    // `bits` must not be negative. Shifting {1} by 33 puts one zero limb below and moves the rest
    // by 1, giving {0, 2, 0}.
    static Limbs Shifted(const Limbs& limbs, int bits) {
        Limbs shifted(static_cast<std::size_t>(bits / 32), 0);
        const int rest = bits % 32;
        std::uint32_t carry = 0;
        for (const std::uint32_t limb : limbs) {
            shifted.push_back(rest == 0 ? limb : (limb << rest) | carry);
            // With no rest the shift would be by 32, which is undefined for a 32-bit limb.
            carry = rest == 0 ? 0 : limb >> (32 - rest);
        }
        shifted.push_back(carry);
        return shifted;
    }
    // Limbs beyond the end count as 0, since Shifted can leave a zero limb at the top.
    static int Compare(const Limbs& a, const Limbs& b) {
        std::size_t size = std::max(a.size(), b.size());
        while (size-- > 0) {
            const std::uint32_t x = size < a.size() ? a[size] : 0;
            const std::uint32_t y = size < b.size() ? b[size] : 0;
            if (x != y) return x < y ? -1 : 1;
        }
        return 0;
    }
    static Limbs Add(const Limbs& a, const Limbs& b) {
        // The additional limb takes the final carry.
        Limbs sum(std::max(a.size(), b.size()) + 1, 0);
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < sum.size(); ++i) {
            carry += std::uint64_t{i < a.size() ? a[i] : 0} + (i < b.size() ? b[i] : 0);
            sum[i] = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
        return sum;
    }
    /// a - b for a >= b.
    static Limbs Subtract(const Limbs& a, const Limbs& b) {
        Limbs difference(a.size(), 0);
        std::int64_t borrow = 0;
        for (std::size_t i = 0; i < a.size(); ++i) {
            std::int64_t t = std::int64_t{a[i]} - (i < b.size() ? b[i] : 0) - borrow;
            // A negative digit borrows 2^32 from the next limb: {0, 1} - {1} gives {4294967295,
            // 0}.
            borrow = t < 0;
            difference[i] = static_cast<std::uint32_t>(t + (borrow << 32));
        }
        return difference;
    }

    Limbs m_limbs;  // little-endian magnitude
    int m_exponent = 0;
    bool m_negative = false;
};

/// A point whose coordinates are doubles, for exact differences.
struct ExactPoint {
    explicit ExactPoint(const CDPoint& p) : x(p.x), y(p.y) {}
    ExactPoint(Dyadic x, Dyadic y) : x(std::move(x)), y(std::move(y)) {}

    ExactPoint operator-(const ExactPoint& p) const { return {x - p.x, y - p.y}; }
    // Positive when p points to the left of this vector, 0 when they are parallel.
    Dyadic Cross(const ExactPoint& p) const { return x * p.y - y * p.x; }
    Dyadic Dot(const ExactPoint& p) const { return x * p.x + y * p.y; }

    Dyadic x;
    Dyadic y;
};

}  // namespace kavrel::test
