#pragma once
// The effect components' view of the areas above render: the Android
// bridge's vibrator, the unit animation players and LuaUtil's name search.

#include "render/effects/EffectServices.h"

namespace vaskor::root {

class ClientEffectServices final : public render::IEffectServices {
public:
    // The process's one instance.
    static ClientEffectServices& Instance();

    void ShowVibrator(const std::string& milliseconds) override;
    void UpdateAnimationMaterials(engine::GameObject& root) override;
    engine::GameObject* FindChildByName(engine::GameObject& root, const std::string& name) override;
};

}  // namespace vaskor::root
