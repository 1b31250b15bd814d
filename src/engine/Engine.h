#pragma once
// The engine host: boots the services, owns every scene object, and drives
// frames. One instance per process (tests boot and shut down one per case).
//
// One frame (Tick):
//   1. clock: frame counter, delta times (capped at maximumDeltaTime), time
//   2. work posted to the main thread from other threads, in post order
//   3. Start of components that have not started
//   4. fixed steps: FixedUpdate while fixed time lags behind game time, each
//      followed by the fixed-step hooks (the physics step)
//   5. Update
//   6. routines waiting for the next frame, for seconds or for a condition;
//      named delayed calls that are due; then the animate hooks (animators)
//   7. LateUpdate
//   8. render hooks (cameras render here, see AddHook), then audio hooks
//   9. routines waiting for the end of the frame
//  10. objects destroyed during the frame are torn down (OnDisable, OnDestroy)
// The frame watch (SetFrameWatch) hears the frame begin after step 1 and end
// after step 10.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/FileTime.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace engine {

class GameObject;
class Scene;

// Points at which services layered on the engine (rendering) join in.
//   Render    each frame after LateUpdate, before end-of-frame routines
//   Shutdown  after every object is destroyed, before the engine state goes
//   Audio     each frame after the render hooks (the sound system's update)
//   FixedStep after the FixedUpdate calls of each fixed step
//   Animate   each frame after Update and the routines, before LateUpdate
enum class EngineHook { Render, Shutdown, Audio, FixedStep, Animate };

// Told, on the main thread, when each frame (Tick) begins and ends: a
// watchdog of stuck frames listens here. Both calls must be cheap and
// allocate nothing.
class IFrameWatch {
public:
    virtual ~IFrameWatch() = default;
    virtual void FrameBegins(int frame) = 0;
    virtual void FrameEnds() = 0;
};

struct EngineOptions {
    std::string persistentDataPath;
    std::string streamingAssetsPath;
    std::string temporaryCachePath;
    std::string dataPath;
    std::string platform = "Android";
    std::string version = "1.0.0";
    // The application's package identifier (Android package name).
    std::string identifier = "com.vaskor.client";
    std::string firstSceneName = "Launch";
    std::shared_ptr<IClock> clock;   // SystemClock when empty
    // The calendar clock (FileTime::UtcNow); the system's when empty.
    std::shared_ptr<IWallClock> wallClock;
    bool echoConsole = false;        // print console lines to stdout
    // A development build (Debug::isDebugBuild): debug panels, "socket.core".
    bool developmentBuild = false;
    // The project's own tags, besides the built-in ones ("Untagged",
    // "Respawn", "Finish", "EditorOnly", "MainCamera", "Player",
    // "GameController"). Looking objects up by any other tag is an error.
    std::vector<std::string> tags;
};

class Engine {
public:
    // Boots the engine; creates missing folder roots. Throws when one is
    // already running or a root cannot be created.
    static void Boot(EngineOptions options);
    // Quits (if not yet) and tears everything down.
    static void Shutdown();
    static bool IsRunning();

    // One frame, as listed above.
    static void Tick();
    // Pause and resume: OnApplicationPause(paused) on every active behaviour.
    static void SetPaused(bool paused);
    static void RaiseLowMemory();
    // OnApplicationQuit on every active behaviour, preferences saved, then
    // every object destroyed. Idempotent.
    static void Quit();

    // Scenes
    static Scene* ActiveScene();
    static void SetActiveScene(Scene* s);
    static Scene* CreateScene(std::string name, std::string path = {});
    static Scene* DontDestroyOnLoadScene();
    static std::vector<Scene*> LoadedScenes();  // excluding DontDestroyOnLoad
    // Destroys the scene's objects at once and removes it.
    static void UnloadScene(Scene* s);
    static void MoveToScene(GameObject* go, Scene* s);

    // Every live scene object, in creation order.
    static std::vector<GameObject*> AllGameObjects();

    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

    // Hooks are process-wide and kept across boots (a service registers
    // once, on first use); called on the main thread in registration order,
    // each guarded like a callback.
    static void AddHook(EngineHook when, std::function<void()> fn);

    // The frame watch, process-wide like the hooks (null: none); its owner
    // clears it before it goes. Set during a frame, the old watch sees the
    // frame end and the new one sees it begin there. Main thread only.
    static void SetFrameWatch(IFrameWatch* watch);
    static IFrameWatch* frameWatch();

    // Runs fn, logging (not propagating) what it throws. Used around every
    // callback into client code.
    static bool Guarded(const std::function<void()>& fn);
};

template <class T>
T* Engine::FindObjectOfType(bool includeInactive) {
    for (GameObject* go : AllGameObjects()) {
        if (!includeInactive && !go->activeInHierarchy()) continue;
        if (T* t = go->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (GameObject* go : AllGameObjects()) {
        if (!includeInactive && !go->activeInHierarchy()) continue;
        for (T* t : go->GetComponents<T>()) out.push_back(t);
    }
    return out;
}

}  // namespace engine
