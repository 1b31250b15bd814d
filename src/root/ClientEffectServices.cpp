/*
 * Forwards the effect components' requests to the Android bridge, the animation players and the
 * name search, holding no state of its own.
 */
#include "root/ClientEffectServices.h"

#include "animation/AnimationPlayer.h"
#include "platform/AndroidSDK.h"
#include "root/LuaUtil.h"

namespace vaskor::root {

ClientEffectServices& ClientEffectServices::Instance() {
    static ClientEffectServices services;
    return services;
}

void ClientEffectServices::ShowVibrator(const std::string& milliseconds) {
    // Without a bridge instance the request is dropped silently.
    if (platform::AndroidSDK* sdk = platform::AndroidSDK::Instance()) sdk->ShowVibrator(milliseconds);
}

void ClientEffectServices::UpdateAnimationMaterials(engine::GameObject& root) {
    // The search leaves out inactive objects, and the enabled check then also skips players
    // switched off on active ones.
    for (animation::AnimationPlayer* p : root.GetComponentsInChildren<animation::AnimationPlayer>(false))
        if (p->enabled()) p->UpdateMaterialProperties();
}

engine::GameObject* ClientEffectServices::FindChildByName(engine::GameObject& root, const std::string& name) {
    return LuaUtil::FindChildByName(root, name);
}

}  // namespace vaskor::root
