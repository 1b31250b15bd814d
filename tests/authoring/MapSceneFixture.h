#pragma once
// An editor with its map layers over a map file the test writes: the grid
// and area managers listening, the cell template installed, and a helper
// that makes a map file current and announces a loaded scene, as the
// launcher does after a load.

#include <memory>
#include <optional>
#include <vector>

#include "authoring/AdventureMap.h"
#include "authoring/CellTemplate.h"
#include "authoring/DataManager.h"
#include "authoring/EventManager.h"
#include "authoring/MapAreaManager.h"
#include "authoring/MapGridManager.h"
#include "authoring/ScriptProject.h"
#include "engine/AssetBundle.h"

namespace vaskor::test {

class MapSceneTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        WriteFramework();
        tools::AdventureConst::MapOffset = {0, 0, 0};
        if (withTemplate_) ASSERT_NE(InstallCellTemplate(dir_), nullptr);
        tools::DataManager::I().StartUp();
        tools::MapGridManager::I().StartUp();
        tools::MapAreaManager::I().StartUp();
    }
    void TearDown() override {
        // The layers go as two trees: the engine's shutdown would take their
        // tens of thousands of objects one at a time.
        tools::MapGridManager::I().Clear();
        tools::MapAreaManager::I().Clear();
        Frame();
        EditorTest::TearDown();
        engine::AssetBundle::UnloadAllAssetBundles(true);
    }
    static std::shared_ptr<tools::tpl_adventure_point> MapFile(int w, int h) {
        auto f = std::make_shared<tools::tpl_adventure_point>();
        f->width = w;
        f->height = h;
        return f;
    }
    // Makes `file` current and tells the layers a scene has loaded.
    void Loaded(std::shared_ptr<tools::tpl_adventure_point> file) {
        tools::DataManager::I().curSceneNodeFile = std::move(file);
        tools::EventManager::I().Dispatch(tools::Events::EDITOR_SCENE_LOADED);
    }
    static tools::MapGridManager& Grid() { return tools::MapGridManager::I(); }
    static tools::MapAreaManager& Areas() { return tools::MapAreaManager::I(); }

    bool withTemplate_ = true;
};

}  // namespace vaskor::test
