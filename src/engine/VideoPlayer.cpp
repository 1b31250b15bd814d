/*
 * Loads clip descriptions from JSON text resources and plays them as a clock driven by Update.
 * Play on an unprepared player just notes the wish; the next Update runs FinishPreparing, which
 * sets up the texture, starts playback if wanted and raises the prepare event. Later updates
 * advance time_, apply the texture and raise the dropped-frame and loop-point events. Stop and a
 * change of clip clear the flags, so preparation has to run again.
 */
#include "engine/VideoPlayer.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/AudioSource.h"
#include "engine/TextResources.h"
#include "engine/Time.h"

namespace engine {

// Fields are copied by hand: one added to VideoClip needs a line here, or copies get its default.
std::shared_ptr<Asset> VideoClip::Clone() const {
    auto c = std::make_shared<VideoClip>();
    c->length = length;
    c->frameRate = frameRate;
    c->width = width;
    c->height = height;
    c->audioTrackCount = audioTrackCount;
    c->decodeError = decodeError;
    return c;
}

VideoClip* VideoClip::LoadBuiltIn(std::string_view name) {
    if (name.empty()) return nullptr;
    std::optional<std::string> text = TextResources::Load(name);
    if (!text) return nullptr;
    // Parsing without exceptions turns malformed text into a discarded value, which fails the
    // is_object test below.
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object() || j.value("$class", "") != "Engine.VideoClip") return nullptr;
    auto c = std::make_shared<VideoClip>();
    // A missing key and a value of another type both give the default, so a rate written as a
    // string counts as 30.
    auto num = [&](const char* k, double def) { return j.contains(k) && j[k].is_number() ? j[k].get<double>() : def; };
    c->length = std::max(0.0, num("length", 0));
    c->frameRate = num("frameRate", 30);
    // Update divides by the rate, so it must be positive and finite; the negated test also catches
    // NaN.
    if (!(c->frameRate > 0) || !std::isfinite(c->frameRate)) c->frameRate = 30;
    c->width = std::clamp(static_cast<int>(num("width", 0)), 0, Texture2D::kMaxSize);
    c->height = std::clamp(static_cast<int>(num("height", 0)), 0, Texture2D::kMaxSize);
    c->audioTrackCount = std::clamp(static_cast<int>(num("audioTracks", 0)), 0, 64);
    if (j.contains("error") && j["error"].is_string()) c->decodeError = j["error"].get<std::string>();
    // Keeps the part after the last slash: "videos/intro" is named "intro".
    c->set_name(std::string(name.substr(name.find_last_of('/') == std::string_view::npos ? 0 : name.find_last_of('/') + 1)));
    return static_cast<VideoClip*>(KeepAsset(c));
}

void VideoPlayer::set_clip(VideoClip* c) {
    // Setting the current clip again must not interrupt it, so the reset below is for a different
    // clip.
    if (c == clip_.get()) return;
    clip_ = Ref<VideoClip>(c);
    playing_ = paused_ = preparing_ = prepared_ = playWhenPrepared_ = false;
    time_ = 0;
}

void VideoPlayer::Prepare() {
    if (!clip_ || prepared_) return;
    preparing_ = true;  // done in the next frame
}

void VideoPlayer::Play() {
    if (!clip_) return;
    if (!prepared_) {
        playWhenPrepared_ = true;
        preparing_ = true;
        return;
    }
    if (!paused_ && time_ >= clip_->length) time_ = 0;  // played to its end: again from the start
    playing_ = true;
    paused_ = false;
}

void VideoPlayer::Pause() {
    if (!playing_) return;
    playing_ = false;
    // Play checks paused_ to resume from time_ instead of rewinding.
    paused_ = true;
}

void VideoPlayer::Stop() {
    playing_ = paused_ = playWhenPrepared_ = preparing_ = false;
    prepared_ = false;  // a stopped player prepares again
    time_ = 0;
}

long VideoPlayer::frame() const {
    if (!clip_ || !prepared_) return -1;
    // At 30 frames a second, 2.5 seconds is frame 75.
    return static_cast<long>(std::floor(time_ * clip_->frameRate));
}

// Holds one entry per track: a second call for the same track replaces its source.
void VideoPlayer::SetTargetAudioSource(int track, AudioSource* source) {
    for (auto& [t, s] : audioTargets_)
        if (t == track) {
            s = Ref<AudioSource>(source);
            return;
        }
    audioTargets_.emplace_back(track, Ref<AudioSource>(source));
}

AudioSource* VideoPlayer::GetTargetAudioSource(int track) const {
    for (const auto& [t, s] : audioTargets_)
        if (t == track) return s.get();
    return nullptr;
}

void VideoPlayer::Remove(int handle) {
    // The handle is searched for in all four lists, so it has to be unique across them; an unknown
    // one changes nothing.
    auto drop = [handle](auto& list) {
        list.erase(std::remove_if(list.begin(), list.end(), [handle](const auto& s) { return s.handle == handle; }),
                   list.end());
    };
    drop(prepare_);
    drop(loopPoint_);
    drop(frameDropped_);
    drop(errors_);
}

void VideoPlayer::Raise(std::vector<Slot<Event>>& list) {
    // A handler may subscribe or remove: call a copy.
    std::vector<Slot<Event>> copy = list;
    for (auto& s : copy)
        if (s.fn) s.fn(*this);
}

void VideoPlayer::ApplyTemplateData(const nlohmann::json& f) {
    if (!f.is_object()) return;
    if (auto it = f.find("playOnAwake"); it != f.end() && it->is_boolean()) playOnAwake = it->get<bool>();
    if (auto it = f.find("isLooping"); it != f.end() && it->is_boolean()) isLooping = it->get<bool>();
}

void VideoPlayer::Awake() {
    if (playOnAwake && clip_) Play();
}

void VideoPlayer::FinishPreparing() {
    // Cleared before any handler runs, so a Prepare or Play called from an error handler can set
    // it again for the next frame.
    preparing_ = false;
    if (!clip_->decodeError.empty()) {
        // prepared_ stays false after an error, so a later Play tries again and reports the error
        // again.
        playWhenPrepared_ = false;
        std::vector<Slot<ErrorEvent>> copy = errors_;
        for (auto& s : copy)
            if (s.fn) s.fn(*this, clip_->decodeError);
        return;
    }
    prepared_ = true;
    time_ = 0;
    Texture2D* t = texture_.get();
    // A clip without a size still gets a 1x1 texture. One that already has the right size is
    // reused, so pointers to it remain good.
    const int w = std::max(clip_->width, 1), h = std::max(clip_->height, 1);
    if (!t || t->width != w || t->height != h) {
        if (t) Object::DestroyImmediate(t);
        texture_ = Ref<Texture2D>(Texture2D::Create(w, h, false));
    }
    if (playWhenPrepared_) {
        playWhenPrepared_ = false;
        playing_ = true;
        paused_ = false;
    }
    // Raised last: handlers see the texture and flags in place, and a Pause or Stop they make is
    // not overwritten.
    Raise(prepare_);
}

void VideoPlayer::Update() {
    if (!clip_) return;
    if (preparing_) {
        FinishPreparing();
        return;  // the first picture shows in the next frame
    }
    if (!playing_) return;
    const double dt = Time::deltaTime();
    // At 30 frames a second the limit is about 0.067 seconds. A longer step counts as one drop,
    // however many frames it spans.
    if (dt > 2.0 / clip_->frameRate) {
        ++droppedFrames_;
        Raise(frameDropped_);
    }
    time_ += dt;
    if (Texture2D* t = texture_.get()) t->Apply();  // the new frame goes to the device
    if (time_ < clip_->length) return;
    // Raised at the end of a clip that doesn't loop too, before time_ is reset. isLooping is read
    // afterwards, so a handler can still change it.
    Raise(loopPoint_);
    if (isLooping) {
        // The overshoot is dropped: reaching 10.02 in a 10 second clip restarts at 0, not 0.02.
        time_ = 0;
    } else {
        // Stays at the end, which is how Play recognises a finished clip and rewinds it.
        time_ = clip_->length;
        playing_ = false;
    }
}

void VideoPlayer::OnDestroy() {
    if (Texture2D* t = texture_.get()) Object::DestroyImmediate(t);
    texture_.reset();
}

}  // namespace engine
