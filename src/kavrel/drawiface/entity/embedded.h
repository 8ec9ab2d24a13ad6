#pragma once

#include <array>

#include "kavrel/drawiface/entity/draw_object.h"

// Entities and marks whose content belongs to the host. The library keeps their place and their
// name, and shows where they are.

namespace kavrel {

/// A use of a block. It shows as a dot on its point.
class CObInsert : public CDrawObject {
public:
    CString m_strBlock;
    CVector m_xyzPoint;
    /// A mirror image has a negative y.
    CVector m_xyzScale{1.0, 1.0, 1.0};
    /// In degrees.
    double m_dAngle = 0.0;

    void Serialize(CArchive& ar) override;
    long GetEttKind() const override { return ETT_INSERT; }
    void Trace(ShapeSink& sink) const override { sink.Dot(m_xyzPoint, 1.0); }

protected:
    void Transform(const Motion& motion) override;
};

/// Another program's object. It shows as its frame, which can be moved but not turned or mirrored.
class CObOleObj : public CDrawObject {
public:
    CDRect m_rectFrame;

    void Serialize(CArchive& ar) override;
    long GetEttKind() const override { return ETT_OLEOBJ; }
    void Rotate(const CDPoint& /*xyCenter*/, const CDPoint& /*vAng*/) override {}
    void Mirror(double /*dAxis*/, int /*bVertical*/) override {}
    void Trace(ShapeSink& sink) const override;

protected:
    void Transform(const Motion& motion) override;
};

/// A picture behind the drawing. It shows as its frame, stays where it is and is not stored.
class CObPicture : public CDrawObject {
public:
    CDRect m_rectFrame;
    CString m_strFileName;

    void Serialize(CArchive& /*ar*/) override {}
    long GetEttKind() const override { return ETT_PICTURE; }
    void Trace(ShapeSink& sink) const override;

protected:
    void Transform(const Motion& /*motion*/) override {}
};

/// Describes a set of faces that the host renders. It has no place in plan and is not stored.
class CObGlObject : public CDrawObject {
public:
    int m_nFaceSetType = 0;
    int m_nDrawStyle = 0;
    int m_nVertices = 0;
    int m_nNormalVectors = 0;
    int m_nNormalBinding = 0;
    int m_nMaterialBinding = 0;
    int m_nCoordIndices = 0;
    long m_nMaterialIndices = 0;
    int m_nFaces = 0;
    CString m_strKey;

    int GetFaceSetType() const { return m_nFaceSetType; }
    int GetDrawStyle() const { return m_nDrawStyle; }
    int GetVerticesNum() const { return m_nVertices; }
    int GetNormalVectorNum() const { return m_nNormalVectors; }
    int GetNormalBinding() const { return m_nNormalBinding; }
    int GetMaterialBinding() const { return m_nMaterialBinding; }
    int GetCoordIndexNum() const { return m_nCoordIndices; }
    long GetMaterialIndexNum() const { return m_nMaterialIndices; }
    int GetFaceNum() const { return m_nFaces; }
    CString GetKeyString() const { return m_strKey; }

    void Serialize(CArchive& /*ar*/) override {}
    long GetEttKind() const override { return ETT_GLOBJECT; }
    void Trace(ShapeSink& /*sink*/) const override {}

protected:
    void Transform(const Motion& /*motion*/) override {}
};

/// A named mark. It has a kind, but is no entity.
class CObSymbol : public CObject {
public:
    CVector m_xyzPoint;
    CString m_strName;

    long GetEttKind() const { return ETT_SYMBOL; }
};

/// A working plane. It has a kind, but is no entity.
class CObPlane : public CObject {
public:
    std::array<CVector, 4> m_xyzCorner;

    long GetEttKind() const { return ETT_PLANE; }
};

}  // namespace kavrel
