#pragma once

#include <array>
#include <memory>
#include <vector>

#include "kavrel/drawiface/entity/draw_object.h"
#include "kavrel/drawiface/entity/flag_word.h"
#include "kavrel/utility/vector_array.h"

namespace kavrel {

/// A filled face with four corners, in order around it. A triangle repeats its last.
class CObSolid : public CDrawObject {
public:
    std::array<CVector, 4> m_xyzCorner;
    /// Whether the corners' colours stand in for the entity's.
    BOOL m_bCornerColors = FALSE;
    std::array<Rgb, 4> m_rgbCorner;

    CObSolid() = default;
    explicit CObSolid(const std::array<CVector, 4>& corners) : m_xyzCorner(corners) {}

    /// An index outside 0 to 3 raises CInvalidArgException.
    CVector& GetP(long i);
    CVector GetP(long i) const;

    void Serialize(CArchive& ar) override;
    long GetEttKind() const override { return ETT_SOLID; }
    void Trace(ShapeSink& sink) const override;

protected:
    void Transform(const Motion& motion) override;
};

/// A surface in space: a strip of panels between two rails, a polygon, or both. Point i of the one
/// rail and of the other are a cross-section, and two neighbouring sections bound a panel.
class CObVector3d : public CDrawObject {
public:
    /// Two words and two bytes that belong to the host.
    DWORD m_dwDataW = 0;
    DWORD m_dwDataL = 0;
    BYTE m_nValue = 0;
    BYTE m_nValueSub = 0;
    /// x, y and z of each vertex of the polygon.
    std::vector<double> m_arrPolygon;
    float m_dHoleRadius = 0.0F;
    DWORD m_dwAttFlag = 0;
    std::array<CVectorArray, 2> m_arrRail;
    /// How far the panels stand above their rails.
    double m_dThickness = 0.0;
    std::vector<DWORD> m_arrAttr;
    /// From 0, opaque, to 255.
    BYTE m_nLucid = 0;
    long m_nTextureMap = 0;

    CObVector3d() = default;
    ~CObVector3d() override;

    unsigned long GetDataW() const { return m_dwDataW; }
    void SetDataW(unsigned long dwData) { m_dwDataW = static_cast<DWORD>(dwData); }
    unsigned long GetDataL() const { return m_dwDataL; }
    /// Null without a polygon.
    double* GetPolygonVertexPointer() const { return Lend(m_arrPolygon); }
    BYTE GetValue() const { return m_nValue; }
    BYTE GetValueSub() const { return m_nValueSub; }
    float GetHoleRadius() const { return m_dHoleRadius; }
    DWORD& GetAttFlag() { return m_dwAttFlag; }
    /// A rail. An index other than 0 and 1 raises CInvalidArgException.
    CVectorArray& GetvArr(long i);
    /// Null without attributes.
    DWORD* GetAttrArr() const { return Lend(m_arrAttr); }
    BYTE GetLucid() const { return m_nLucid; }
    long GetTextureMapNumber() const { return m_nTextureMap; }
    void SetTextureMapNumber(long nTextureMap) { m_nTextureMap = nTextureMap; }

    /// The next surface that belongs to this one, or null. Such surfaces are no entities of their
    /// own: they show in its colour, and move, are stored and die with it.
    CObVector3d* GetVector3d() const { return m_next.get(); }
    /// Puts a surface at the end of that chain and returns it.
    CObVector3d* Append(std::unique_ptr<CObVector3d> pSurface);

    void Serialize(CArchive& ar) override;
    long GetEttKind() const override { return ETT_VECTOR3D; }
    void Trace(ShapeSink& sink) const override;

protected:
    void Transform(const Motion& motion) override;

private:
    template <class T>
    static T* Lend(const std::vector<T>& items) {
        return items.empty() ? nullptr : const_cast<T*>(items.data());
    }

    std::unique_ptr<CObVector3d> m_next;
};

/// The surfaces of a drawing, and the names that a host gives them. It owns none.
class CObVector3dMap {
public:
    CPtrList* GetVector3dList() const { return &m_list; }
    CMapStringToPtr* GetVector3dMap() const { return &m_names; }

    /// Flags of the host's; n counts modulo 32.
    void SetFlag(long n, int b) { m_flags.Set(n, b != 0); }
    int GetFlag(long n) const { return m_flags.Get(n); }
    unsigned long GetFlagSrc() const { return m_flags.GetAll(); }

private:
    mutable CPtrList m_list;
    mutable CMapStringToPtr m_names;
    FlagWord m_flags;
};

}  // namespace kavrel
