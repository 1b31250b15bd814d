// The audio side of the engine stand-in: clips made in code, the
// microphone as injected data, audio sources on the frame clock, and native
// libraries loaded by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Microphone.h"
#include "engine/NativeLibrary.h"
#include "support/EngineFixture.h"

namespace {

using namespace vaskor;

class AudioDeviceTest : public test::EngineTest {
protected:
    void TearDown() override {
        engine::Microphone::SetInput({});
        EngineTest::TearDown();
    }
};

TEST_F(AudioDeviceTest, ClipSamplesStayWithinTheClip) {
    EXPECT_FALSE(engine::AudioClip::Create("c", -1, 1, 8000));
    EXPECT_FALSE(engine::AudioClip::Create("c", 4, 0, 8000));
    EXPECT_FALSE(engine::AudioClip::Create("c", 4, 1, 0));
    auto clip = engine::AudioClip::Create("c", 3, 2, 8000);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "c");
    EXPECT_FLOAT_EQ(clip->length(), 3.0f / 8000);
    const std::vector<float> frame = {0.25f, -0.25f};
    EXPECT_TRUE(clip->SetData(frame, 2));
    EXPECT_FALSE(clip->SetData(frame, 3)) << "past the last frame";
    EXPECT_FALSE(clip->SetData(frame, -1));
    std::vector<float> all(6, 9.0f);
    EXPECT_TRUE(clip->GetData(all, 0));
    EXPECT_EQ(all, (std::vector<float>{0, 0, 0, 0, 0.25f, -0.25f}));
    std::vector<float> tooMany(7, 9.0f);
    EXPECT_FALSE(clip->GetData(tooMany, 0));
    EXPECT_EQ(tooMany[0], 9.0f) << "untouched";
    EXPECT_EQ(clip->Clone()->ClassName(), "Engine.AudioClip");
    EXPECT_EQ(std::static_pointer_cast<engine::AudioClip>(clip->Clone())->sampleData()[5], -0.25f);
}

TEST_F(AudioDeviceTest, TheMicrophoneRecordsWhatItHearsAsTimePasses) {
    EXPECT_TRUE(engine::Microphone::devices().empty());
    EXPECT_FALSE(engine::Microphone::Start("", false, 1, 100)) << "no device";

    std::vector<float> signal(150);
    for (size_t i = 0; i < signal.size(); ++i) signal[i] = static_cast<float>(i) / 1000;
    engine::Microphone::SetInput({{"mic"}, signal});
    EXPECT_FALSE(engine::Microphone::Start("other", false, 1, 100));
    EXPECT_FALSE(engine::Microphone::Start("", false, 0, 100));
    auto clip = engine::Microphone::Start("", false, 2, 100);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples, 200);
    EXPECT_EQ(engine::Microphone::GetPosition(""), 0);
    Frame(0.25);
    Frame(0.25);
    EXPECT_EQ(engine::Microphone::GetPosition("mic"), 50);
    EXPECT_FLOAT_EQ(clip->sampleData()[49], 0.049f);
    EXPECT_EQ(clip->sampleData()[50], 0.0f) << "not heard yet";
    for (int i = 0; i < 12; ++i) Frame(0.25);
    EXPECT_EQ(engine::Microphone::GetPosition(""), 200) << "without looping it stops at the clip's end";
    EXPECT_FLOAT_EQ(clip->sampleData()[149], 0.149f);
    EXPECT_EQ(clip->sampleData()[150], 0.0f) << "silence after the signal";
    engine::Microphone::End("");
    EXPECT_FALSE(engine::Microphone::IsRecording(""));
    EXPECT_EQ(engine::Microphone::GetPosition(""), 0);

    engine::Microphone::SetInput({{"mic"}, signal, /*reportsPosition=*/false});
    engine::Microphone::Start("", false, 2, 100);
    Frame(0.25);
    EXPECT_EQ(engine::Microphone::GetPosition(""), 0);
}

TEST_F(AudioDeviceTest, ASourcePlaysAClipForItsLength) {
    auto* source = engine::GameObject::Create("speaker")->AddComponent<engine::AudioSource>();
    source->Play();
    EXPECT_FALSE(source->isPlaying()) << "no clip";
    source->clip = engine::AudioClip::Create("c", 50, 1, 100);  // half a second
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    Frame(0.25);
    EXPECT_TRUE(source->isPlaying());
    Frame(0.25);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->playCount(), 2);
}

TEST_F(AudioDeviceTest, NativeLibrariesAndTheirFunctionsAreBoundOnce) {
    // Loaded libraries and bound functions stay for the process, so the
    // missing names are new on every run of this test.
    static int run = 0;
    const std::string suffix = std::to_string(++run);
    const std::string noFunction = "no_such_function_" + suffix, noLibrary = "no-such-library-" + suffix;
    engine::NativeLibrary* lib = engine::NativeLibrary::Load("NSpeex");
    ASSERT_TRUE(lib);
    EXPECT_EQ(engine::NativeLibrary::Load("NSpeex"), lib);
    void* init = lib->Symbol("encoder_init");
    ASSERT_TRUE(init);
    EXPECT_EQ(lib->Symbol("encoder_init"), init);
    EXPECT_FALSE(lib->Symbol(noFunction));
    EXPECT_FALSE(lib->Symbol(noFunction));
    EXPECT_EQ(console_->Count("NativeLibrary NSpeex: no function " + noFunction), 1u) << "a missing function is looked up once";

    EXPECT_FALSE(engine::NativeLibrary::Load(noLibrary));
    EXPECT_FALSE((engine::NativeLibrary::Function<void()>(noLibrary, "f")));
    EXPECT_EQ(console_->Count("cannot load lib" + noLibrary + ".so"), 1u) << "a missing library is tried once";
}

}  // namespace
