#pragma once
// The editor's cell template as a test gives it (the editor's loader never
// yields one): a bundle holding a flat hexagon mesh that fills one cell at
// the grid scale, a material with "_TintColor", and the template itself
// with a mesh filter, a mesh renderer and the "Site" and "Value" labels.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "authoring/AdventureMap.h"
#include "authoring/ResourceManager.h"
#include "engine/AssetBundle.h"
#include "engine/Assets.h"
#include "engine/physics/Physics.h"
#include "engine/render/Rendering.h"
#include "support/EngineFixture.h"

namespace vaskor::test {

inline constexpr const char* kCellTemplatePath = "Assets/Tools/AdventureMapEditor/Prefabs/Adventure_plane666.prefab";

// Loads the bundle (written into `dir`) and answers the template; none on failure.
inline engine::Prefab* LoadCellTemplate(const TempDir& dir) {
    // A flat-topped hexagon in x/z; at the cell scale (0.7) its corners lie
    // on the cell's radius.
    const float r = tools::AdventureConst::GridRadius / tools::AdventureConst::GridSize;
    std::string vertices = "0,0,0";
    std::string triangles;
    for (int i = 0; i < 6; ++i) {
        const float a = static_cast<float>(i) * 3.14159265f / 3.0f;
        vertices += "," + std::to_string(r * std::cos(a)) + ",0," + std::to_string(r * std::sin(a));
        triangles += (i ? "," : "") + std::string("0,") + std::to_string(1 + i) + "," + std::to_string(1 + (i + 1) % 6);
    }
    engine::AssetBundleWriter w("tools/adventuremapeditor/prefabs");
    w.Add("Assets/Tools/AdventureMapEditor/Prefabs/hex.asset", engine::AssetKind::Mesh,
          "{\"vertices\":[" + vertices + "],\"triangles\":[" + triangles + "]}");
    w.Add("Assets/Tools/AdventureMapEditor/Prefabs/grid.mat", engine::AssetKind::Material,
          R"({"shader":"Tools/Grid","properties":{"_TintColor":{"color":[1,1,1,1]}}})");
    w.Add(kCellTemplatePath, engine::AssetKind::Template,
          R"({"name":"Adventure_plane666","components":[
                {"type":"Engine.MeshFilter","data":{"mesh":{"$asset":"Assets/Tools/AdventureMapEditor/Prefabs/hex.asset"}}},
                {"type":"Engine.MeshRenderer","data":{"materials":[{"$asset":"Assets/Tools/AdventureMapEditor/Prefabs/grid.mat"}]}}],
              "children":[
                {"name":"Site","components":[{"type":"Engine.TextMesh","data":{"text":"site"}}]},
                {"name":"Value","components":[{"type":"Engine.TextMesh","data":{"text":"value"}}]}]})");
    std::string error;
    const std::string bytes = w.Build(&error);
    EXPECT_FALSE(bytes.empty()) << error;
    const std::string file = dir.str() + "/cells.bundle";
    std::ofstream(file, std::ios::binary) << bytes;
    engine::AssetBundle* bundle = engine::AssetBundle::LoadFromFile(file);
    EXPECT_NE(bundle, nullptr);
    return bundle ? bundle->LoadAsset<engine::Prefab>(kCellTemplatePath) : nullptr;
}

// Registers the engine classes the template names and hands the template
// to the editor's holder.
inline engine::Prefab* InstallCellTemplate(const TempDir& dir) {
    engine::RegisterRenderComponents();
    engine::RegisterPhysicsComponents();
    engine::Prefab* p = LoadCellTemplate(dir);
    tools::ResourceManager::I().set_pfGrid(p);
    return p;
}

}  // namespace vaskor::test
