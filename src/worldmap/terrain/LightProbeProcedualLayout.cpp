/*
 * Ties a scene's light-probe layout to its parent nodes and its data file. ApplyTemplateData only
 * stores the node names; Start looks them up, so the names must be in place by then. ProbeDataPath
 * builds the file path on first use, creating the folder on the way, and serves the stored string
 * afterwards.
 */
#include "worldmap/terrain/LightProbeProcedualLayout.h"

#include <filesystem>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/ComponentFactory.h"
#include "engine/Console.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "worldmap/terrain/LightProbeShapes.h"

namespace vaskor::worldmap {

std::shared_ptr<engine::Asset> SerializedProbeLocalData::Clone() const {
    auto c = std::make_shared<SerializedProbeLocalData>();
    // Copies the records by value, so later edits to the clone's probes do not reach the original.
    c->ProbeDataList = ProbeDataList;
    return c;
}

void LightProbeProcedualLayout::Awake() {
    _lightProbeGroup = gameObject()->GetComponent<engine::LightProbeGroup>();
}

void LightProbeProcedualLayout::Start() {
    auto find = [](const std::string& path, engine::Ref<engine::Transform>& out) {
        if (path.empty()) return;
        // A name that matches no object leaves the reference as it was.
        if (engine::GameObject* go = engine::GameObject::Find(path)) out = go->transform();
    };
    find(boxPath_, _boxNode);
    find(linePath_, _lineNode);
    find(cylinderPath_, _cylinderNode);
    find(prismPath_, _threePrismNode);
    find(pyramidPath_, _threePyramidNode);
}

// Scene data: the nodes as object names or paths, found at start.
void LightProbeProcedualLayout::ApplyTemplateData(const nlohmann::json& f) {
    auto text = [&](const char* k, std::string& out) {
        // A missing or non-text field keeps the current name, and an empty name is skipped in
        // Start.
        if (auto it = f.find(k); it != f.end() && it->is_string()) out = it->get<std::string>();
    };
    text("_boxNode", boxPath_);
    text("_lineNode", linePath_);
    text("_cylinderNode", cylinderPath_);
    text("_threePrismNode", prismPath_);
    text("_threePyramidNode", pyramidPath_);
}

std::string LightProbeProcedualLayout::LightProbeVertexDataPath() const {
    engine::Scene* scene = engine::Engine::ActiveScene();
    std::string scenePath = scene ? scene->path() : std::string();
    // A path without ".motor" is taken whole, as is a data path without
    // "Assets": the cut would have nothing to cut at.
    if (const size_t at = scenePath.find(".motor"); at != std::string::npos) scenePath.resize(at);
    // For example, scene "Maps/World.motor" under data path "D:/game/Assets" gives the folder
    // "D:/game/Maps/World_Editor". The returned path stays relative to the project:
    // "Maps/World_Editor/" and the file name.
    scenePath += "_Editor";
    std::string project = engine::Application::dataPath();
    if (const size_t at = project.find("Assets"); at != std::string::npos) project.resize(at);
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(project) / scenePath;
    // The error-code overloads report a failure in ec instead of throwing; it is logged and the
    // path is still returned.
    if (!std::filesystem::exists(folder, ec)) std::filesystem::create_directories(folder, ec);
    if (ec) engine::Debug::LogError("LightProbe local data folder " + folder.string() + ": " + ec.message());
    return scenePath + "/" + kDataFileName;
}

const std::string& LightProbeProcedualLayout::ProbeDataPath() {
    // Empty serves as "not built yet"; a built path is never empty, since it ends in the file
    // name.
    if (_probeDataPath.empty()) {
        _probeDataPath = LightProbeVertexDataPath();
        engine::Debug::Log("LightProbe local data path:" + _probeDataPath);
    }
    return _probeDataPath;
}

void RegisterLightProbeComponents() {
    engine::ComponentFactory::Register<LightProbeLine>();
    engine::ComponentFactory::Register<LightProbeBox>();
    engine::ComponentFactory::Register<LightProbeCylinder>();
    engine::ComponentFactory::Register<LightProbeThreePrism>();
    engine::ComponentFactory::Register<LightProbeThreePyramid>();
    engine::ComponentFactory::Register<LightProbeProcedualLayout>();
}

}  // namespace vaskor::worldmap
