#pragma once
// A dotted ring for 3-D scenes: the mesh filter on the object shows
// MeshGenerate::GenDottedCircleMesh(Radius, SegWidth, SegCount, rate),
// built when the component starts, when SetRadius changes the radius, and
// in the frame's update while isDirty is set. Each build releases the mesh
// of the previous one.

#include "engine/Assets.h"
#include "engine/Component.h"

namespace vaskor::worldmap {

class DottedRing : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.DottedRing")
public:
    float Radius = 1;
    float SegWidth = 0.1f;
    int SegCount = 10;
    float rate = 0.5f;
    bool isDirty = false;

    // Builds only when the radius differs.
    void SetRadius(float r);
    engine::Mesh* mesh() const { return mesh_.get(); }
    int builds() const { return builds_; }

    void ApplyTemplateData(const nlohmann::json& fields) override;

protected:
    void Start() override { Build(); }
    void Update() override;
    void OnDestroy() override;

private:
    void Build();
    engine::Ref<engine::Mesh> mesh_;
    int builds_ = 0;
};

}  // namespace vaskor::worldmap
