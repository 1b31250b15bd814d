#pragma once
// Engine test with a 1920 x 1080 screen, the client's shader registry and
// helpers for the depth and glow passes: registered shaders, cameras, and a
// probe that records each render of its camera.

#include <memory>
#include <string>
#include <vector>

#include "content/ShaderHelper.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/LayerMask.h"
#include "engine/render/RenderTexture.h"
#include "support/EngineFixture.h"

namespace vaskor::test {

// Records, for every render of the camera on its object, what the render
// drew with (read inside the render, so nested renders show too).
class RenderProbe : public engine::Behaviour, public engine::ICameraRenderCallbacks {
    ENGINE_CLASS("Test.RenderProbe")
public:
    struct Seen {
        bool oneOff = false;
        int cullingMask = 0;
        engine::RenderTexture* target = nullptr;
        engine::Object* shader = nullptr;
        std::string tag;
    };
    std::vector<Seen> seen;
    void OnPostRender(engine::Camera& cam) override {
        const engine::CameraRenderRecord* r = cam.renderInProgress();
        seen.push_back({r->oneOff, r->cullingMask, r->target.get(), r->replacementShader.get(), r->replacementTag});
    }
    int OneOffs() const {
        int n = 0;
        for (const Seen& s : seen) n += s.oneOff;
        return n;
    }
};

class RenderPassTest : public EngineTest {
protected:
    void SetUp() override {
        engine::Screen::SetResolution(1920, 1080);
        EngineTest::SetUp();
        content::ShaderHelper::Init(16);
    }
    void TearDown() override {
        content::ShaderHelper::Clear();
        EngineTest::TearDown();
        engine::Screen::Reset();
        engine::LayerMask::ResetLayerNames();
        engine::RenderTexture::SetFormatSupported(engine::RenderTextureFormat::Depth, true);
    }
    static engine::Shader* AddShader(const std::string& name) {
        auto shader = std::make_shared<engine::Shader>();
        shader->set_name(name);
        engine::KeepAsset(shader);
        content::ShaderHelper::AddShader(shader.get());
        return shader.get();
    }
    static engine::Camera* MakeCamera(const std::string& name, engine::Vector3 pos = {0, 10, 0}) {
        auto* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(pos);
        return go->AddComponent<engine::Camera>();
    }
    static int Balance() { return engine::RenderTexture::TemporaryBalance(); }
    // The immediate copies (the layer's step, hooks, callbacks) of the camera's last render.
    static std::vector<engine::CameraRenderRecord::Op> Copies(const engine::Camera& cam) {
        std::vector<engine::CameraRenderRecord::Op> out;
        for (const auto& op : cam.lastRender().ops)
            if (op.buffer == "Graphics") out.push_back(op);
        return out;
    }
};

}  // namespace vaskor::test
