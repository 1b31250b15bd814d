#pragma once
// What the scene manager needs of a scene's light settings: a component on a
// root object of a scene that installs the scene's light maps. The render
// subsystem's LSettings implements it; the scene manager, which sits below
// it, finds it among a scene's root objects through this interface.

namespace vaskor::content {

class ISceneLightSettings {
public:
    virtual ~ISceneLightSettings() = default;
    // Installs the light maps; force: even when the quality level that
    // chooses them has not changed since the last time.
    virtual void Init(bool force) = 0;
};

}  // namespace vaskor::content
