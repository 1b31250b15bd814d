#pragma once
// Groups of objects that switch between alternative light-map placements.
// While an LDynamicGroup is enabled its elements' renderers take the
// group's light-map index and scale/offset; when it is disabled the
// renderers elsewhere in the scene that depend on the group (found by their
// path from the scene root, "/Root/Child") get their own baked placement
// back, and the group's direct elements keep theirs.
//
// Authored fields of LDynamicGroup (the direct elements' renderers are
// references and are set in code):
//   {"Dependents": [{"ElementPath": "/Root/Child",
//                    "LightData":       {"LightmapIndex": 0, "LightmapScaleOffset": [sx, sy, ox, oy]},
//                    "StaticLightData": {...}}, ...]}
// Elements without a renderer are skipped; a dependent whose object is not
// there yet is looked up again next time. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/render/Renderer.h"

namespace engine {
class Transform;
}

namespace vaskor::render {

struct LElementData {
    int32_t LightmapIndex = 0;
    engine::Vector4 LightmapScaleOffset;
};

class LElementBase {
public:
    LElementBase() = default;
    // The renderer's current placement (index 0 and zero without one), for
    // authoring tools.
    explicit LElementBase(engine::MeshRenderer* renderer);
    virtual ~LElementBase() = default;

    LElementData LightData;

    virtual engine::MeshRenderer* GetRender() { return nullptr; }
    // Gives LightData to the renderer, when there is one.
    void Init();

protected:
    static void Apply(engine::Renderer& renderer, const LElementData& data);
};

class LDynamicElement : public LElementBase {
public:
    LDynamicElement() = default;
    explicit LDynamicElement(engine::MeshRenderer* renderer);

    engine::Ref<engine::MeshRenderer> Renderer;

    engine::MeshRenderer* GetRender() override { return Renderer.get(); }
};

class LDependentElement : public LElementBase {
public:
    LDependentElement() = default;
    explicit LDependentElement(engine::MeshRenderer* renderer);

    std::string ElementPath;
    LElementData StaticLightData;

    // The cached renderer, else the one of the object at ElementPath
    // (cached once found).
    engine::MeshRenderer* GetRender() override;
    // Gives the renderer, when one was found, its own placement back.
    void Clear();

    // "" for none, else the parent's path + "/" + the object's name.
    static std::string GetPath(const engine::Transform* transform);

private:
    engine::Ref<engine::MeshRenderer> mRender;
};

class LDynamicGroup : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.LightSystem.Runtime.LDynamicGroup")
public:
    std::vector<LDynamicElement> Elements;
    std::vector<LDependentElement> Dependents;

    // Gives every element, then every dependent, the group's placement.
    void Init();
    void ApplyTemplateData(const nlohmann::json& fields) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace vaskor::render
