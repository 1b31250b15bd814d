// The legacy animation component: ordered states, the default clip and
// play by name.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/animator/Animation.h"
#include "support/EngineFixture.h"

namespace vaskor::test {
namespace {

class LegacyAnimationTest : public EngineTest {};

TEST_F(LegacyAnimationTest, StatesKeepTheirOrderAndPlayTheDefaultClipUntilItsEnd) {
    auto* go = engine::GameObject::Create("Door");
    auto* a = go->AddComponent<engine::Animation>();
    // The default clip is named and is not the first in the list, so clip() must find it by name.
    // The record whose name is a number is dropped without shifting the order of the others.
    a->ApplyTemplateData(nlohmann::json::parse(
        R"({"clips": [{"name": "open", "length": 0.5, "loop": false}, {"name": "idle"}, {"name": 5}],
            "clip": "idle", "playAutomatically": false})"));
    ASSERT_EQ(a->GetClipCount(), 2) << "the malformed record is left out";
    EXPECT_EQ(a->states()[0].name, "open");
    EXPECT_EQ(a->states()[1].name, "idle");
    ASSERT_NE(a->clip(), nullptr);
    EXPECT_EQ(a->clip()->name, "idle");
    EXPECT_TRUE(console_->Contains("clip left out"));

    // A component set to play automatically would have a full frame to start in.
    Frame();
    EXPECT_FALSE(a->isPlaying()) << "not played automatically";
    a->set_clip(a->GetClip("open"));
    ASSERT_TRUE(a->Play());
    EXPECT_EQ(a->playingName(), "open");
    // Ten frames of 0.1 s make 1 s, twice the length of "open".
    Frames(10, 0.1);
    EXPECT_FALSE(a->isPlaying()) << "a clip that does not loop stops at its end";

    // An unknown name returns false and is logged, with no fallback to the default clip.
    EXPECT_FALSE(a->Play("jump"));
    EXPECT_TRUE(console_->Contains("jump"));
    ASSERT_TRUE(a->Play("idle"));
    a->Stop();
    EXPECT_FALSE(a->isPlaying());
    a->set_clip(nullptr);
    // Play() without a name needs the default clip and returns false once that is null.
    EXPECT_FALSE(a->Play());
}

}  // namespace
}  // namespace vaskor::test
