#pragma once
// Light-probe layout shapes. Each shape sits on an object with a light-probe
// group; when its settings are validated while the scene is edited, it
// rebuilds its probe positions (`_pos`, the object's local space) from its
// shape: a line, a box with points every `_density` along its edges, rings
// of a cylinder, and triangular lattices clipped to a circle for the prism
// and the pyramid. Copying `_pos` into the group is the authoring tool's
// work, not the shapes'.

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/render/LightProbeGroup.h"

namespace vaskor::worldmap {

// An equilateral triangle of side s centred on the origin.
struct TriangleProps {
    float side = 0;
    float halfSide = 0;
    float height = 0;
    float inscribedCircleRadius = 0;
    float circumscribedCircleRadius = 0;
    TriangleProps() = default;
    explicit TriangleProps(float s)
        : side(s), halfSide(s / 2), height(s * 1.7320508f / 2), inscribedCircleRadius(s * 1.7320508f / 6),
          circumscribedCircleRadius(s * 1.7320508f / 2 * 2 / 3) {}
};

class LightProbePrimitiveShapeBase : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.LightProbeProcedural.LightProbePrimitiveShapeBase")
public:
    static constexpr float kMinSide = 0.05f;
    static constexpr float kMinHeight = 0.05f;
    static constexpr float kMinInnerRadius = 0.1f;
    static constexpr unsigned kMinIterations = 4;

    std::vector<engine::Vector3> _pos;
    // Hidden settings, kept for the authoring tool.
    float m_Side = 1;
    float m_Radius = 5;
    float m_InnerRadius = 0.1f;
    float m_Height = 2;
    unsigned m_Levels = 3;
    TriangleProps m_TriangleProps;

    virtual void CreateLine() {}
    virtual void CreateSphere() {}
    virtual void CreateBox() {}
    virtual void CreateCylinder() {}
    virtual void CreateCapsual() {}
    virtual void CreateThreePrism() {}
    virtual void CreateThreePyramid() {}
    // Destroys the shape's object at once.
    virtual void DestroyGameObject();

    // Rings of points on `levels` levels from y 0 to `height`, from
    // `innerRadius` out to `radius`, each ring as dense as the triangle's
    // side allows (at least 4 points).
    static void GenerateRing(const TriangleProps& props, float radius, float innerRadius, float height, unsigned levels,
                             std::vector<engine::Vector3>& outPositions);
    // A triangular lattice on `levels` levels, points one side apart, only
    // those strictly inside the circle of `radius`.
    static void GenerateCylinder(const TriangleProps& props, float radius, float height, unsigned levels,
                                 std::vector<engine::Vector3>& outPositions);
    // Appends `position` when its squared distance from `center` is less
    // than the cut-off.
    static void AttemptAdding(engine::Vector3 position, engine::Vector3 center, float distanceCutoffSquared,
                              std::vector<engine::Vector3>& outPositions);
    static unsigned CalculateCylinderIterations(const TriangleProps& props, float radius);

    bool RunsInEditMode() const override { return true; }

    engine::Ref<engine::LightProbeGroup> _lightProbe;

protected:
    // What every shape does when validated: take the group, rebuild `_pos`.
    void TakeGroup();
};

class LightProbeLine : public LightProbePrimitiveShapeBase {
    ENGINE_CLASS("Vaskor.LightProbeProcedural.LightProbeLine")
public:
    float _height = 2;
    void CreateLine() override;
    void OnValidate() override;
    void ApplyTemplateData(const nlohmann::json& fields) override;
};

class LightProbeBox : public LightProbePrimitiveShapeBase {
    ENGINE_CLASS("Vaskor.LightProbeProcedural.LightProbeBox")
public:
    float _density = 0;
    float _wide = 1;
    float _length = 1;
    float _height = 1;
    void CreateBox() override;
    void OnValidate() override;
    void ApplyTemplateData(const nlohmann::json& fields) override;
};

class LightProbeCylinder : public LightProbePrimitiveShapeBase {
    ENGINE_CLASS("Vaskor.LightProbeProcedural.LightProbeCylinder")
public:
    float _density = 0.8f;
    float _size = 1;
    float _height = 2;
    void CreateCylinder() override;
    void OnValidate() override;
    void ApplyTemplateData(const nlohmann::json& fields) override;
};

class LightProbeThreePrism : public LightProbePrimitiveShapeBase {
    ENGINE_CLASS("Vaskor.LightProbeProcedural.LightProbeThreePrism")
public:
    float _size = 2;
    float _height = 2;
    void CreateThreePrism() override;
    void OnValidate() override;
    void ApplyTemplateData(const nlohmann::json& fields) override;
};

class LightProbeThreePyramid : public LightProbePrimitiveShapeBase {
    ENGINE_CLASS("Vaskor.LightProbeProcedural.LightProbeThreePyramid")
public:
    float _size = 2;
    float _height = 2;
    void CreateThreePyramid() override;
    void OnValidate() override;
    void ApplyTemplateData(const nlohmann::json& fields) override;
};

}  // namespace vaskor::worldmap
