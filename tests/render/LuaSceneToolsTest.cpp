/*
 * Checks that the scene tools can be reached and driven from Lua. The first test looks at how the
 * classes are registered; the others define small script functions, invoke them with components
 * created in C++, and then compare the returned strings and the console with the state of those
 * components.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "render/AvatarFlash.h"
#include "render/Catwalk.h"
#include "render/LensTransferControl.h"
#include "render/MeshCombine.h"
#include "render/SceneTools.h"
#include "script/ScriptFixture.h"

namespace {

using namespace vaskor;
using engine::GameObject;

class LuaSceneToolsTest : public test::ScriptTest {
protected:
    void SetUp() override {
        script::LuaBinder::AddRegistrar(&render::RegisterSceneToolsArea);
        ScriptTest::SetUp();
    }
};

TEST_F(LuaSceneToolsTest, RowsTakeTheirKinds) {
    for (const char* eager : {"Catwalk", "MeshCombine"})
        EXPECT_NE(Eval(eager), "nil") << eager << " is registered at once";
    // Lazy classes are looked up as registry rows and not evaluated as globals; scripts reach this
    // kind of name through require, as the lines below do.
    for (const char* lazy : {"Vaskor.LensTransferControl", "Vaskor.Fluid.CameraRednerControl", "Vaskor.AvatarFlash"}) {
        const auto* c = engine::lua::Registry::Instance().Find(lazy);
        ASSERT_NE(c, nullptr) << lazy;
        EXPECT_EQ(c->kind, engine::lua::RowKind::Lazy) << lazy;
    }
    Do("local P = require('Vaskor.FogPass') passes = P.System .. ',' .. P.Pass_A .. ',' .. P.Pass_B "
       "local d = require('Vaskor.FogData').New() fog = d.fogpass .. ',' .. tostring(d.fogColor.r)");
    // Besides the enum values, this pins the defaults of a new FogData: pass 0 and a red part of
    // 1.
    EXPECT_EQ(Global("passes"), "0,1,2");
    EXPECT_EQ(Global("fog"), "0,1");
}

TEST_F(LuaSceneToolsTest, ScriptsCombineMasksAndGetNilOnAFailedPrecondition) {
    auto* combine = GameObject::Create("Masks")->AddComponent<render::MeshCombine>();
    auto* mask = GameObject::Create("Mask");
    auto* mesh = static_cast<engine::Mesh*>(engine::KeepAsset(std::make_shared<engine::Mesh>()));
    mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    mesh->triangles = {0, 1, 2};
    mask->AddComponent<engine::MeshFilter>()->set_sharedMesh(mesh);
    auto* mat = static_cast<engine::Material*>(engine::KeepAsset(std::make_shared<engine::Material>("Mask")));
    // fail runs on the untouched component, and make then supplies the offset, camera, material
    // and mask before combining, since a missing one gives nil. The string it returns carries the
    // results back in a single call.
    Do("function fail(mc) return tostring(mc:GenerateCompositeMask()) end "
       "function make(mc, mask, cam, mat) mc.offset_H = 2 mc._cam = cam mc._mat = mat mc:AddMeshFilter(mask) "
       "  local t = mc:GenerateCompositeMask() mc:SetMaskVisible(false) "
       "  return tostring(t ~= nil) .. ',' .. mc._meshFilters.Count end");
    EXPECT_EQ(Fn("fail").Invoke<std::string>(combine), "nil");
    EXPECT_TRUE(console_->Contains("位移量不得为0"));
    // The camera field takes a transform, so the mask's own transform is enough to meet that
    // condition.
    EXPECT_EQ(Fn("make").Invoke<std::string>(combine, mask, mask->transform(), mat), "true,1");
    ASSERT_NE(combine->target(), nullptr);
    EXPECT_EQ(combine->target()->gameObject()->name(), "CombineMask");
    // Hiding keeps the combined object and only deactivates it, so the target is still there after
    // the script has hidden it.
    EXPECT_FALSE(combine->target()->gameObject()->activeSelf());
}

TEST_F(LuaSceneToolsTest, ScriptsDriveTheStageTheFlashAndTheTransition) {
    auto* stageGo = GameObject::Create("Stage");
    auto* stage = stageGo->AddComponent<render::Catwalk>();
    auto* cam = GameObject::Create("Cam")->AddComponent<engine::Camera>();
    auto* flash = GameObject::Create("Avatar")->AddComponent<render::AvatarFlash>();
    auto* lens = GameObject::Create("Lens")->AddComponent<render::LensTransferControl>();
    // AttachModel(nil) and the nil scene object must end in log messages and not in script errors,
    // because an error would abort the function before it returns.
    Do("function stage(s, cam) s.Camera = cam s.Independent = true "
       "  local rt = s:InitRenderTarget(0, -5, 24, 1) s:AttachModel(nil) "
       "  return tostring(rt == s.mRenderTexture) .. ',' .. Catwalk.ModelLayerName end "
       "function flash(f) f._rate = 0 local a = f._rate f._rate = 3 return string.format('%.2f,%g', a, f._rate) end "
       "function lens(l) l:PlayAnim() l:SetMaterialFogPass(nil, require('Vaskor.FogPass').Pass_B) "
       "  l:StopAnim() return l._assetList.Count end");
    EXPECT_EQ(Fn("stage").Invoke<std::string>(stage, cam), "true,ShowModel");
    ASSERT_NE(stage->renderTexture(), nullptr);
    EXPECT_EQ(stage->renderTexture()->width(), 1024);
    EXPECT_TRUE(stage->Independent);
    EXPECT_EQ(cam->targetTexture(), stage->renderTexture());
    EXPECT_TRUE(console_->Contains("Model is null!"));
    // A rate of 0 is not kept: it reads back as about 1.92, whereas 3 comes back unchanged.
    EXPECT_EQ(Fn("flash").Invoke<std::string>(flash), "1.92,3");
    // None of the lens references is set, so starting and stopping must pass quietly and leave the
    // asset list empty.
    EXPECT_EQ(Fn("lens").Invoke<int>(lens), 0);
    EXPECT_TRUE(console_->Contains("待配置对象为空"));
}

}  // namespace
