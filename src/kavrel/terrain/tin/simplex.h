#pragma once

namespace kavrel {

/// A point of a triangulated irregular network (TIN).
class simplex0 {
public:
    int m_nID = 0;
    double m_dX = 0.0;
    double m_dY = 0.0;
    double m_dZ = 0.0;

    simplex0() = default;
    simplex0(int id, double x, double y, double z) : m_nID(id), m_dX(x), m_dY(y), m_dZ(z) {}

    int getID() const { return m_nID; }
    double getX() const { return m_dX; }
    double getY() const { return m_dY; }
    double getZ() const { return m_dZ; }
};

/// A triangle of a TIN.
class simplex2 {
public:
    int m_nID = 0;
    /// The ids of its points, in either sense of rotation.
    int m_nP1 = 0;
    int m_nP2 = 0;
    int m_nP3 = 0;
    /// The ids of neighbouring triangles, 0 for none. Insertion neither sets nor reads them.
    int m_nR1 = 0;
    int m_nR2 = 0;
    int m_nR3 = 0;
    /// Its circumcircle, for hosts and files. Insertion decides from the points themselves.
    double m_dMx = 0.0;
    double m_dMy = 0.0;
    double m_dRadius = 0.0;

    simplex2() = default;
    simplex2(int id, int p1, int p2, int p3) : m_nID(id), m_nP1(p1), m_nP2(p2), m_nP3(p3) {}

    int getID() const { return m_nID; }
    int getP1() const { return m_nP1; }
    int getP2() const { return m_nP2; }
    int getP3() const { return m_nP3; }
    int getR1() const { return m_nR1; }
    int getR2() const { return m_nR2; }
    int getR3() const { return m_nR3; }
    double getMx() const { return m_dMx; }
    double getMy() const { return m_dMy; }
    double getRadius() const { return m_dRadius; }

    void setP1(int id) { m_nP1 = id; }
    void setP2(int id) { m_nP2 = id; }
    void setP3(int id) { m_nP3 = id; }
    void setR1(int id) { m_nR1 = id; }
    void setR2(int id) { m_nR2 = id; }
    void setR3(int id) { m_nR3 = id; }
    void setAllRel(int r1, int r2, int r3) {
        m_nR1 = r1;
        m_nR2 = r2;
        m_nR3 = r3;
    }
    void setM(double mx, double my) {
        m_dMx = mx;
        m_dMy = my;
    }
    void setRadius(double r) { m_dRadius = r; }
};

}  // namespace kavrel
