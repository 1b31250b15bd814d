#pragma once
// World-map masks merged into one mesh: the meshes of the listed mask
// objects become one composite mesh ("CompositeMesh") on the child
// "CombineMask" (layer "BigWorldMap"), drawn with one material, so many
// overlapping masks cost one draw. Mask i is raised by 0.01 x i so that
// masks at the same place stack instead of fighting over depth.
//
// Each combine replaces the composite mesh and destroys the one it replaced.
// An unreadable source mesh stops the combine: the old composite stays.
// Development builds answer two keys every frame: Space combines (and keeps
// combining every frame after), C generates the mask.

#include <vector>

#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/render/MeshFilter.h"

namespace vaskor::render {

class MeshCombine : public engine::MonoBehaviour {
    ENGINE_CLASS("MeshCombine")
public:
    static constexpr float kStackStep = 0.01f;

    engine::Ref<engine::Transform> _cam;  // must be set before a mask is made
    engine::Ref<engine::Material> _mat;   // the composite's material
    float offset_H = 0;                   // must not be 0 for a mask to be made
    std::vector<engine::Ref<engine::MeshFilter>> _meshFilters;

    void AddMeshFilter(engine::GameObject* mask);
    // Combines the listed masks and answers the composite's transform; none
    // (with an information line naming the first unmet condition) when
    // offset_H is 0, or the camera, the meshes or the material are missing.
    engine::Transform* GenerateCompositeMask();
    void SetMaskVisible(bool visible);
    // Destroys the composite object (and its mesh) and forgets it.
    void Destroy();

    engine::Transform* target() const { return _trans.get(); }
    engine::Mesh* compositeMesh() const { return _composite.get(); }
    // Authored fields: the members above by their names.
    void ApplyTemplateData(const nlohmann::json& fields, const engine::TemplateScope& scope) override;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    // False when the composite stayed as it was.
    bool Combine(const std::vector<engine::Ref<engine::MeshFilter>>& filters);
    engine::Transform* FindOrMakeTarget();
    void PutBack();

    engine::Ref<engine::Transform> _trans;
    engine::Vector3 _pos0;
    bool flag = false;
    engine::Ref<engine::Mesh> _composite;
};

}  // namespace vaskor::render
