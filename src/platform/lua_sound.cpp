// What scripts see of the sound manager.
//
//   local M = Vaskor.Fmod.FmodAudioManager.Instance
//   M:Startup()
//   local p = Vaskor.Fmod.PlayEventParams.New(3)            -- Music
//   local bgm = M:PlaySound("Theme", p)                      -- instance or 0
//   M:PlaySound("Hit", Vaskor.Fmod.PlayEventParams.New(1, Vector3.New(1, 0, 2)))
//   M:SetVolume(1, 0.5); M:GetVolume(1)
//   M:StopBgm("Theme")                                       -- fades out
//   M:SetGlobalEventParameter({ Vaskor.Fmod.Parameter.New("Weather", 1) })
//   local player = M:GetEventPlayer()  -- an Engine.Object, idle, kept while held
//
// Instances cross as numbers (their 64-bit handles, 0 for none); sound
// types as the numbers of ESoundType (Sound 1, Environment 2, Music 3,
// Dialog 4). A bank the sound system rejects fails the script's call.

#include "platform/lua_sound.h"

#include "engine/ComponentFactory.h"
#include "engine/lua/Lua.h"
#include "platform/FmodAudioManager.h"
#include "platform/FmodCompanions.h"

namespace vaskor::platform {

using namespace engine::lua;
using Instance = engine::fmod::EventInstance;

// Only components belong here. Parameter and PlayEventParams are plain objects that
// RegisterSoundArea's factories create for scripts.
void RegisterSoundComponents() {
    engine::ComponentFactory::Register<FmodAudioManager>();
    engine::ComponentFactory::Register<AudioInstall>();
    engine::ComponentFactory::Register<FmodAudioSource>();
    engine::ComponentFactory::Register<FmodAudioRecordWindow>();
}

void RegisterSoundArea(Registry& r) {
    r.Class<AudioInstall, engine::Object>("AudioInstall")
        .Field("backGroundSound", &AudioInstall::backGroundSound)
        .Field("soundEffect", &AudioInstall::soundEffect);

    using Base = core::GameObjectSingleton<FmodAudioManager>;
    // The singleton's statics sit on this base row, and the manager's row below names it as
    // parent. That is how a script can write FmodAudioManager.Instance although the manager's own
    // row lists no such name.
    r.Class<Base, engine::Object>("Vaskor.Core.Runtime.GameObjectSingleton_Vaskor_Fmod_FmodAudioManager")
        .Static("Instance", [] { return FmodAudioManager::Instance(); })
        .Static("getInstance", [] { return FmodAudioManager::getInstance(); })
        .Static("IsDestroy", [] { return FmodAudioManager::IsDestroy(); });

    // Sound instances are turned into numbers and back at this border: results give up their
    // .handle, and arguments are wrapped again with Instance(i). RecyclePool is the exception and
    // takes the bare number. StopBgm has two rows, and the one with only a name passes stop type
    // 0, the fade-out. currentBgm has a getter and no setter, since the manager decides which
    // music is current.
    r.Class<FmodAudioManager, Base>("Vaskor.Fmod.FmodAudioManager")
        .Field("DefaultVolume", &FmodAudioManager::DefaultVolume)
        .Method("Startup", [](FmodAudioManager& m) { m.Startup(); })
        .Method("PlaySound",
                [](FmodAudioManager& m, const std::string& name, std::shared_ptr<PlayEventParams> params) {
                    // A nil from the script arrives as an empty pointer. Stopping it here gives
                    // the script a readable error before the manager is called.
                    if (!params) throw ScriptError("PlaySound: the PlayEventParams are nil");
                    return m.PlaySound(name, params).handle;
                })
        .Method("StopSound", [](FmodAudioManager& m, uint64_t i, int32_t stopType) { m.StopSound(Instance(i), stopType); })
        .Method("StopBgm", [](FmodAudioManager& m, const std::string& name) { m.StopBgm(name, 0); })
        .Method("StopBgm", [](FmodAudioManager& m, const std::string& name, int32_t stopType) { m.StopBgm(name, stopType); })
        .Method("GetBgm", [](FmodAudioManager& m, const std::string& name) { return m.GetBgm(name).handle; })
        .Method("AttachInstanceToGameObject", [](FmodAudioManager& m, uint64_t i, engine::GameObject* target) {
            // The target is a plain engine pointer and is passed on as it came; only the instance
            // is rebuilt from its number.
            m.AttachInstanceToGameObject(Instance(i), target);
        })
        .Method("SetVolume", [](FmodAudioManager& m, ESoundType type, float v) { m.SetVolume(type, v); })
        .Method("GetVolume", [](FmodAudioManager& m, ESoundType type) { return m.GetVolume(type); })
        .Method("SetEventInstanceVolume",
                [](FmodAudioManager& m, uint64_t i, float v) { m.SetEventInstanceVolume(Instance(i), v); })
        .Method("SetGlobalEventParameter",
                [](FmodAudioManager& m, std::vector<Parameter> ps) { m.SetGlobalEventParameter(ps); })
        .Method("IsStop", [](uint64_t i) { return FmodAudioManager::IsStop(Instance(i)); })
        .Method("OnClear", [](FmodAudioManager& m) { m.OnClear(); })
        .Method("GetEventPlayer", [](FmodAudioManager& m) { return m.GetEventPlayer(); })
        .Method("RecyclePool", [](FmodAudioManager& m, uint64_t i) { m.RecyclePool(i); })
        .Method("CheckAssetInLocal", [](FmodAudioManager& m) { return m.CheckAssetInLocal(); })
        .Property("currentBgm", [](const FmodAudioManager& m) { return m.currentBgm.handle; });

    // A script can call New() and fill in the fields, or New("Weather", 1) to set both at once.
    // The second form relies on the struct taking its name before its value.
    r.Class<Parameter>("Vaskor.Fmod.Parameter")
        .Constructor<>()
        .Factory([](const std::string& name, float value) { return std::make_shared<Parameter>(Parameter{name, value}); })
        .Field("Name", &Parameter::Name)
        .Field("Value", &Parameter::Value);

    // The three New forms differ in their second argument: New(3) has none, New(1, Vector3.New(1,
    // 0, 2)) gives a place, and New(1, object) gives a game object. Each makes a shared object, so
    // PlaySound receives the one the script holds and not a copy.
    r.Class<PlayEventParams>("Vaskor.Fmod.PlayEventParams")
        .Factory([](ESoundType type) { return std::make_shared<PlayEventParams>(type); })
        .Factory([](ESoundType type, engine::Vector3 position) {
            return std::make_shared<PlayEventParams>(type, position);
        })
        .Factory([](ESoundType type, engine::GameObject* target) {
            return std::make_shared<PlayEventParams>(type, target);
        })
        .Field("Type", &PlayEventParams::Type)
        .Field("Position", &PlayEventParams::Position)
        .Field("Callback", &PlayEventParams::Callback)
        .Field("AttachObject", &PlayEventParams::AttachObject);
}

}  // namespace vaskor::platform
