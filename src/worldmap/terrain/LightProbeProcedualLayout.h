#pragma once
// The light-probe layout of a scene: the scene's light-probe group, the
// parent nodes under which the authoring tool keeps the shapes of each kind,
// and the data file in which it stores the layout (ProbeDataPath). The
// stored layout's records are below; the tool writes and reads them.

#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/render/LightProbeGroup.h"

namespace vaskor::worldmap {

// A shape object's placement.
struct RootPos {
    engine::Vector3 _position;
    engine::Quaternion _rotation;
    engine::Vector3 _scale{1, 1, 1};
};

struct ProbeDataItem {
    int index = 0;
    RootPos _rootPos;
    std::vector<engine::Vector3> probeLocalPos;  // the shape's probes in its local space
};

struct ProbeShapeGroup {
    std::string _name;
    std::vector<ProbeDataItem> _allShapes;
};

class SerializedProbeLocalData : public engine::Asset {
    ENGINE_CLASS("Vaskor.LightProbeProcedural.SerializedProbeLocalData")
public:
    std::vector<ProbeShapeGroup> ProbeDataList;
    std::shared_ptr<engine::Asset> Clone() const override;
};

class LightProbeProcedualLayout : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.LightProbeProcedural.LightProbeProcedualLayout")
public:
    static constexpr const char* kDataFileName = "LightProbeVertexLocalData.asset";

    engine::Ref<engine::LightProbeGroup> _lightProbeGroup;
    engine::Ref<engine::Transform> _boxNode, _lineNode, _cylinderNode, _threePrismNode, _threePyramidNode;
    bool _editor_st = false;
    bool _preview_st = false;
    bool _finished_st = true;

    // The layout's data file: the active scene's path up to ".motor" with
    // "_Editor" appended, made as a folder under the project folder, and
    // the file name inside it. Cached after the first call, which logs it.
    const std::string& ProbeDataPath();
    const std::string& cachedProbeDataPath() const { return _probeDataPath; }

    bool RunsInEditMode() const override { return true; }
    void ApplyTemplateData(const nlohmann::json& fields) override;

protected:
    void Awake() override;
    void Start() override;

private:
    std::string LightProbeVertexDataPath() const;
    std::string _probeDataPath;
    std::string boxPath_, linePath_, cylinderPath_, prismPath_, pyramidPath_;
};

void RegisterLightProbeComponents();

}  // namespace vaskor::worldmap
