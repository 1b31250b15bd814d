// The video player on the frame clock: preparation in the next frame, play,
// pause, the loop point, dropped frames, decode errors and built-in clips.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/VideoPlayer.h"
#include "support/EngineFixture.h"

namespace {

using engine::VideoClip;
using engine::VideoPlayer;

class VideoPlayerTest : public vaskor::test::EngineTest {
protected:
    // Names contain a folder, as in "Video/Intro", so the parent directories are made first. The
    // temporary stream closes with the statement, which lets the clip be loaded right after the
    // call.
    void Resource(const std::string& name, const std::string& text) {
        const std::filesystem::path p = std::filesystem::path(engine::Application::dataPath()) / "Resources" / (name + ".json");
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    // The callbacks are added before the clip is set, so nothing it triggers is missed. They write
    // into the fixture's one events list, in order of arrival and without saying which player it
    // was.
    VideoPlayer* Player(VideoClip* clip) {
        auto* go = engine::GameObject::Create("Video");
        auto* p = go->AddComponent<VideoPlayer>();
        p->AddPrepareCompleted([this](VideoPlayer&) { events.push_back("prepared"); });
        p->AddLoopPointReached([this](VideoPlayer&) { events.push_back("end"); });
        p->AddFrameDropped([this](VideoPlayer&) { events.push_back("dropped"); });
        p->AddErrorReceived([this](VideoPlayer&, const std::string& m) { events.push_back("error " + m); });
        p->set_clip(clip);
        return p;
    }
    std::vector<std::string> events;
};

TEST_F(VideoPlayerTest, BuiltInClipPreparesNextFramePlaysToItsEndAndStops) {
    Resource("Video/Intro", R"({"$class":"Engine.VideoClip","length":0.5,"frameRate":10,"width":64,"height":32,"audioTracks":1})");
    VideoClip* clip = VideoClip::LoadBuiltIn("Video/Intro");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "Intro");
    EXPECT_EQ(VideoClip::LoadBuiltIn("Video/Missing"), nullptr);

    VideoPlayer* p = Player(clip);
    auto* audio = p->gameObject()->AddComponent<engine::AudioSource>();
    p->SetTargetAudioSource(0, audio);
    EXPECT_EQ(p->GetTargetAudioSource(0), audio);
    p->Play();
    EXPECT_FALSE(p->isPlaying()) << "not prepared yet";
    // This frame completes the preparation and starts the playback asked for earlier, but adds no
    // time: the two frames after it bring the clock to 0.2, not 0.3.
    Frame(0.1);
    EXPECT_TRUE(p->isPrepared());
    EXPECT_TRUE(p->isPlaying());
    ASSERT_NE(p->texture(), nullptr);
    EXPECT_EQ(p->texture()->width, 64);
    Frames(2, 0.1);
    EXPECT_NEAR(p->time(), 0.2, 1e-6);
    p->Pause();
    Frames(3, 0.1);
    EXPECT_NEAR(p->time(), 0.2, 1e-6) << "paused";
    p->Play();
    // Goes on from 0.2, as the paused frames added nothing, and three steps of 0.1 reach the
    // length of 0.5.
    Frames(3, 0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"prepared", "end"}));
    EXPECT_FALSE(p->isPlaying());
}

TEST_F(VideoPlayerTest, LoopingLongFramesAndUndecodableClips) {
    Resource("Video/Loop", R"({"$class":"Engine.VideoClip","length":1,"frameRate":10})");
    VideoPlayer* p = Player(VideoClip::LoadBuiltIn("Video/Loop"));
    p->isLooping = true;
    p->Play();
    Frame(0.01);  // prepares
    Frame(0.3);   // three video frames in one: dropped
    Frame(0.1);
    // At 10 video frames a second, a step of 0.3 covers three of them. The clock has gone 0.3, 0.4
    // and now 0.7; the last step brings it to 1.0.
    Frame(0.3);
    Frame(0.3);   // reaches the length
    EXPECT_TRUE(p->isPlaying()) << "a looping player goes on";
    // Reaching the length starts the clip over from 0 and still reports the end.
    EXPECT_NEAR(p->time(), 0.0, 1e-6);
    EXPECT_EQ(events, (std::vector<std::string>{"prepared", "dropped", "dropped", "dropped", "end"}));
    // The count goes up once per overlong step, not once per skipped video frame; the step of 0.1
    // adds nothing.
    EXPECT_EQ(p->droppedFrames(), 3);

    // The looping player wrote into the same list, so it is emptied before the next player is
    // checked.
    events.clear();
    Resource("Video/Bad", R"({"$class":"Engine.VideoClip","length":1,"error":"codec not supported"})");
    VideoPlayer* bad = Player(VideoClip::LoadBuiltIn("Video/Bad"));
    bad->Play();
    // Two frames show that the error is reported once and not repeated, and that neither
    // "prepared" nor "end" comes with it.
    Frames(2, 0.01);
    EXPECT_FALSE(bad->isPlaying());
    EXPECT_EQ(events, (std::vector<std::string>{"error codec not supported"}));
    EXPECT_EQ(VideoClip::LoadBuiltIn("../etc/passwd"), nullptr);
}

}  // namespace
