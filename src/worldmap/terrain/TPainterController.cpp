/*
 * Applies the quality level to the paint shader as its maximum LOD and has the painter data sync
 * its material at start. Both steps do nothing while PainterData is unset.
 */
#include "worldmap/terrain/TPainterController.h"

#include <nlohmann/json.hpp>

#include "engine/AssetDecoder.h"
#include "engine/GameObject.h"

namespace vaskor::worldmap {

int TPainterController::LodOfLevel(int level) {
    switch (level) {
        case 2: return 500;
        case 1: return 300;
        // Level 0 and any level outside 1 and 2 get the lowest limit.
        default: return 200;
    }
}

void TPainterController::set_QualityLevel(int32_t level) {
    // The base call goes first because lod() reads the level back through QualityLevel().
    QualityFeatureUnitBase::set_QualityLevel(level);
    lod();
}

void TPainterController::lod() {
    TPainterData* data = PainterData.get();
    if (!data) return;
    engine::Shader* shader = data->PaintShader.get();
    if (!shader) return;
    shader->maximumLOD = LodOfLevel(QualityLevel());
}

void TPainterController::SetData() {
    if (TPainterData* data = PainterData.get()) data->SyncMaterialData();
}

void TPainterController::Start() { SetData(); }

engine::MeshRenderer* TPainterController::TPainterRenderer() {
    if (!m_Renderer.get()) {
        auto* r = GetComponent<engine::MeshRenderer>();
        // Reuses the object's renderer and adds one only if there is none.
        m_Renderer = r ? r : gameObject()->AddComponent<engine::MeshRenderer>();
    }
    return m_Renderer.get();
}

void TPainterController::ApplyTemplateData(const nlohmann::json& fields) {
    if (!fields.is_object()) return;
    auto it = fields.find("PainterData");
    if (it == fields.end()) return;
    std::string path = engine::decode::AssetRef(*it);
    if (path.empty()) return;
    // An asset of another type casts to null, which leaves PainterData empty.
    PainterData = dynamic_cast<TPainterData*>(
        engine::AssetBundle::LoadFromLoadedBundles(path, engine::Type::Of<TPainterData>()));
}

}  // namespace vaskor::worldmap
