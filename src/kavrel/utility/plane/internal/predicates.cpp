#include "kavrel/utility/plane/internal/predicates.h"

#include <array>
#include <cstddef>

namespace kavrel::internal {
namespace {

// Used for its range: no product of four differences of doubles overflows or underflows in it.
using Real = long double;
static_assert(std::numeric_limits<Real>::max_exponent >
              5 * std::numeric_limits<double>::max_exponent);

/// The result of an operation, and what rounding took from it.
struct Rounded {
    Real value;
    Real error;
};

/// Knuth's two-sum.
Rounded Sum(Real a, Real b) {
    const Real sum = a + b;
    const Real partOfB = sum - a;
    return {sum, (a - (sum - partOfB)) + (b - partOfB)};
}

/// The upper and the lower half of the digits, whose products are exact.
Rounded Split(Real a) {
    constexpr Real kSplitter = (1LL << (std::numeric_limits<Real>::digits + 1) / 2) + 1;
    const Real scaled = kSplitter * a;
    const Real upper = scaled - (scaled - a);
    return {upper, a - upper};
}

/// Dekker's two-product.
Rounded Product(Real a, Real b) {
    const Real product = a * b;
    const auto [a1, a0] = Split(a);
    const auto [b1, b0] = Split(b);
    return {product, a0 * b0 - (((product - a1 * b1) - a0 * b1) - a1 * b0)};
}

/// A number held without rounding as a sum of at most N terms. They grow in size, none is zero,
/// and their digits don't overlap, so the last one has the sign of the whole.
template <std::size_t N>
class Expansion {
public:
    void Add(Real term) {
        if (term == 0) return;
        std::size_t kept = 0;
        for (const Real own : *this) {
            const Rounded sum = Sum(term, own);
            if (sum.error != 0) m_terms[kept++] = sum.error;
            term = sum.value;
        }
        if (term != 0) m_terms[kept++] = term;
        m_size = kept;
    }

    /// Adds sign * a * b, which takes two terms for every pair of theirs.
    void AddProduct(const auto& a, const auto& b, Real sign = 1) {
        for (const Real s : a) {
            for (const Real t : b) {
                const Rounded product = Product(sign * s, t);
                Add(product.error);
                Add(product.value);
            }
        }
    }

    int Sign() const { return m_size == 0 ? 0 : m_terms[m_size - 1] > 0 ? 1 : -1; }

    /// The sum, rounded: the terms are added from the smallest, whose sum stays below the last.
    Real Estimate() const {
        Real sum = 0;
        for (const Real term : *this) sum += term;
        return sum;
    }

    const Real* begin() const { return m_terms.data(); }
    const Real* end() const { return m_terms.data() + m_size; }

private:
    std::array<Real, N> m_terms;
    std::size_t m_size = 0;
};

/// The vector from one point to another.
struct Offset {
    Offset(const CDPoint& from, const CDPoint& to) {
        x.Add(to.x);
        x.Add(-from.x);
        y.Add(to.y);
        y.Add(-from.y);
    }

    Expansion<2> x;
    Expansion<2> y;
};

Expansion<16> Cross(const Offset& u, const Offset& v) {
    Expansion<16> cross;
    cross.AddProduct(u.x, v.y);
    cross.AddProduct(u.y, v.x, -1);
    return cross;
}

Expansion<16> Square(const Offset& u) {
    Expansion<16> square;
    square.AddProduct(u.x, u.x);
    square.AddProduct(u.y, u.y);
    return square;
}

}  // namespace

int ExactOrientation(const CDPoint& a, const CDPoint& b, const CDPoint& c) {
    return Cross(Offset(c, a), Offset(c, b)).Sign();
}

long double ExactOffsetCross(const CDPoint& a, const CDPoint& b, const CDPoint& c,
                             const CDPoint& d) {
    return Cross(Offset(a, b), Offset(c, d)).Estimate();
}

bool ExactInCircle(const CDPoint& a, const CDPoint& b, const CDPoint& c, const CDPoint& p) {
    const Offset u(p, a);
    const Offset v(p, b);
    const Offset w(p, c);
    Expansion<3 * 2 * 16 * 16> determinant;
    determinant.AddProduct(Square(u), Cross(v, w));
    determinant.AddProduct(Square(v), Cross(w, u));
    determinant.AddProduct(Square(w), Cross(u, v));
    return determinant.Sign() > 0;
}

}  // namespace kavrel::internal
