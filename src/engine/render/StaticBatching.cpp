/*
 * Marks mesh renderers as members of a static batch by writing the flag and root straight into
 * each one; combining again overwrites the earlier root.
 */
#include "engine/render/StaticBatching.h"

#include "engine/GameObject.h"
#include "engine/render/Renderer.h"

namespace engine {

void StaticBatchingUtility::Combine(std::span<GameObject* const> gos, GameObject* staticBatchRoot) {
    Transform* root = staticBatchRoot ? staticBatchRoot->transform() : nullptr;
    for (GameObject* go : gos) {
        if (!go || go->IsDestroyed()) continue;
        for (MeshRenderer* r : go->GetComponents<MeshRenderer>()) {
            r->staticBatched_ = true;
            r->staticBatchRoot_ = root;
        }
    }
}

}  // namespace engine
