/*
 * Hands the frame time, its square and the shared settings to each bone that has a child; parents
 * belong before their children in the list, because turning a bone moves those below it.
 */
#include "animation/SpringManager.h"

#include "engine/Time.h"

void SpringManager::LateUpdate() { Step(engine::Time::deltaTime()); }

void SpringManager::Step(float dt) {
    if (!(dt > 0)) return;
    const float dt2 = dt * dt;
    for (const auto& ref : ListBone)
        if (SpringBone* b = ref.get(); b && b->Child) b->UpdateSpring(dt, dt2, Softness, ListCollider, FollowAnimation);
}
