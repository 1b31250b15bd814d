#include "platform/PlatformHelper.h"

#include "content/LanguageResources.h"
#include "engine/Console.h"
#include "platform/AndroidSDK.h"

namespace vaskor::platform {

void PlatformHelper::Awake() { instance_ = engine::Ref<PlatformHelper>(this); }

void PlatformHelper::OnDestroy() {
    if (instance_.get() == this) instance_.reset();
}

void PlatformHelper::SetPrefabStringCallBackFuns(ObjectHook callback) {
    prefabStringHook_ = std::move(callback);
    engine::Ref<PlatformHelper> self(this);
    content::PrefabString::Instance().ScriptAction = [self](engine::Object* obj) {
        if (PlatformHelper* p = self.get()) p->PrefabStringToLua(obj);
    };
    engine::Debug::Log("================设置预设字符串替换");
}

void PlatformHelper::PrefabStringToLua(engine::Object* obj) {
    if (prefabStringHook_) prefabStringHook_(obj);
}

void AndroidPlatform::Awake() {
    instance_ = engine::Ref<AndroidPlatform>(this);
    activity_ = engine::AndroidActivity::Current();
}

void AndroidPlatform::OnDestroy() {
    if (instance_.get() == this) instance_.reset();
}

void SDKHelper::Awake() { instance_ = engine::Ref<SDKHelper>(this); }

void SDKHelper::OnDestroy() {
    if (instance_.get() == this) instance_.reset();
}

void RegisterPlatformComponents() {
    engine::ComponentFactory::Register<PlatformHelper>();
    engine::ComponentFactory::Register<AndroidPlatform>();
    engine::ComponentFactory::Register<AndroidSDK>();
    engine::ComponentFactory::Register<SDKHelper>();
    engine::ComponentFactory::Register<CDKeySDKImpl>();
}

}  // namespace vaskor::platform
