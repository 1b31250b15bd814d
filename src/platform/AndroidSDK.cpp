#include "platform/AndroidSDK.h"

#include "engine/Console.h"

namespace vaskor::platform {

void AndroidSDK::Awake() {
    _instance = engine::Ref<AndroidSDK>(this);
    javaObject_ = engine::AndroidActivity::Current();
}

void AndroidSDK::OnDestroy() {
    if (_instance.get() == this) _instance.reset();
}

float AndroidSDK::GetApplicationBrightness() {
    if (!javaObject_) {
        engine::Debug::LogWarning("AndroidSDK.GetApplicationBrightness: no Android activity");
        return -1.0f;
    }
    return javaObject_->GetWindowAttributes().screenBrightness;
}

void AndroidSDK::SetApplicationBrightness(float brightness) {
    if (!javaObject_) {
        engine::Debug::LogWarning("AndroidSDK.SetApplicationBrightness: no Android activity");
        return;
    }
    // The task holds the activity itself, not this component, which may be
    // gone by the time the UI thread runs it.
    std::weak_ptr<engine::AndroidActivity> activity = javaObject_;
    javaObject_->RunOnUiThread([activity, brightness] {
        if (auto a = activity.lock()) {
            engine::WindowAttributes attrs = a->GetWindowAttributes();
            attrs.screenBrightness = brightness;
            a->SetWindowAttributes(attrs);
        }
    });
}

}  // namespace vaskor::platform
