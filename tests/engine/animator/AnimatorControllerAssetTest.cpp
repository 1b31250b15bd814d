// Animator controllers as bundle assets (kind 15): the decoder, its refusal
// of malformed records, and the Animator's template data naming one.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/AssetBundle.h"
#include "engine/AssetDecoder.h"
#include "engine/GameObject.h"
#include "engine/animator/Animator.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;
using nlohmann::json;

// Tests the controller decoder in two ways: directly through Decode(), and through an Animator
// whose template data holds or names a controller.
class AnimatorControllerAsset : public vaskor::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterAnimatorComponents();
    }
    void TearDown() override {
        // Bundles are closed while the base fixture is still up, in the reverse order of SetUp.
        AssetBundle::UnloadAllAssetBundles(true);
        EngineTest::TearDown();
    }
    // Runs the decoder registered for the controller kind on a JSON record with an empty blob,
    // without any bundle. The decoder leaves its reason in the input's error field, which is
    // copied out whether or not it succeeded. The result is null when decoding fails or yields
    // another type; if no decoder is registered, *error stays untouched.
    std::shared_ptr<AnimatorController> Decode(const json& meta, std::string* error) {
        const AssetDecoder* d = FindAssetDecoder(kAnimatorControllerKind);
        EXPECT_NE(d, nullptr);
        if (!d) return nullptr;
        std::string blob;
        AssetDecodeInput in{"Assets/x.controller", meta, blob, {}, {}, {}};
        auto out = d->decode(in);
        *error = in.error;
        return std::dynamic_pointer_cast<AnimatorController>(out);
    }
};

TEST_F(AnimatorControllerAsset, DecodesClipsEventsAndParameters) {
    std::string err;
    // The events are listed late before early, so the order checked below must come from the
    // decoder. "idle" gives just a name to show the defaults, and "odd" has a length of -1, which
    // is raised to 0 rather than refused.
    auto c = Decode(json::parse(R"({"clips": [
        {"name": "attack", "length": 0.8, "loop": false,
         "events": [{"time": 0.6, "functionName": "Hit", "stringParameter": "late"},
                    {"time": 0.2, "functionName": "Hit", "stringParameter": "early"}]},
        {"name": "idle"}, {"name": "odd", "length": -1}],
        "parameters": [{"name": "Base_FB", "defaultFloat": 0.5}, {"name": "Base_LR"}]})"),
                    &err);
    ASSERT_NE(c, nullptr) << err;
    ASSERT_EQ(c->animationClips.size(), 3u);
    const AnimationClip* attack = c->FindClip("attack");
    ASSERT_NE(attack, nullptr);
    EXPECT_FLOAT_EQ(attack->length, 0.8f);
    EXPECT_FALSE(attack->loop);
    ASSERT_EQ(attack->events.size(), 2u);
    EXPECT_EQ(attack->events[0].stringParameter, "early") << "events in time order";
    EXPECT_EQ(c->FindClip("idle")->length, 1.0f) << "defaults: length 1, looping";
    EXPECT_TRUE(c->FindClip("idle")->loop);
    EXPECT_EQ(c->FindClip("odd")->length, 0) << "a negative length reads as 0";
    ASSERT_EQ(c->parameters.size(), 2u);
    EXPECT_FLOAT_EQ(c->parameters[0].defaultFloat, 0.5f);

    EXPECT_NE(Decode(json::object(), &err), nullptr) << "an empty controller is valid: " << err;
}

TEST_F(AnimatorControllerAsset, MalformedRecordsFailTheDecodeWithTheirReason) {
    // Builds an object whose single key holds n copies of one item, for lists that are one record
    // longer than their cap.
    auto many = [](const char* key, size_t n, const json& item) {
        json j = json::object();
        j[key] = json::array();
        for (size_t i = 0; i < n; ++i) j[key].push_back(item);
        return j;
    };
    // The event cap applies to each clip, so the overlong event list sits inside a single clip of
    // an otherwise ordinary controller.
    json manyEvents = {{"clips", json::array({many("events", animator_records::kMaxEventsPerClip + 1, json::object())})}};
    struct Case {
        json meta;
        const char* reason;
    };
    // Each row breaks one rule. The length 1e300 is a valid double but exceeds the largest float,
    // about 3.4e38, so it is refused as not finite. The name in the text-length row is one byte
    // over its cap.
    const Case cases[] = {
        {json::parse(R"({"clips": {"run": {}}})"), "\"clips\" is not a list"},
        {json::parse(R"({"clips": [7]})"), "clip 0: a clip is not an object"},
        {json::parse(R"({"clips": [{}, {"name": 3}]})"), "clip 1: \"name\" is not a text"},
        {json::parse(R"({"clips": [{"length": "long"}]})"), "\"length\" is not a number"},
        {json::parse(R"({"clips": [{"loop": 1}]})"), "\"loop\" is not true or false"},
        {json::parse(R"({"clips": [{"events": {}}]})"), "\"events\" is not a list"},
        {json::parse(R"({"clips": [{"events": [null]}]})"), "an event is not an object"},
        {json::parse(R"({"clips": [{"events": [{"time": "soon"}]}]})"), "\"time\" is not a number"},
        {json::parse(R"({"clips": [{"events": [{"functionName": ["Hit"]}]}]})"), "\"functionName\" is not a text"},
        {json::parse(R"({"clips": [{"events": [{"stringParameter": 1}]}]})"), "\"stringParameter\" is not a text"},
        {json{{"clips", json::array({json{{"name", std::string(animator_records::kMaxTextLength + 1, 'a')}}})}},
         "\"name\" is longer than 4096 bytes"},
        {json{{"clips", json::array({json{{"length", 1e300}}})}}, "\"length\" is not a finite number"},
        {many("clips", animator_records::kMaxClips + 1, json::object()), "more than 4096 clips"},
        {manyEvents, "more than 4096 events"},
        {many("parameters", animator_records::kMaxParameters + 1, json::object()), "more than 1024 parameters"},
        {json::parse(R"({"parameters": ["Base_FB"]})"), "parameter 0: a parameter is not an object"},
        {json::parse(R"({"parameters": [{"name": "Base_FB", "defaultFloat": true}]})"), "\"defaultFloat\" is not a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        std::string err;
        // One bad record fails the whole decode, even beside good ones: in the "clip 1" row, clip
        // 0 is valid. Inline template data is more lenient and leaves out the bad record.
        EXPECT_EQ(Decode(c.meta, &err), nullptr);
        // The reason is searched for within the message, so a row may omit the text around it,
        // such as the index of the clip.
        EXPECT_NE(err.find(c.reason), std::string::npos) << err;
    }
}

// Inline records have the same caps as the decoder but fail more softly. An overlong clip list is
// dropped as a whole and a malformed parameter is skipped, yet the Animator still gets a
// controller, here one without clips.
TEST_F(AnimatorControllerAsset, InlineRecordsShareTheCapsAndTellTheReason) {
    json inline_ = {{"controller", {{"clips", json::array()}, {"parameters", json::array({json{{"name", 1}}})}}}};
    // The <= adds kMaxClips + 1 records, 4097 in all, which is one more than the list may hold.
    for (size_t i = 0; i <= animator_records::kMaxClips; ++i) inline_["controller"]["clips"].push_back(json::object());
    auto* a = GameObject::Create("Big")->AddComponent<Animator>();
    a->ApplyTemplateData(inline_);
    ASSERT_NE(a->runtimeAnimatorController(), nullptr);
    EXPECT_TRUE(a->runtimeAnimatorController()->animationClips.empty());
    EXPECT_TRUE(console_->Contains("Animator on Big: more than 4096 clips, none taken"));
    EXPECT_TRUE(console_->Contains("a parameter record is malformed and left out (\"name\" is not a text)"));
}

TEST_F(AnimatorControllerAsset, TemplateDataNamesAControllerOfALoadedBundle) {
    AssetBundleWriter w("units.motor3d.bytes");
    w.Add("Assets/Units/Knight.controller", kAnimatorControllerKind,
          R"({"clips": [{"name": "run", "length": 2}], "parameters": [{"name": "Base_FB", "defaultFloat": 0.25}]})");
    // Build() accepts this record although "loop" is a text. The writer does not check controller
    // data, so the fault shows when the asset is loaded.
    w.Add("Assets/Units/Broken.controller", kAnimatorControllerKind, R"({"clips": [{"loop": "yes"}]})");
    std::string err;
    const std::string bytes = w.Build(&err);
    ASSERT_TRUE(err.empty()) << err;
    const std::string path = dir_.str() + "/units.motor3d.bytes";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before LoadFromFile() reads it.
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_NE(AssetBundle::LoadFromFile(path), nullptr);

    auto* a = GameObject::Create("Knight")->AddComponent<Animator>();
    a->ApplyTemplateData(json::parse(R"({"controller": {"$asset": "Assets/Units/Knight.controller"}})"));
    ASSERT_NE(a->runtimeAnimatorController(), nullptr);
    EXPECT_EQ(a->runtimeAnimatorController()->assetPath(), "Assets/Units/Knight.controller");
    // No value was set on this Animator, so 0.25 is the default declared in the bundle's
    // controller record.
    EXPECT_FLOAT_EQ(a->GetFloat("Base_FB"), 0.25f);
    auto* b = GameObject::Create("Other")->AddComponent<Animator>();
    b->ApplyTemplateData(json::parse(R"({"controller": {"$asset": "Assets/Units/Knight.controller"}})"));
    // The same pointer is expected, not an equal copy: a change made to the controller through one
    // Animator is seen by the other.
    EXPECT_EQ(b->runtimeAnimatorController(), a->runtimeAnimatorController()) << "one asset, shared";

    // A malformed entry or a path no bundle holds: logged, no controller.
    for (const char* missing : {"Assets/Units/Broken.controller", "Assets/Units/Nowhere.controller"}) {
        SCOPED_TRACE(missing);
        console_->Clear();
        // Broken.controller is in the bundle but fails to decode, while Nowhere.controller has no
        // entry. Both end alike for the Animator, with a null controller and a message that names
        // the path.
        auto* c = GameObject::Create("Lost")->AddComponent<Animator>();
        c->ApplyTemplateData(json{{"controller", {{"$asset", missing}}}});
        EXPECT_EQ(c->runtimeAnimatorController(), nullptr);
        EXPECT_TRUE(console_->Contains(std::string("Animator on Lost: controller ") + missing + " is not loaded"));
    }
}

}  // namespace
