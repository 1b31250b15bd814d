#pragma once
// The Android SDK bridge: a component on the SDK host object that turns SDK
// requests into calls of named methods of the current Android activity.
// Built so far: the screen-brightness calls used by the idle power saver.
// Without an activity (a process outside an Android player) the calls log
// and answer the neutral value -1 (the user's brightness preference).

#include <memory>

#include "engine/AndroidBridge.h"
#include "engine/Component.h"
#include "engine/ComponentFactory.h"

namespace vaskor::platform {

class AndroidSDK : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.AndroidSDK")
public:
    // The woken bridge, or nullptr.
    static AndroidSDK* Instance() { return _instance.get(); }

    // The window's "screenBrightness", read on the calling thread.
    float GetApplicationBrightness();
    // Posts the write to the activity's UI thread; returns before it runs.
    void SetApplicationBrightness(float brightness);

    const std::shared_ptr<engine::AndroidActivity>& javaObject() const { return javaObject_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<AndroidSDK> _instance;
    std::shared_ptr<engine::AndroidActivity> javaObject_;
};

}  // namespace vaskor::platform
