#pragma once
// The components of the SDK host object "VaskorSDK" that the launcher's
// environment step creates: the scripts' platform hub (PlatformHelper), the
// Android platform bridge (AndroidPlatform), the publisher SDK's facade in
// channel builds (SDKHelper), and the gift-code singleton (CDKeySDKImpl).
// Each stores itself in its static instance when it wakes and forgets it when
// destroyed. Built so far: what the launcher reads and writes of them and the
// template text hook; their SDK calls come with the platform bridges.

#include <functional>
#include <memory>
#include <string>

#include "core/Singleton.h"
#include "engine/AndroidBridge.h"
#include "engine/Component.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"

namespace vaskor::platform {

class PlatformHelper : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.PlatformHelper")
public:
    static PlatformHelper* instance() { return instance_.get(); }

    std::string type;  // "android", "ios", ...
    bool Channel = false;
    bool isUpdateAPPVersion = false;

    // Keeps the script's hook and makes it the template text hook: every
    // template the asset loader hands out is passed to hook(table, object).
    using ObjectHook = std::function<void(engine::Object*)>;
    void SetPrefabStringCallBackFuns(ObjectHook callback);
    void PrefabStringToLua(engine::Object* obj);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<PlatformHelper> instance_;
    ObjectHook prefabStringHook_;
};

class AndroidPlatform : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.AndroidPlatform")
public:
    static AndroidPlatform* instance() { return instance_.get(); }
    const std::shared_ptr<engine::AndroidActivity>& activity() const { return activity_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<AndroidPlatform> instance_;
    std::shared_ptr<engine::AndroidActivity> activity_;
};

class SDKHelper : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.SDKHelper")
public:
    static SDKHelper* instance() { return instance_.get(); }
    std::string sdkType;
    std::string mGroupId;
    bool Success = false;
    std::string CDNPath;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<SDKHelper> instance_;
};

class CDKeySDKImpl : public core::GameObjectSingleton<CDKeySDKImpl> {
    ENGINE_CLASS("Vaskor.CDKeySDKImpl")
public:
    bool isChina = false;
};

void RegisterPlatformComponents();

}  // namespace vaskor::platform
