#pragma once
// A game script project written by the test into the engine's temp folder:
// the data folder is ".../Game/Assets", so the editor reads its scripts
// from ".../Game/LuaProj/LuaScripts/". Table files follow the content's
// layout (__title: column -> index, __container: "k<id>" -> cells).

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "authoring/DataManager.h"
#include "authoring/EventManager.h"
#include "authoring/MapAreaManager.h"
#include "authoring/MapGridManager.h"
#include "authoring/MapNodeManager.h"
#include "authoring/ResourceManager.h"
#include "authoring/editorui/UIManager.h"
#include "engine/Engine.h"
#include "support/EngineFixture.h"

namespace vaskor::test {

class EditorTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Boot again with a data folder named the way the editor expects.
        engine::Engine::Shutdown();
        clock_ = std::make_shared<engine::ManualClock>();
        engine::EngineOptions o;
        o.persistentDataPath = persistent();
        o.streamingAssetsPath = streaming();
        o.temporaryCachePath = (dir_.path() / "temp").string();
        o.dataPath = (dir_.path() / "Game" / "Assets").string();
        o.clock = clock_;
        std::filesystem::create_directories(streaming());
        std::filesystem::create_directories(o.dataPath);
        engine::Engine::Boot(std::move(o));
        root_ = dir_.path() / "Game" / "LuaProj" / "LuaScripts";
        ReleaseManagers();
    }
    void TearDown() override {
        ReleaseManagers();
        EngineTest::TearDown();
    }
    static void ReleaseManagers() {
        tools::DataManager::SetScriptInterface({});
        tools::DataManager::Release();
        tools::MapAreaManager::Release();
        tools::MapGridManager::Release();
        tools::MapNodeManager::Release();
        tools::ResourceManager::Release();
        tools::UIManager::Release();
        tools::EventManager::Release();
    }

    // Writes a file below the script root.
    void Write(const std::string& rel, const std::string& text) {
        auto path = root_ / rel;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // The three framework files; the package file pulls a helper through
    // `require`, which must resolve below the script root.
    void WriteFramework() {
        Write("utils/ClassUtil.lua", "ClassUtil = { loaded = true }\n");
        Write("System/class.lua", "function class(name) return { __cname = name } end\n");
        Write("gamepackage.lua", "config = { dataConfig = {} }\nlocal h = require('utils.helper')\nHELPER = h.name\n");
        Write("utils/helper.lua", "return { name = 'helper' }\n");
    }
    struct Row {
        std::string key;                 // "k12"
        std::vector<std::string> cells;  // Lua literals, in column order; "nil" for no cell
    };
    // config/dataConfig/<name>.lua setting config.dataConfig.<name>.
    void WriteTable(const std::string& name, const std::vector<std::string>& columns, const std::vector<Row>& rows) {
        std::string s = "config.dataConfig." + name + " = {\n  __title = {";
        for (size_t i = 0; i < columns.size(); ++i) s += " " + columns[i] + " = " + std::to_string(i + 1) + ",";
        s += " },\n  __container = {\n";
        for (const Row& r : rows) {
            s += "    " + r.key + " = {";
            for (size_t i = 0; i < r.cells.size(); ++i)
                if (r.cells[i] != "nil") s += " [" + std::to_string(i + 1) + "] = " + r.cells[i] + ",";
            s += " },\n";
        }
        s += "  },\n}\n";
        Write("config/dataConfig/" + name + ".lua", s);
    }
    void WriteLanguage(const std::vector<std::pair<std::string, std::string>>& texts) {
        std::string s = "config.dataConfig.tpl_language = { __container = {\n";
        for (auto& [k, v] : texts) s += "  " + k + " = { \"" + v + "\", 0 },\n";
        s += "} }\n";
        Write("config/data/language/Chinese/tpl_language1.lua", s);
    }

    std::filesystem::path root_;
};

}  // namespace vaskor::test
