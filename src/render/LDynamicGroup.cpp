/*
 * Applies a group's light-map placement to two kinds of renderer and restores one kind afterwards.
 * Init walks both lists, and each element finds its renderer through the virtual GetRender: a
 * direct element holds a reference, a dependent one searches by path and caches the result.
 * OnDisable calls Clear on the dependents, which relies on that cache.
 */
#include "render/LDynamicGroup.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace vaskor::render {

namespace {
// Each part falls back by itself: a scale/offset with three entries keeps its default while a
// valid index beside it is still taken. An index written as 1.0 is not an integer and is ignored.
LElementData ReadData(const nlohmann::json& j) {
    LElementData d;
    if (!j.is_object()) return d;
    if (auto it = j.find("LightmapIndex"); it != j.end() && it->is_number_integer()) d.LightmapIndex = it->get<int32_t>();
    if (auto it = j.find("LightmapScaleOffset"); it != j.end() && it->is_array() && it->size() == 4) {
        const auto& a = *it;
        if (a[0].is_number() && a[1].is_number() && a[2].is_number() && a[3].is_number())
            d.LightmapScaleOffset = {a[0].get<float>(), a[1].get<float>(), a[2].get<float>(), a[3].get<float>()};
    }
    return d;
}
}  // namespace

LElementBase::LElementBase(engine::MeshRenderer* renderer) {
    if (!renderer) return;
    LightData.LightmapIndex = renderer->lightmapIndex();
    LightData.LightmapScaleOffset = renderer->lightmapScaleOffset();
}

void LElementBase::Apply(engine::Renderer& renderer, const LElementData& data) {
    renderer.set_lightmapIndex(data.LightmapIndex);
    renderer.set_lightmapScaleOffset(data.LightmapScaleOffset);
}

void LElementBase::Init() {
    if (engine::MeshRenderer* r = GetRender()) Apply(*r, LightData);
}

LDynamicElement::LDynamicElement(engine::MeshRenderer* renderer) : LElementBase(renderer), Renderer(renderer) {}

// Takes LightData and the path from the renderer; StaticLightData keeps its defaults until it is
// set elsewhere.
LDependentElement::LDependentElement(engine::MeshRenderer* renderer) : LElementBase(renderer) {
    if (renderer) ElementPath = GetPath(renderer->transform());
}

engine::MeshRenderer* LDependentElement::GetRender() {
    if (engine::MeshRenderer* r = mRender.get()) return r;
    engine::GameObject* go = ElementPath.empty() ? nullptr : engine::GameObject::Find(ElementPath);
    if (!go) return nullptr;
    engine::MeshRenderer* r = go->GetComponent<engine::MeshRenderer>();
    // An object without a MeshRenderer caches an empty reference, so the next call searches again.
    mRender = engine::Ref<engine::MeshRenderer>(r);
    return r;
}

void LDependentElement::Clear() {
    // Uses the cache and does not search: a renderer that was never found never received the
    // group's placement.
    if (engine::MeshRenderer* r = mRender.get()) Apply(*r, StaticLightData);
}

std::string LDependentElement::GetPath(const engine::Transform* t) {
    if (!t) return "";
    // The recursion ends at the null parent of a root: "" becomes "/Root", then "/Root/Child".
    // Siblings with the same name share a path.
    return GetPath(t->parent()) + "/" + t->gameObject()->name();
}

void LDynamicGroup::ApplyTemplateData(const nlohmann::json& fields) {
    auto it = fields.find("Dependents");
    if (it == fields.end() || !it->is_array()) return;
    // Reached only for an array, so an empty array removes the dependents while a missing key
    // keeps them. Entries that are not objects are dropped without a placeholder.
    Dependents.clear();
    for (const auto& d : *it) {
        if (!d.is_object()) continue;
        LDependentElement e;
        if (auto p = d.find("ElementPath"); p != d.end() && p->is_string()) e.ElementPath = p->get<std::string>();
        if (auto p = d.find("LightData"); p != d.end()) e.LightData = ReadData(*p);
        if (auto p = d.find("StaticLightData"); p != d.end()) e.StaticLightData = ReadData(*p);
        Dependents.push_back(std::move(e));
    }
}

void LDynamicGroup::Awake() {
    // A group that is inactive or disabled must not take over the renderers. Running Init again
    // from OnEnable only sets the same values.
    if (gameObject()->activeInHierarchy() && enabled()) Init();
}

void LDynamicGroup::OnEnable() { Init(); }

void LDynamicGroup::OnDisable() {
    for (LDependentElement& d : Dependents) d.Clear();
}

void LDynamicGroup::Init() {
    for (LDynamicElement& e : Elements) e.Init();
    // Dependents come second, so a renderer in both lists ends up with its dependent's placement.
    for (LDependentElement& d : Dependents) d.Init();
}

}  // namespace vaskor::render
