#pragma once

#include <cmath>
#include <numbers>

#include "kavrel/platform/core/cstring.h"
#include "kavrel/platform/core/types.h"

namespace kavrel {

class CArchive;

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kTwoPi = 2.0 * kPi;

constexpr double ToDegree(double dRadian) {
    return 57.29577951308232 * dRadian;
}

constexpr double ToRadian(double dDegree) {
    return dDegree * kPi / 180.0;
}

/// A point in the plane, a direction, or an angle vector (cos a, sin a), the form in which
/// directions travel through the library. Angles grow from +x toward +y, counter-clockwise.
class CDPoint {
public:
    double x = 0.0;
    double y = 0.0;

    constexpr CDPoint() = default;
    constexpr CDPoint(double x, double y) : x(x), y(y) {}

    constexpr CDPoint operator+(const CDPoint& p) const { return {x + p.x, y + p.y}; }
    constexpr CDPoint operator-(const CDPoint& p) const { return {x - p.x, y - p.y}; }
    constexpr CDPoint operator-() const { return {-x, -y}; }
    constexpr CDPoint operator*(double d) const { return {d * x, d * y}; }
    /// (0, 0) for a divisor that is 0.0 or not a number.
    constexpr CDPoint operator/(double d) const {
        return d < 0.0 || d > 0.0 ? CDPoint(x / d, y / d) : CDPoint();
    }
    /// Exact, without tolerance.
    constexpr bool operator==(const CDPoint& p) const = default;
    constexpr BOOL IsNull() const { return x == 0.0 && y == 0.0; }

    double GetLength() const { return std::sqrt(x * x + y * y); }
    /// The direction with length 1; a point of length 0 comes back unchanged.
    CDPoint Unit() const {
        const double length = GetLength();
        return length != 0.0 ? *this / length : *this;
    }

    /// Positive when p lies counter-clockwise of this.
    constexpr double Cross(const CDPoint& p) const { return x * p.y - y * p.x; }
    constexpr double Dot(const CDPoint& p) const { return x * p.x + y * p.y; }

    /// Turned counter-clockwise by the angle vector v, and scaled by its length.
    constexpr CDPoint Rotate(const CDPoint& v) const {
        return {x * v.x - y * v.y, x * v.y + y * v.x};
    }
    /// Turned back by the angle vector v: into the frame whose x axis is v.
    constexpr CDPoint RotateInv(const CDPoint& v) const {
        return {x * v.x + y * v.y, y * v.x - x * v.y};
    }
    /// The left normal of a direction.
    constexpr CDPoint Rotate90() const { return {-y, x}; }
    /// The right normal of a direction, along which offsets are positive.
    constexpr CDPoint RotateInv90() const { return {y, -x}; }
    /// The angle vector of p measured from this; its length is the product of both lengths.
    constexpr CDPoint BetweenAngle(CDPoint p) const { return p.RotateInv(*this); }
    constexpr void Conjugate() { y = -y; }

    /// The direction angle in [0, 2π]; 0.0 for a length that is 0 or not a number. It is 2π only
    /// for a direction that lies below +x by less than the rounding of that number.
    double GetAngleRadian() const;
    double GetAngleDegree() const { return ToDegree(GetAngleRadian()); }

    /// The direction angle as " 45˚30´00.0˝", or with bCad in the codes of a CAD text. The degrees
    /// are rounded to 7 decimals and each field is then cut off, so 10˚20´ reads " 10˚19´59.9˝".
    /// The last field counts tenths of a second times nSecScale.
    CString GetStringDMS(int nSecScale, BOOL bCad) const;
    /// The same as " 45-30-00-0", without the rounding.
    CString GetStringDMSDash(int nSecScale) const;
};

constexpr CDPoint operator*(double d, const CDPoint& p) {
    return p * d;
}

inline CDPoint GetAngVecByRadian(double dRadian) {
    return {std::cos(dRadian), std::sin(dRadian)};
}

inline bool IsFinite(const CDPoint& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

/// x, then y.
CArchive& operator<<(CArchive& ar, const CDPoint& p);
CArchive& operator>>(CArchive& ar, CDPoint& p);

}  // namespace kavrel
