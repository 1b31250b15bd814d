/*
 * Turns stored child paths into label references, then writes coloured text and a material onto
 * one cell object. ApplyTemplateData keeps the paths and Awake resolves them, so fields applied
 * after Awake no longer change which labels are used. The text setters share one helper that skips
 * a label reference that yields nothing.
 */
#include "worldmap/GridController.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"

namespace vaskor::worldmap {
namespace {

void SetLabel(const engine::Ref<engine::TextMesh>& label, std::string text, engine::Color color) {
    engine::TextMesh* t = label.get();
    if (!t) return;
    t->set_text(std::move(text));
    t->set_color(color);
}

}  // namespace

void GridController::ApplyTemplateData(const nlohmann::json& fields) {
    if (!fields.is_object()) return;
    auto read = [&](const char* key, std::string& out) {
        // A missing or non-string field leaves the path as it was; a path still empty in Awake is
        // skipped.
        if (auto it = fields.find(key); it != fields.end() && it->is_string()) out = it->get<std::string>();
    };
    read("terrainText", terrainPath_);
    read("surfaceText", surfacePath_);
    read("indexText", indexPath_);
}

void GridController::Awake() {
    auto resolve = [&](const std::string& path, engine::Ref<engine::TextMesh>& out) {
        if (path.empty()) return;
        // "." selects the label on this object itself, other paths go through Find.
        engine::Transform* t = path == "." ? transform() : transform()->Find(path);
        if (t) out = engine::Ref<engine::TextMesh>(t->gameObject()->GetComponent<engine::TextMesh>());
    };
    resolve(terrainPath_, terrainText);
    resolve(surfacePath_, surfaceText);
    resolve(indexPath_, indexText);
}

void GridController::SetIndex(const std::string& text, bool isObstacle) {
    SetLabel(indexText, text, isObstacle ? kObstacle : kFree);
}

void GridController::SetTerrain(const std::string& text, engine::Color color) {
    SetLabel(terrainText, "地形:" + text, color);
}

void GridController::SetSurface(const std::string& text, engine::Color color) {
    SetLabel(surfaceText, "地表:" + text, color);
}

void GridController::SetColor(int index) {
    // The sign test must precede the size_t cast below, which would turn -1 into a huge index.
    if (index < 0 || index >= static_cast<int>(materials.size())) return;
    if (auto* r = GetComponent<engine::Renderer>()) r->set_sharedMaterial(materials[static_cast<size_t>(index)].get());
}

}  // namespace vaskor::worldmap
