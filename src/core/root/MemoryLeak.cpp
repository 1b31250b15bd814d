/*
 * Polled leak check: releasing F1 empties the collection of objects, and releasing F2 logs the
 * name of each entry gathered since.
 */
#include "core/root/MemoryLeak.h"

#include "core/Logman.h"
#include "engine/Input.h"

namespace vaskor::core::root {

void MemoryLeak::Update() {
    // Tested before F2, so releasing both keys in one frame empties the collection and then lists
    // nothing.
    if (engine::Input::GetKeyUp(engine::KeyCode::F1)) {
        Logman::Log("start check memory");
        objects.clear();
    }
    if (engine::Input::GetKeyUp(engine::KeyCode::F2)) {
        Logman::LogFormat("start leak ............................");
        for (const auto& [id, name] : objects) Logman::LogFormat("leak object name:{0}", name);
    }
}

}  // namespace vaskor::core::root
