#pragma once

#include <cmath>

#include "kavrel/utility/point.h"

namespace kavrel {

/// A point or a direction in space: a plan position with a height. The members that it doesn't
/// replace look at the plan position only.
class CVector : public CDPoint {
public:
    double z = 0.0;

    CVector() = default;
    /// At height 0.
    CVector(const CDPoint& p) : CDPoint(p) {}
    CVector(double x, double y, double z) : CDPoint(x, y), z(z) {}
    CVector(const CVector&) = default;
    virtual ~CVector() = default;

    CVector& operator=(const CVector&) = default;
    /// Keeps the height.
    CVector& operator=(const CDPoint& p) {
        CDPoint::operator=(p);
        return *this;
    }

    CVector operator+(const CVector& v) const { return {x + v.x, y + v.y, z + v.z}; }
    CVector operator-(const CVector& v) const { return {x - v.x, y - v.y, z - v.z}; }
    CVector operator-() const { return {-x, -y, -z}; }
    CVector operator*(double d) const { return {d * x, d * y, d * z}; }
    /// Unlike a CDPoint's, a quotient by 0.0 is infinite or not a number.
    CVector operator/(double d) const { return {x / d, y / d, z / d}; }
    CVector& operator*=(double d) { return *this = *this * d; }
    CVector& operator+=(const CVector& v) { return *this = *this + v; }
    /// Exact in all three coordinates, without tolerance.
    bool operator==(const CVector& v) const { return CDPoint::operator==(v) && z == v.z; }
    BOOL IsNull() const { return x == 0.0 && y == 0.0 && z == 0.0; }

    double GetLength() const { return std::sqrt(Dot(*this)); }
    /// The direction with length 1; a vector of length 0 comes back unchanged.
    CVector Unit() const {
        const double length = GetLength();
        return length != 0.0 ? *this / length : *this;
    }

    CVector Cross(const CVector& v) const {
        return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
    }
    double Dot(const CVector& v) const { return x * v.x + y * v.y + z * v.z; }

    /// The angle vector of the angle between the two, in [0, π]; (0, 0) when either has length 0.
    CDPoint BetweenAngle(const CVector& v) const {
        return CDPoint(Dot(v), Cross(v).GetLength()) / (GetLength() * v.GetLength());
    }

    /// Turned as by GetXyzRotateByAxis; unchanged when the axis or the angle vector is null.
    CVector Rotate(const CVector& pBase, const CVector& vAxis, const CDPoint& vAngle) const;
    /// The product of a 3 × 3 matrix, given row by row, and this vector.
    CVector MultMatrix(const double* pMatrix) const;
};

/// Without this, a number times a vector would silently lose the height.
inline CVector operator*(double d, const CVector& v) {
    return v * d;
}

inline bool IsFinite(const CVector& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

/// x, y, then z.
CArchive& operator<<(CArchive& ar, const CVector& v);
CArchive& operator>>(CArchive& ar, CVector& v);

}  // namespace kavrel
