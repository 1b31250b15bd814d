#pragma once
// Cut-scene video onto a raw image: the component takes the raw image, the
// video player and the audio source of its object when it wakes, shows the
// player's frame texture while it plays, and tells the script when the video
// is prepared and when it reaches its end. Player errors are only logged.
//
// GetVideoClip: at start, loads the built-in clip `videoName` into the video
// player of its object.

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"
#include "engine/ComponentFactory.h"
#include "engine/lua/LuaRef.h"

namespace engine {
class VideoClip;
class VideoPlayer;
namespace ui {
class RawImage;
}
}  // namespace engine

namespace vaskor::ui {

class VideoCG final : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.VideoCG")
public:
    ~VideoCG() override;
    void StartPlay(engine::VideoClip* videoClip);
    void Play();
    void Stop();
    void Pause();
    // Nil arguments leave the stored values alone; both callbacks share the
    // one stored table.
    void AddVideoPrepareCompleted(engine::lua::LuaFunction fn, engine::lua::LuaTable self);
    void AddVideoEndReached(engine::lua::LuaFunction fn, engine::lua::LuaTable self);
    void DisposeAll();

    engine::VideoClip* clip() const;
    void set_clip(engine::VideoClip* c);
    bool isPlaying() const;
    engine::VideoPlayer* video() const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Keep(engine::lua::LuaFunction fn, engine::lua::LuaTable self, engine::lua::LuaFunction& slot);
    void CallBack(const engine::lua::LuaFunction& fn, const char* what);

    engine::Ref<engine::ui::RawImage> rawImg;
    engine::Ref<engine::VideoPlayer> video_;
    engine::Ref<engine::VideoClip> m_clip;
    engine::lua::LuaTable m_LuaSelf;
    engine::lua::LuaFunction m_VideoPrepareCallBack, m_VideoEndReachedCallBack;
    bool m_IsAwake = false;
    int handles_[4] = {0, 0, 0, 0};
};

class GetVideoClip final : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.GetVideoClip")
public:
    std::string videoName;
    void ApplyTemplateData(const nlohmann::json& j) override;

protected:
    void Start() override;
};

}  // namespace vaskor::ui
