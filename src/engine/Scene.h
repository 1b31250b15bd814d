#pragma once
// Scenes: named containers of root objects. The engine always has the scene
// "DontDestroyOnLoad" for objects that survive scene loads; the headless host
// starts in one active first scene. Loading scenes from bundles builds on this.

#include <string>
#include <vector>

namespace engine {
namespace detail {
struct Internals;
}

class GameObject;

class Scene {
    friend struct detail::Internals;
public:
    Scene(int handle, std::string name, std::string path) : handle_(handle), name_(std::move(name)), path_(std::move(path)) {}
    int handle() const { return handle_; }
    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    // False while a scene load is still building it (engine/SceneManager.h).
    bool isLoaded() const { return loaded_; }
    // Root objects in creation order, destroyed ones excluded.
    std::vector<GameObject*> GetRootGameObjects() const;
    int rootCount() const { return static_cast<int>(GetRootGameObjects().size()); }

private:
    friend class Engine;
    int handle_;
    std::string name_;
    std::string path_;
    bool loaded_ = true;
};

}  // namespace engine
