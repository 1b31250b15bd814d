#pragma once
// Static batching: renderers whose objects never move are drawn as one
// batch under a root. Nothing is merged here (nothing is drawn); Combine
// records the batch on each renderer it takes, which is what the client
// reads back.

#include <span>

namespace engine {

class GameObject;

struct StaticBatchingUtility {
    // Every mesh renderer on the given objects (their own, not their
    // children's) joins the batch of `staticBatchRoot` (none: the scene's
    // root). Objects that are none or destroyed are skipped.
    static void Combine(std::span<GameObject* const> gos, GameObject* staticBatchRoot);
};

}  // namespace engine
