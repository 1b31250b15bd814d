/*
 * Runs the shader warm-up step over a bundle made of two small shader files. One test checks that
 * both shaders are registered and that a later run does nothing, the other that a damaged download
 * is removed. ShaderHelper is shared by the process, so each test clears it before its step.
 */
#include <gtest/gtest.h>

#include "content/AssetContentFixture.h"
#include "content/ShaderHelper.h"
#include "core/PathHelper.h"
#include "launcher/WarmupShaders.h"

namespace {

using namespace vaskor;
using Op = launcher::LauncherOperation;

class WarmupShadersTest : public test::AssetContentTest {};

TEST_F(WarmupShadersTest, RegistersTheShaderBundleOncePerProcess) {
    Write("Shaders/Water.shader.m3d", R"({"kind": "shader", "name": "vaskor/Water"})");
    Write("Shaders/Blur.shader.m3d", R"({"kind": "shader", "name": "Hidden/vaskor/ImageEffect/Blur"})");
    Write("ui/a.txt", "x");
    contentpack::ProjectSettings settings;
    // Puts every file under Shaders/ into one bundle, leaving ui/a.txt outside it.
    settings.names.push_back({"Shaders/", "shader.motor3d.bytes"});
    ASSERT_TRUE(Build(settings));
    AddLoader();
    content::ShaderHelper::Clear();
    launcher::WarmupShaders step;
    EXPECT_EQ(step.Init(true), Op::NextStep);
    EXPECT_TRUE(console_->Contains("WarmupShaders"));
    EXPECT_NE(content::ShaderHelper::Find("vaskor/Water"), nullptr);
    EXPECT_NE(content::ShaderHelper::Find("Hidden/vaskor/ImageEffect/Blur"), nullptr);
    // Without this the first run's message would still be found.
    console_->Clear();
    EXPECT_EQ(step.Init(false), Op::NextStep);
    EXPECT_FALSE(console_->Contains("WarmupShaders")) << "a later run passes at once";
}

TEST_F(WarmupShadersTest, ADamagedDownloadOfTheShaderBundleIsDeleted) {
    namespace fs = std::filesystem;
    Write("Shaders/Water.shader.m3d", R"({"kind": "shader", "name": "vaskor/Water"})");
    Write("Shaders/Blur.shader.m3d", R"({"kind": "shader", "name": "Hidden/vaskor/ImageEffect/Blur"})");
    contentpack::ProjectSettings settings;
    settings.names.push_back({"Shaders/", "shader.motor3d.bytes"});
    ASSERT_TRUE(Build(settings));
    // A downloaded copy with one shader's bytes altered (same size).
    const fs::path download = fs::path(core::PathHelper::P_AssetBundlePath()) / "shader.motor3d.bytes";
    fs::create_directories(download.parent_path());
    std::string bytes = test::ReadFileBytes(bundles() / "shader.motor3d.bytes");
    // find gives the position of the "v", so the byte after it, "a" (0x61), becomes 0x60. The
    // length stays the same, so the size alone cannot reveal the damage.
    bytes[bytes.find("vaskor/Water") + 1] ^= 0x01;
    std::ofstream(download, std::ios::binary) << bytes;
    AddLoader();
    content::ShaderHelper::Clear();
    launcher::WarmupShaders step;
    EXPECT_EQ(step.Init(true), Op::NextStep);
    EXPECT_EQ(content::ShaderHelper::Find("vaskor/Water"), nullptr);
    // One bad shader does not stop the others in the bundle from being registered.
    EXPECT_NE(content::ShaderHelper::Find("Hidden/vaskor/ImageEffect/Blur"), nullptr);
    EXPECT_FALSE(fs::exists(download)) << "the next update fetches it again";
}

}  // namespace
