#pragma once
// What the effect components need from areas above render: the Android
// bridge's vibrator, the unit animation players and the script utility's
// name search. The application implements it and hands it over when it
// registers the components (RegisterEffectComponents); components built
// without it do without: no vibration, no refresh, no named child.

#include <string>

namespace engine {
class GameObject;
}

namespace vaskor::render {

class IEffectServices {
public:
    virtual ~IEffectServices() = default;
    // Vibrates the device for `milliseconds` (decimal text) where an Android
    // bridge exists; nothing elsewhere.
    virtual void ShowVibrator(const std::string& milliseconds) = 0;
    // Every active unit animation player on `root` and its descendants
    // re-applies its material properties.
    virtual void UpdateAnimationMaterials(engine::GameObject& root) = 0;
    // The first object of root's hierarchy (root itself and inactive
    // descendants included) whose name equals `name` ignoring case.
    virtual engine::GameObject* FindChildByName(engine::GameObject& root, const std::string& name) = 0;
};

// Makes the effect components creatable by class name; those that need
// `services` get it (it outlives them; may be null).
void RegisterEffectComponents(IEffectServices* services);

}  // namespace vaskor::render
