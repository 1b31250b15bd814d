#pragma once
// The editor's entry component: placed in the editor's own scene, it starts
// the editor's managers when it wakes, loads the map scene whenever the
// current map file changes (Editor_LoadScene) and announces the loaded
// scene (EDITOR_SCENE_LOADED). Nothing in the client adds it.
//
// A scene name without the scene extension is loaded from the content's
// scene folder rule ("Assets/<name>.motor"); a full path is taken as it is.

#include <functional>
#include <memory>
#include <string>

#include "authoring/Events.h"
#include "engine/Component.h"
#include "engine/SceneManager.h"

namespace vaskor::tools {

class Launcher : public engine::MonoBehaviour {
public:
    static constexpr std::string_view kClassName = "com.vaskor.tools.Launcher";
    std::string_view ClassName() const override { return kClassName; }

    // The scene load in progress; none when no load runs.
    std::shared_ptr<engine::SceneOperation> asyncOperation;

    void OnLoadScene(IEvent* ievt);
    // Starts a load and answers its operation (none, logged, when the scene
    // cannot be loaded; the callback is then not called).
    std::shared_ptr<engine::SceneOperation> LoadLevelASync(std::string levelName, std::function<void()> callback,
                                                           bool isAdditive);
    void OnLoadedScene();

    static std::string ScenePathOf(std::string_view levelName);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine LoadSceneRoutine(std::string levelName, std::function<void()> callback, bool isAdditive);

    int32_t loadListenerId_ = -1;
};

}  // namespace vaskor::tools
