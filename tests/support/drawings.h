#pragma once

#include <vector>

#include "kavrel/drawiface/drawing/sketra.h"

#include "support/geometry.h"

namespace kavrel::test {

/// The entities of one class in the order of drawing: Entities<CObLine>(drawing).
template <class Entity = CDrawObject>
std::vector<const Entity*> Entities(const CSketraBase& drawing) {
    std::vector<const Entity*> found;
    for (const CDrawObject* object : drawing.GetObjects()) {
        if (const auto* entity = dynamic_cast<const Entity*>(object)) found.push_back(entity);
    }
    return found;
}

/// Entity i of the whole drawing. Throws when it is missing or of another class.
template <class Entity>
const Entity& EntityAt(const CSketraBase& drawing, std::size_t i) {
    return dynamic_cast<const Entity&>(*drawing.GetObjects().at(i));
}

/// The kind codes in the order of drawing.
inline std::vector<long> Kinds(const CSketraBase& drawing) {
    std::vector<long> kinds;
    for (const CDrawObject* entity : drawing.GetObjects()) kinds.push_back(entity->GetEttKind());
    return kinds;
}

/// What the texts say, in the order of drawing.
inline std::vector<CString> Texts(const CSketraBase& drawing) {
    std::vector<CString> texts;
    for (const CObText* text : Entities<CObText>(drawing)) texts.push_back(text->m_strText);
    return texts;
}

/// The first text that says this. Throws when there is none.
inline const CObText& FindText(const CSketraBase& drawing, const CString& says) {
    for (const CObText* text : Entities<CObText>(drawing)) {
        if (text->m_strText == says) return *text;
    }
    throw CException("the drawing has no text \"" + ToUtf8(says) + "\"");
}

/// A point without its height, to compare with a CDPoint.
inline CDPoint Plan(const CVector& point) {
    return point;
}

/// Whether a line runs from one point to the other in plan: EXPECT_THAT(line, RunsBetween(...)).
MATCHER_P3(RunsBetween, from, to, tolerance, "") {
    *result_listener << "which runs from " << testing::PrintToString(Plan(arg->m_xyzStt)) << " to "
                     << testing::PrintToString(Plan(arg->m_xyzEnd));
    return (Plan(arg->m_xyzStt) - from).GetLength() <= tolerance &&
           (Plan(arg->m_xyzEnd) - to).GetLength() <= tolerance;
}

/// The stored form of every entity: two drawings with the same bytes hold the same.
inline std::string BytesOf(const CSketraBase& drawing) {
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    for (CDrawObject* entity : drawing.GetObjects()) {
        ar << static_cast<std::int32_t>(entity->GetEttKind());
        entity->Serialize(ar);
    }
    ar.Close();
    return file.GetBytes();
}

}  // namespace kavrel::test
