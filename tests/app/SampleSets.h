#pragma once
// Content sets for the headless client's end-to-end tests: the sample's
// sources built into bundles and a manifest at a given version.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/ClientHost.h"
#include "contentpack/ContentPack.h"
#include "core/CommTools.h"
#include "core/Config.h"
#include "contentpack/ProjectContent.h"
#include "support/SourceDir.h"

namespace vaskor::test {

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

}  // namespace vaskor::test
