#pragma once
// Script bundles for the script-host and root tests: Lua sources written by
// the test under "src/", built with the content-pack tool into "out/" with
// the client's bundle-naming rule, and a bundle source that opens them.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "contentpack/ContentPack.h"
#include "core/PathHelper.h"
#include "engine/AssetBundle.h"
#include "engine/lua/Lua.h"
#include "app/ClientModules.h"
#include "host/EngineScriptBundleSource.h"
#include "host/LuaMain.h"
#include "support/EngineFixture.h"

namespace vaskor::test {

class ScriptContentTest : public EngineTest {
protected:
    std::filesystem::path src() const { return dir_.path() / "src"; }
    std::filesystem::path out() const { return dir_.path() / "out"; }

    // `rel` under the source folder, e.g. "Lua/a/b.lua.bytes".
    void Write(const std::string& rel, const std::string& bytes) const {
        auto p = src() / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }
    // The main script, as the asset "Lua/ZandorStart.lua.bytes".
    void WriteMain(const std::string& code, const std::string& folder = "Lua") const {
        Write(folder + "/ZandorStart.lua.bytes", code);
    }
    void Build() const {
        contentpack::BuildOptions o;
        o.sourceDir = src().string();
        o.outputDir = out().string();
        o.namer = [](std::string_view path) { return core::PathHelper::GetBundleNameByAssetPath(path, true); };
        auto r = contentpack::Build(o);
        std::string all;
        for (auto& e : r.errors) all += e + "\n";
        ASSERT_TRUE(r.ok) << all;
    }
    // Builds the bundles and a source over them.
    std::shared_ptr<host::EngineScriptBundleSource> Source() {
        Build();
        auto dir = out();
        source_ = std::make_shared<host::EngineScriptBundleSource>([dir](const std::string& name) {
            auto p = dir / name;
            return std::filesystem::is_regular_file(p) ? p.string() : std::string();
        });
        return source_;
    }
    host::LuaMainOptions Options(int pointerSize = 8, bool dev = false) {
        host::LuaMainOptions o;
        o.bundles = source_ ? source_ : Source();
        o.pointerSize = pointerSize;
        o.developmentBuild = dev;
        o.registrars = app::ClientRegistrars();
        return o;
    }
    // A host that ran its main script and cached its hooks.
    std::unique_ptr<host::LuaMain> Started(int pointerSize = 8, bool dev = false) {
        auto m = std::make_unique<host::LuaMain>(Options(pointerSize, dev));
        m->Bind(nullptr);
        m->RunMainScript();
        m->CacheHooks();
        return m;
    }
    // tostring(expr) evaluated in the host's state.
    static std::string Eval(host::LuaMain& m, const std::string& expr) {
        m.state()->DoString("__r = tostring(" + expr + ")");
        lua_State* L = m.state()->L();
        lua_getglobal(L, "__r");
        std::string s = lua_tostring(L, -1);
        lua_pop(L, 1);
        return s;
    }
    void TearDown() override {
        engine::AssetBundle::UnloadAllAssetBundles(true);
        EngineTest::TearDown();
    }

    std::shared_ptr<host::EngineScriptBundleSource> source_;
};

}  // namespace vaskor::test
