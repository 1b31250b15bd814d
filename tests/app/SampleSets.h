#pragma once
// Content sets for the headless client's end-to-end tests: the sample's
// sources built into bundles and a manifest at a given version.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/ClientHost.h"
#include "contentpack/ContentPack.h"
#include "core/CommTools.h"
#include "core/Config.h"
#include "contentpack/ProjectContent.h"
#include "support/LoopbackHttpServer.h"
#include "support/SourceDir.h"

namespace vaskor::test {

// Resets the client's process-wide managers as at the start of every test
// (AppProcessState.cpp): for a test that starts the client more than once.
void ForgetClientProcess();

inline std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void WriteAll(const std::filesystem::path& p, const std::string& bytes) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

// The update service on `server`: every version query is answered with
// `version` and one content server, `server` at `cdnPath`.
inline void AnswerVersion(LoopbackHttpServer& server, const std::string& version, const std::string& cdnPath = "/") {
    server.OnPost("/version", [&server, version, cdnPath](const std::string&) {
        nlohmann::json j = {{"op", 0}, {"err", 0}, {"version", version}, {"cdnlist", {server.Base() + cdnPath}}};
        return HttpReply{200, j.dump(), "application/json"};
    });
}

// The build configuration of a client of `sdkType` whose hot update and
// funnel events go to `server`.
inline void WriteClientConfig(const std::filesystem::path& streaming, const LoopbackHttpServer& server,
                              const std::string& sdkType = "win") {
    WriteAll(streaming / "Resources" / "config.json",
             R"({"SDKType":")" + sdkType + R"(","GroupId":"1","ChannelId":"1","HotUpdateURL":")" + server.Base() +
                 R"(/version","HotUpdate":true,"RecodePointURL":")" + server.Base() + R"(/point"})");
}

// Builds the sources of `assets` with the sample settings at `version`.
inline contentpack::BuildResult BuildSampleSet(const std::filesystem::path& assets, const std::string& version,
                                               const std::filesystem::path& bundles,
                                               const std::filesystem::path& manifest) {
    contentpack::ProjectSettings settings;
    std::string error;
    const std::filesystem::path sample = SourceDir() / "content" / "sample";
    EXPECT_TRUE(contentpack::ReadProjectSettings((sample / "contentpack.json").string(), settings, &error)) << error;
    settings.version = version;
    contentpack::BuildOptions o;
    o.sourceDir = assets.string();
    o.outputDir = bundles.string();
    o.namer = contentpack::ProjectNamer(settings);
    o.writeManifest = contentpack::VersionInfosWriter(settings, manifest.string());
    auto r = contentpack::Build(o);
    for (const auto& e : r.errors) ADD_FAILURE() << e;
    return r;
}

// Options of a quiet run over these folders. The build configuration and the
// version state are read once per process: an earlier run in this process
// must not lend its own, so both are forgotten here.
inline app::HostOptions FreshRun(const std::filesystem::path& persistent, const std::filesystem::path& streaming,
                                 int fps, int frameLimit) {
    core::Config::Destroy();
    core::CommTools::Reset();
    app::HostOptions o;
    o.persistent = persistent.string();
    o.streaming = streaming.string();
    o.fps = fps;
    o.echo = false;
    o.frameLimit = frameLimit;
    return o;
}

// An update from the sample set as 1.0.0 (A, in the streaming folder) to
// 1.0.1 (B, on a loopback update service and content server), whose sources
// differ in the main script's first line and in one text asset that only B
// has (so B's main bundle, the list of bundles, differs from A's too). The
// build configuration in the streaming folder points at the service.
struct SampleUpdate {
    static constexpr const char* kLineA = "[Sample] ZandorStart.lua started";
    static constexpr const char* kLineB = "[Sample B] running";

    std::filesystem::path streaming, serverRoot;
    contentpack::BuildResult a, b;
    std::string luaBundle;  // the bundle of the main script
    LoopbackHttpServer server;

    // Builds A and B under `dir` and serves B; false (with a failure) when a
    // build fails.
    bool Build(const std::filesystem::path& dir) {
        namespace fs = std::filesystem;
        const fs::path sample = SourceDir() / "content" / "sample";
        streaming = dir / "streaming";
        serverRoot = dir / "server" / "android" / "1.0.1";
        a = BuildSampleSet(sample / "assets", "1.0.0", streaming / "AssetBundles", streaming / "VersionInfos.vis");
        const fs::path srcB = dir / "srcB";
        fs::copy(sample / "assets", srcB, fs::copy_options::recursive);
        const fs::path mainScript = srcB / "Lua" / "ZandorStart.lua.bytes";
        std::string lua = ReadAll(mainScript);
        const std::string lineA = std::string("Logman.Log(\"") + kLineA + "\")";
        const auto at = lua.find(lineA);
        if (at == std::string::npos) {
            ADD_FAILURE() << "the sample's main script no longer logs " << kLineA;
            return false;
        }
        lua.replace(at, lineA.size(), std::string("Logman.Log(\"") + kLineB + "\")");
        WriteAll(mainScript, lua);
        WriteAll(srcB / "DynLoad" / "SampleB" / "notes.txt", "only in 1.0.1\n");
        b = BuildSampleSet(srcB, "1.0.1", serverRoot / "AssetBundles", serverRoot / "VersionInfos.vis");
        if (!a.ok || !b.ok) return false;
        for (const auto& bundle : b.bundles)
            for (const auto& asset : bundle.assetPaths)
                if (asset == "Lua/ZandorStart.lua.bytes") luaBundle = bundle.name;
        for (const auto& e : fs::recursive_directory_iterator(dir / "server"))
            if (e.is_regular_file())
                server.Put("/" + e.path().lexically_relative(dir / "server").generic_string(), ReadAll(e.path()));
        AnswerVersion(server, "1.0.1");
        WriteClientConfig(streaming, server);
        return !luaBundle.empty();
    }
};

}  // namespace vaskor::test
