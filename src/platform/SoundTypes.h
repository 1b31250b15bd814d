#pragma once
// The sound manager's value types: the sound types with their stored volume
// keys, the parameters of one play request, one global parameter, and the
// event table record.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/lua/LuaRef.h"

namespace vaskor::platform {

// There is no value 0.
enum class ESoundType : int32_t { Sound = 1, Environment = 2, Music = 3, Dialog = 4 };

// The stored volume's preference key of a type; "" outside 1 to 4.
std::string_view VolumeKeyOf(ESoundType type);

// Vaskor.Fmod.PlayEventParams.
class PlayEventParams {
public:
    explicit PlayEventParams(ESoundType type) : Type(type) {}
    PlayEventParams(ESoundType type, engine::Vector3 position) : Type(type), Position(position) {}
    PlayEventParams(ESoundType type, engine::GameObject* attachObject) : Type(type), AttachObject(attachObject) {}

    ESoundType Type;
    engine::Vector3 Position;
    // Stored with the request; the manager never calls it.
    engine::lua::LuaFunction Callback;
    engine::Ref<engine::GameObject> AttachObject;
};

// Vaskor.Fmod.Parameter: one global parameter of the sound system.
struct Parameter {
    std::string Name;
    float Value = 0;
};

// One record of the event table ("EventCache" of the EventList data asset).
struct EventRef {
    std::string Path;   // the sound system's event path
    std::string Name;   // the short name scripts play it by
    // Bank names in order; shared with every player of the event.
    std::shared_ptr<const std::vector<std::string>> Banks;
    std::vector<std::string> Params;  // not read by the client
};

}  // namespace vaskor::platform
