#pragma once
// Process-level services of the engine: folder roots, platform, the pause /
// quit / low-memory events and a few run settings.

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

enum class NetworkReachability { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };

struct Application {
    // Folder roots, fixed at boot (the headless host takes them from its
    // command line). No trailing separator.
    static const std::string& persistentDataPath();
    static const std::string& streamingAssetsPath();
    static const std::string& temporaryCachePath();
    static const std::string& dataPath();
    // "Android" by default (the client's target); settable at boot.
    static const std::string& platform();
    static bool isAndroid();
    // The iOS player ("IPhonePlayer"); any other platform is neither.
    static bool isIOS();
    static const std::string& version();
    // Package identifier of the application.
    static const std::string& identifier();

    static int targetFrameRate();
    static void set_targetFrameRate(int fps);
    static bool runInBackground();
    static void set_runInBackground(bool b);
    static int sleepTimeout();   // -1: never sleep
    static void set_sleepTimeout(int t);

    static NetworkReachability internetReachability();
    static void set_internetReachability(NetworkReachability r);  // injected by hosts and tests

    // Low-memory event listeners (main thread).
    static uint64_t AddLowMemoryListener(std::function<void()> fn);
    static void RemoveLowMemoryListener(uint64_t id);

    static bool isQuitting();
    // Asks the host to end the run after this frame.
    static void Quit();
    static bool quitRequested();
};

}  // namespace engine
