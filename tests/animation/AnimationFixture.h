#pragma once
// Units for the animation tests: a root with an AnimationPlayer and a child
// "Model" with a renderer, made inactive so that the fields are in place
// before the player wakes. RecordingRenderer writes down every call the
// player makes of it; it counts as instanced so that the clock runs without
// a camera.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "animation/AnimationPlayer.h"
#include "animation/AnimationUtil.h"
#include "animation/GPUSkinnedAnimationRenderer.h"
#include "core/Logman.h"
#include "engine/GameObject.h"
#include "engine/SystemInfo.h"
#include "support/EngineFixture.h"

namespace vaskor::test {

inline std::shared_ptr<animation::AnimationMetadataBase> Clip(const std::string& name, int frames, float step,
                                                              bool loop = true) {
    auto c = std::make_shared<animation::AnimationMetadataBase>();
    c->AnimationName = name;
    c->TotalFrame = frames;
    c->FrameStep = step;
    c->Loop = loop;
    return c;
}

class RecordingRenderer : public animation::AnimationRendererBase {
public:
    RecordingRenderer() { startCutomInstanced = true; }
    std::vector<animation::ClipRecord> clips;
    std::vector<std::string> calls;  // "play run", "play run blend", "frame 3", "pre 2"
    std::vector<float> weights;
    int released = 0;

    bool Init(const std::string& identity, int32_t instanceId) override {
        if (!AnimationRendererBase::Init(identity, instanceId)) SetAnimationManifest(identity, clips);
        return true;
    }
    animation::ClipRecord PlayAnimation(const std::string& name, bool startBlend) override {
        calls.push_back("play " + name + (startBlend ? " blend" : ""));
        return GetAnimationMetadataByName(name);
    }
    void PlayAnimationFrame(int f) override { calls.push_back("frame " + std::to_string(f)); }
    void PlayBlendAnimationFrame(int f) override { calls.push_back("pre " + std::to_string(f)); }
    void SetCurrentAnimtionWeight(float w) override { weights.push_back(w); }
    void Release() override { ++released; }

    // The frames shown ("frame N" calls) since the last Clear.
    std::vector<int> Frames() const {
        std::vector<int> out;
        for (auto& c : calls)
            if (c.rfind("frame ", 0) == 0) out.push_back(std::stoi(c.substr(6)));
        return out;
    }
    void ClearCalls() {
        calls.clear();
        weights.clear();
    }
};

// The animation area's process-wide state (and the logging switches its
// tests turn), put back as a fresh process has it, so that a test finds it
// the same on every run of its executable, `--gtest_repeat` runs included.
inline void ResetAnimationStatics() {
    animation::AnimationPlayer::ResetSharedState();
    animation::GPUSkinnedAnimationManager::DestroyInstance();
    animation::GPUSkinnedAnimationManager::ResetInstancingDecision();
    animation::AnimationUtil::DestroyInstance();
    engine::SystemInfo::Reset();
    core::Logman::Init();
}

class AnimationTest : public EngineTest {
protected:
    void SetUp() override {
        ResetAnimationStatics();
        EngineTest::SetUp();
    }
    void TearDown() override {
        EngineTest::TearDown();
        ResetAnimationStatics();
    }

    struct Unit {
        engine::GameObject* root = nullptr;
        animation::AnimationPlayer* player = nullptr;
        engine::GameObject* model = nullptr;
    };

    // An inactive unit: the caller adds the renderer to `model`, sets the
    // fields and calls Wake.
    static Unit MakeUnit(const std::string& name, const std::string& identity, std::vector<animation::Alias> aliases) {
        Unit u;
        u.root = engine::GameObject::Create(name);
        u.root->SetActive(false);
        u.player = u.root->AddComponent<animation::AnimationPlayer>();
        u.player->Identity = identity;
        u.player->AnimationAlias = std::move(aliases);
        u.model = engine::GameObject::Create("Model");
        u.model->transform()->SetParent(u.root->transform(), false);
        return u;
    }
    static void Wake(Unit& u) { u.root->SetActive(true); }

    // A woken unit over a recording renderer with the given clips; aliases
    // are the clip names themselves.
    static std::pair<Unit, RecordingRenderer*> RecordingUnit(const std::string& identity,
                                                              std::vector<animation::ClipRecord> clips) {
        std::vector<animation::Alias> aliases;
        for (auto& c : clips) aliases.push_back({c->AnimationName, c->AnimationName});
        Unit u = MakeUnit("Unit", identity, aliases);
        auto* r = u.model->AddComponent<RecordingRenderer>();
        r->clips = std::move(clips);
        u.player->AnimationRenderer = engine::Ref<animation::AnimationRendererBase>(r);
        Wake(u);
        r->ClearCalls();
        return {u, r};
    }
};

}  // namespace vaskor::test
