#pragma once
// Video playback as data: clips with a length and a frame rate, and a player
// that prepares, plays, pauses and stops on the frame clock, raises its
// events in the frame they happen, and exposes the current frame as a
// texture (the headless engine draws no picture into it: the texture has the
// clip's size and its frame counter moves).
//
// A clip resource (built-in resources, engine::TextResources) is a JSON text:
//   {"$class": "Engine.VideoClip", "length": 12.5, "frameRate": 30,
//    "width": 1280, "height": 720, "audioTracks": 1, "error": ""}
// A non-empty "error" stands for a clip the platform cannot decode: preparing
// it raises errorReceived with that text instead of prepareCompleted.
//
// Player timeline, one frame at a time (scaled frame time):
//   Prepare()/Play() of an unprepared clip -> the next frame: prepared,
//   prepareCompleted raised (a Play asked for before goes on playing).
//   While playing: time advances by the frame's delta; a frame longer than
//   two video frames counts one dropped frame (frameDropped raised). Reaching
//   the clip's length raises loopPointReached; a looping player starts again
//   at 0, another one stops at the end.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Assets.h"
#include "engine/Component.h"

namespace engine {

class AudioSource;

class VideoClip final : public Asset {
    ENGINE_CLASS("Engine.Video.VideoClip")
public:
    double length = 0;       // seconds
    double frameRate = 30;
    int width = 0, height = 0;
    int audioTrackCount = 0;
    std::string decodeError;  // non-empty: preparing fails with it
    std::shared_ptr<Asset> Clone() const override;

    // The built-in clip of that resource name as a live asset, nullptr when
    // the build has none or the resource is not a video clip.
    static VideoClip* LoadBuiltIn(std::string_view name);
};

class VideoPlayer final : public Behaviour {
    ENGINE_CLASS("Engine.Video.VideoPlayer")
public:
    using Event = std::function<void(VideoPlayer&)>;
    using ErrorEvent = std::function<void(VideoPlayer&, const std::string&)>;

    bool playOnAwake = true;
    bool isLooping = false;
    enum class AudioOutputMode { None = 0, AudioSource = 1, Direct = 2 };
    AudioOutputMode audioOutputMode = AudioOutputMode::Direct;

    VideoClip* clip() const { return clip_.get(); }
    // A new clip stops the player and drops its preparation.
    void set_clip(VideoClip* c);

    void Prepare();
    void Play();
    void Pause();
    void Stop();
    bool isPrepared() const { return prepared_; }
    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }
    double time() const { return time_; }
    long frame() const;
    // The frame texture: made at preparation with the clip's size; nullptr
    // before.
    Texture2D* texture() const { return texture_.get(); }

    // Audio track -> source, read back by whoever mixes sound.
    void SetTargetAudioSource(int track, AudioSource* source);
    AudioSource* GetTargetAudioSource(int track) const;

    // Event subscriptions: each returns a handle for Remove.
    int AddPrepareCompleted(Event e) { return Add(prepare_, std::move(e)); }
    int AddLoopPointReached(Event e) { return Add(loopPoint_, std::move(e)); }
    int AddFrameDropped(Event e) { return Add(frameDropped_, std::move(e)); }
    int AddErrorReceived(ErrorEvent e) {
        errors_.push_back({++nextHandle_, std::move(e)});
        return nextHandle_;
    }
    void Remove(int handle);

    int droppedFrames() const { return droppedFrames_; }

    void ApplyTemplateData(const nlohmann::json& fields) override;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    template <class F>
    struct Slot {
        int handle;
        F fn;
    };
    int Add(std::vector<Slot<Event>>& list, Event e) {
        list.push_back({++nextHandle_, std::move(e)});
        return nextHandle_;
    }
    void Raise(std::vector<Slot<Event>>& list);
    void FinishPreparing();

    Ref<VideoClip> clip_;
    Ref<Texture2D> texture_;
    bool preparing_ = false, prepared_ = false, playing_ = false, paused_ = false;
    bool playWhenPrepared_ = false;
    double time_ = 0;
    int droppedFrames_ = 0;
    int nextHandle_ = 0;
    std::vector<Slot<Event>> prepare_, loopPoint_, frameDropped_;
    std::vector<Slot<ErrorEvent>> errors_;
    std::vector<std::pair<int, Ref<AudioSource>>> audioTargets_;
};

}  // namespace engine
