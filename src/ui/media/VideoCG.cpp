/*
 * Connects a video player to a raw image and to script callbacks. Awake finds the components and
 * hooks the player's events, Update passes the player's texture to the image, and the prepared and
 * end events reach the script through CallBack. Until Awake has found a player, the playback calls
 * and set_clip do nothing. Keep stores the script's functions and their shared table, and
 * DisposeAll releases them.
 */
#include "ui/media/VideoCG.h"

#include <nlohmann/json.hpp>

#include "core/Logman.h"
#include "engine/AudioSource.h"
#include "engine/Console.h"
#include "engine/GameObject.h"
#include "engine/VideoPlayer.h"
#include "engine/ui/Graphic.h"

namespace vaskor::ui {

using engine::lua::LuaFunction;
using engine::lua::LuaTable;

VideoCG::~VideoCG() = default;

void VideoCG::Awake() {
    // Set before the player is looked up, so Keep's error means that Awake has not run, not that
    // the player is missing.
    m_IsAwake = true;
    rawImg = engine::Ref<engine::ui::RawImage>(GetComponent<engine::ui::RawImage>());
    video_ = engine::Ref<engine::VideoPlayer>(GetComponent<engine::VideoPlayer>());
    engine::VideoPlayer* v = video_.get();
    if (!v) return;
    v->playOnAwake = false;
    engine::Ref<VideoCG> self(this);
    // The handles are kept for OnDestroy to unhook. This handler starts the player before it tells
    // the script, so the callback runs with playback already requested.
    handles_[0] = v->AddPrepareCompleted([self](engine::VideoPlayer& p) {
        VideoCG* c = self.get();
        if (!c) return;
        if (!p.isPlaying()) p.Play();
        c->CallBack(c->m_VideoPrepareCallBack, "prepare");
    });
    handles_[1] = v->AddLoopPointReached([self](engine::VideoPlayer&) {
        if (VideoCG* c = self.get()) c->CallBack(c->m_VideoEndReachedCallBack, "end");
    });
    handles_[2] = v->AddErrorReceived([](engine::VideoPlayer&, const std::string& message) {
        core::Logman::LogError("Error: VideoPlayer is error " + message);
    });
    handles_[3] = v->AddFrameDropped([](engine::VideoPlayer&) { core::Logman::Log("video frame is dropped"); });
    v->audioOutputMode = engine::VideoPlayer::AudioOutputMode::AudioSource;
    v->SetTargetAudioSource(0, GetComponent<engine::AudioSource>());
}

void VideoCG::Update() {
    engine::ui::RawImage* img = rawImg.get();
    engine::VideoPlayer* v = video_.get();
    if (!img || !v || !v->clip() || !v->isPlaying()) return;
    // The player's texture is compared on each playing frame, and SetTexture runs only when it
    // differs. Nothing here clears it, so the image keeps the last texture once playback stops.
    if (img->texture.get() != v->texture()) img->SetTexture(v->texture());
}

void VideoCG::StartPlay(engine::VideoClip* videoClip) {
    core::Logman::Log("==============play-name:" + (videoClip ? videoClip->name() : std::string()));
    set_clip(videoClip);
    Play();
}

void VideoCG::Play() {
    engine::VideoPlayer* v = video_.get();
    if (v && v->clip() && !v->isPlaying()) v->Play();
}
void VideoCG::Stop() {
    if (engine::VideoPlayer* v = video_.get(); v && v->isPlaying()) v->Stop();
}
void VideoCG::Pause() {
    if (engine::VideoPlayer* v = video_.get(); v && v->isPlaying()) v->Pause();
}

engine::VideoClip* VideoCG::clip() const { return m_clip.get(); }
void VideoCG::set_clip(engine::VideoClip* c) {
    engine::VideoPlayer* v = video_.get();
    // Without a player the clip is not remembered either, so clip() keeps its former answer.
    if (!v) return;
    m_clip = engine::Ref<engine::VideoClip>(c);
    v->set_clip(c);
}
bool VideoCG::isPlaying() const {
    engine::VideoPlayer* v = video_.get();
    return v && v->isPlaying();
}
engine::VideoPlayer* VideoCG::video() const { return video_.get(); }

// Stores what is alive and releases what it replaces. A call before Awake is logged as an error,
// but the values are still kept.
void VideoCG::Keep(LuaFunction fn, LuaTable self, LuaFunction& slot) {
    if (!m_IsAwake)
        core::Logman::LogError("This GameObject(" + gameObject()->name() + ") is not activated");
    if (self.IsAlive()) {
        // Both callbacks often get the same table, and disposing it here would take it from the
        // other one, hence the comparison. If the prepare callback came with table A and the end
        // callback comes with table B, A is released and both are called with B from then on.
        if (m_LuaSelf.IsAlive() && !(m_LuaSelf == self)) m_LuaSelf.Dispose();
        m_LuaSelf = std::move(self);
    }
    if (fn.IsAlive()) {
        if (slot.IsAlive() && !(slot == fn)) slot.Dispose();
        slot = std::move(fn);
    }
}

void VideoCG::AddVideoPrepareCompleted(LuaFunction fn, LuaTable self) {
    Keep(std::move(fn), std::move(self), m_VideoPrepareCallBack);
}
void VideoCG::AddVideoEndReached(LuaFunction fn, LuaTable self) {
    Keep(std::move(fn), std::move(self), m_VideoEndReachedCallBack);
}

void VideoCG::CallBack(const LuaFunction& fn, const char* what) {
    if (!fn.IsAlive()) return;
    // A script error is logged here and does not travel on into the player's event.
    try {
        fn.Call(m_LuaSelf);  // nil stands for a missing table
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("VideoCG ") + what + " callback: " + e.what());
    }
}

// The player's handlers stay hooked; an event that comes later stops at the IsAlive test in
// CallBack.
void VideoCG::DisposeAll() {
    m_VideoPrepareCallBack.Dispose();
    m_VideoEndReachedCallBack.Dispose();
    m_LuaSelf.Dispose();
}

void VideoCG::OnDestroy() {
    if (engine::VideoPlayer* v = video_.get())
        for (int h : handles_) v->Remove(h);
    DisposeAll();
}

void GetVideoClip::ApplyTemplateData(const nlohmann::json& j) {
    if (auto it = j.find("videoName"); j.is_object() && it != j.end() && it->is_string()) videoName = it->get<std::string>();
}

// Only hands the clip to the player; it does not start playback.
void GetVideoClip::Start() {
    engine::VideoClip* c = engine::VideoClip::LoadBuiltIn(videoName);
    if (c)
        if (auto* p = GetComponent<engine::VideoPlayer>()) p->set_clip(c);
    core::Logman::LogError("get " + videoName + (c ? " success!!" : " failure!!"));
}

}  // namespace vaskor::ui
