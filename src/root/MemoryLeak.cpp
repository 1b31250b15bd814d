/*
 * Polls two key releases per Update, clearing the static map or logging its names.
 */
#include "root/MemoryLeak.h"

#include "core/Logman.h"
#include "engine/Input.h"

namespace vaskor::root {

void MemoryLeak::Update() {
    if (engine::Input::GetKeyUp(engine::KeyCode::F1)) {
        core::Logman::Log("start check memory");
        objects.clear();
    }
    // If both keys come up in one frame, the map is already empty here.
    if (engine::Input::GetKeyUp(engine::KeyCode::F2)) {
        core::Logman::LogFormat("start leak ............................");
        for (const auto& [id, name] : objects) core::Logman::LogFormat("leak object name:{0}", name);
    }
}

}  // namespace vaskor::root
