/*
 * Holds a channel launch until the SDK reports success. Init settles the cases that need no
 * waiting, and Update polls the helper and repeats the request at intervals.
 */
#include "launcher/InitSDK.h"

#include "engine/Console.h"
#include "engine/Time.h"
#include "platform/PlatformHelper.h"
#include "platform/SDKHelper.h"
#include "platform/RecordPointManager.h"

namespace vaskor::launcher {

namespace {
bool SdkReady() {
    platform::SDKHelper* sdk = platform::SDKHelper::instance();
    return sdk && sdk->Success;
}
}  // namespace

LauncherOperation InitSDK::Init(bool) {
    platform::PlatformHelper* platform = platform::PlatformHelper::instance();
    if (!platform || !platform->Channel) return LauncherOperation::NextStep;
    engine::Debug::Log("Init SDK");
    if (SdkReady()) {
        platform::RecordPointManager::Instance().RecordPoinWithLocal("Game_SDKLaunch_over", "");
        return LauncherOperation::NextStep;
    }
    // This answer ends the launcher's loop with this step still current, so Update takes over on
    // the following frames.
    return LauncherOperation::UpdateProgressUI;
}

LauncherOperation InitSDK::Update(int, float) {
    if (SdkReady()) {
        platform::RecordPointManager::Instance().RecordPoinWithLocal("Game_SDKLaunch_over", "");
        return LauncherOperation::NextStep;
    }
    const double now = engine::Time::realtimeSinceStartup();
    // After a request at 7.0 s the next one goes out on the first frame past 12.0 s. Init does not
    // touch the time, so the interval carries on across a reboot.
    if (now - mStartInitSdkTime > kRequestInterval) {
        // A channel build without the SDK's host component has no one to ask.
        if (platform::SDKHelper* sdk = platform::SDKHelper::instance()) sdk->InitSDK();
        mStartInitSdkTime = now;
    }
    return LauncherOperation::UpdateProgressUI;
}

}  // namespace vaskor::launcher
