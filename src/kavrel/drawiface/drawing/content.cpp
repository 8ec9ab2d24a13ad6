/*
 * Keeps the entities and layers of a drawing and moves them between drawings. Adopt gives an
 * entity to m_objects, which stands for ownership, and joins it to a list for its kind.
 * RemoveObject only sets it aside in m_removed, and ClearEtt or the destructor deletes it later.
 * The extent grows with each adopted entity, but a removal doesn't shrink it until SetCalcExtRect
 * runs.
 */
#include <utility>

#include "kavrel/drawiface/drawing/sketra_base.h"

namespace kavrel {
namespace {

// An entity leaves its list as it dies.
void DeleteEntities(CPtrList& list) {
    while (!list.IsEmpty()) delete static_cast<CDrawObject*>(*list.begin());
}

// An entity may have several names, so the walk goes on after a match. GetNextAssoc has already
// moved pos on when RemoveKey drops the entry just read.
void ForgetNames(CMapStringToPtr& names, const void* entity) {
    CString name;
    void* named = nullptr;
    for (POSITION pos = names.GetStartPosition(); pos != nullptr;) {
        names.GetNextAssoc(pos, name, named);
        if (named == entity) names.RemoveKey(name);
    }
}

}  // namespace

CSketraBase::CSketraBase() {
    AddLayer(kDefaultLayer);
}

CSketraBase::~CSketraBase() {
    // Done in the body, while the lists that the dying entities leave still exist. RemoveObject
    // takes an entity out of m_objects when it sets it aside, so the two lines don't delete the
    // same one.
    for (const auto& [key, entity] : m_objects) delete static_cast<CDrawObject*>(entity);
    DeleteEntities(m_removed);
}

void CSketraBase::InheritSettings(const CSketraBase& parent) {
    m_settings = parent.m_settings;
    if (const CObLayer* layer = parent.FindLayer(m_settings.layer)) {
        AddLayer(m_settings.layer) = *layer;
    }
}

void CSketraBase::Adopt(std::unique_ptr<CDrawObject> entity) {
    if (!entity) return;
    AddLayer(entity->m_strLayer);
    CoverInExtent(*entity);

    CPtrList* list = GetObjectList(entity->GetEttKind());
    // For a kind out of range GetObjectList gives the last list of m_byKind. Such entities go to
    // m_otherKinds instead, so a caller who asks for an unknown kind doesn't find them.
    entity->m_membership.Join(list == &m_byKind.back() ? m_otherKinds : *list, entity.get());
    m_objects.SetAt(entity.get(), entity.get());
    // Released last, so that the unique_ptr still deletes the entity if a step above throws.
    m_last = entity.release();
}

int CSketraBase::RemoveObject(CDrawObject* pEntity) {
    // The pointer is only compared here, so one that isn't in this drawing gives FALSE without
    // being followed.
    if (!m_objects.RemoveKey(pEntity)) return FALSE;
    pEntity->m_membership.Join(m_removed, pEntity);
    if (pEntity->GetEttKind() == ETT_VECTOR3D) ForgetNames(*m_surfaces.GetVector3dMap(), pEntity);
    if (m_last == pEntity) m_last = nullptr;
    if (m_selected == pEntity) m_selected = nullptr;
    return TRUE;
}

void CSketraBase::ClearEtt(int bOthers, int bSurfaces) {
    // Emptying the names first leaves ForgetNames nothing to walk through for each surface removed
    // below.
    if (bSurfaces) m_surfaces.GetVector3dMap()->RemoveAll();
    // GetObjects returns a separate vector, which the loop needs because RemoveObject changes
    // m_objects.
    for (CDrawObject* entity : GetObjects()) {
        if (entity->GetEttKind() == ETT_VECTOR3D ? bSurfaces : bOthers) RemoveObject(entity);
    }
    if (bOthers) m_openPolyLine.reset();
    // This also deletes what earlier calls of RemoveObject set aside, whatever its kind.
    DeleteEntities(m_removed);
    SetCalcExtRect(nullptr);
}

CSketraBase& CSketraBase::operator<<(CSketraBase& src) {
    if (&src == this) return *this;
    // Layers go first. Adopt would otherwise add a blank layer of the same name, and CopyLayer
    // leaves an existing layer alone, so the settings from src would be lost.
    for (const auto& layer : src.m_ownedLayers) CopyLayer(*layer);

    CMapStringToPtr& names = *src.m_surfaces.GetVector3dMap();
    // A name known to both drawings now means the surface from src.
    for (const auto& [name, surface] : names) m_surfaces.GetVector3dMap()->SetAt(name, surface);
    names.RemoveAll();

    src.m_last = src.m_selected = nullptr;
    while (!src.m_objects.IsEmpty()) {
        auto* entity = static_cast<CDrawObject*>((*src.m_objects.begin()).second);
        // Taken out of src before Adopt, so that the two drawings never both own the entity.
        src.m_objects.RemoveKey(entity);
        Adopt(std::unique_ptr<CDrawObject>(entity));
    }
    src.SetCalcExtRect(nullptr);
    return *this;
}

void CSketraBase::ReplaceContent(CSketraBase& src) {
    if (&src == this) return;
    ClearEtt(TRUE, TRUE);
    // The old layers must go before the transfer, or they would win over those of the same name in
    // src. m_layers has bare pointers to them and is emptied first.
    m_layers.RemoveAll();
    m_ownedLayers.clear();
    *this << src;
    SetLayer(kDefaultLayer);
}

std::vector<CDrawObject*> CSketraBase::GetObjects() const {
    std::vector<CDrawObject*> entities;
    entities.reserve(m_objects.GetCount());
    for (const auto& [key, entity] : m_objects) {
        entities.push_back(static_cast<CDrawObject*>(entity));
    }
    return entities;
}

CPtrList* CSketraBase::GetObjectList(long nKind) const {
    if (nKind == ETT_VECTOR3D) return m_surfaces.GetVector3dList();
    return &m_byKind[nKind >= 0 && nKind < kKindCount ? nKind : kKindCount];
}

void CSketraBase::SetSelObj(CDrawObject* pEntity) {
    void* found = nullptr;
    m_selected = m_objects.Lookup(pEntity, found) ? pEntity : nullptr;
}

CObLayer& CSketraBase::AddLayer(const CString& strName) {
    if (CObLayer* layer = FindLayer(strName)) return *layer;
    // Each layer is allocated by itself, so the pointers in m_layers and the references returned
    // stay valid as m_ownedLayers grows.
    CObLayer& layer = *m_ownedLayers.emplace_back(std::make_unique<CObLayer>());
    layer.m_strKey = strName;
    m_layers.SetAt(strName, &layer);
    return layer;
}

CObLayer* CSketraBase::FindLayer(const CString& strName) const {
    void* layer = nullptr;
    m_layers.Lookup(strName, layer);
    return static_cast<CObLayer*>(layer);
}

bool CSketraBase::Shows(const CDrawObject& entity) const {
    const CObLayer* layer = FindLayer(entity.m_strLayer);
    return m_visible && (layer == nullptr || layer->m_bVisible);
}

void CSketraBase::CopyLayer(const CObLayer& layer) {
    if (FindLayer(layer.m_strKey) == nullptr) AddLayer(layer.m_strKey) = layer;
}

CString CSketraBase::SetLayer(const char* pszName) {
    CString name = pszName;
    if (name.IsEmpty()) name = kDefaultLayer;
    AddLayer(name);
    return std::exchange(m_settings.layer, name);
}

void CSketraBase::AddLayerByCADColorAC(long nColor, int bCurrent) {
    CObLayer& layer = AddLayer(Formatted("COLOR_%ld", nColor));
    layer.m_nColor = nColor;
    layer.m_bColorsSurfaces = TRUE;
    if (bCurrent) SetLayer(layer.m_strKey);
}

int CSketraBase::SetCalcExtRect(const CSketraBase* pSource) {
    // Starts afresh, so points that were added through MaxMinChangeXY alone are forgotten.
    m_extent = {};
    m_hasExtent = false;
    for (const auto& [key, entity] : (pSource != nullptr ? pSource : this)->m_objects) {
        CoverInExtent(*static_cast<const CDrawObject*>(entity));
    }
    return m_hasExtent;
}

void CSketraBase::CoverInExtent(const CDrawObject& entity) {
    if (const std::optional<CCube> box = entity.GetExtent()) {
        MaxMinChangeXY(box->first);
        MaxMinChangeXY(box->second);
    }
}

int CSketraBase::MaxMinChangeXY(double x, double y, double z) {
    const CVector point(x, y, z);
    if (!IsFinite(point)) return FALSE;
    if (m_hasExtent) return Widen(m_extent, point);
    // The first point becomes both corners. Widening the zero box instead would draw the origin
    // into the extent of a drawing that lies far from it.
    m_extent = {point, point};
    m_hasExtent = true;
    return TRUE;
}

}  // namespace kavrel
