/*
 * Spawns timed copies of the object's own children. OnEnable hides the children, keeps them as
 * templates and starts a coroutine; the coroutine waits out the delay, then calls SpawnOne
 * whenever enough time has built up. SpawnOne picks a template, scatters position and rotation
 * around the generator and schedules the copy's destruction. OnDisable stops the coroutine, so
 * enabling again does not leave two running.
 */
#include "render/effects/SMEffectGenerator.h"

#include <cmath>

#include "engine/Assets.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "render/effects/EffectFields_private.h"

namespace vaskor::render {

namespace ef = effect_fields;
using engine::Random;

void SMEffectGenerator::ApplyTemplateData(const nlohmann::json& f) {
    ef::Read(f, "thisManyTimes", thisManyTimes);
    ef::Read(f, "overThisTime", overThisTime);
    ef::Read(f, "xWidth", xWidth);
    ef::Read(f, "yWidth", yWidth);
    ef::Read(f, "zWidth", zWidth);
    ef::Read(f, "xRotMax", xRotMax);
    ef::Read(f, "yRotMax", yRotMax);
    ef::Read(f, "zRotMax", zRotMax);
    ef::Read(f, "allUseSameRotation", allUseSameRotation);
    ef::Read(f, "detachToWorld", detachToWorld);
    ef::Read(f, "duration", duration);
    ef::Read(f, "startDelay", startDelay);
}

void SMEffectGenerator::OnEnable() {
    effectCounter = 0;
    createThis.clear();
    for (engine::Transform* child : transform()->children()) {
        child->gameObject()->SetActive(false);
        createThis.emplace_back(child->gameObject());
    }
    // The minimum of 1 keeps the division below from dividing by zero. With overThisTime 2 and 4
    // times, trigger is 0.5 s.
    if (thisManyTimes <= 0) thisManyTimes = 1;
    trigger = overThisTime / static_cast<float>(thisManyTimes);
    routine_ = StartCoroutine(Spawn());
}

void SMEffectGenerator::OnDisable() {
    if (routine_) StopCoroutine(routine_);
    routine_ = {};
}

engine::Routine SMEffectGenerator::Spawn() {
    // The delay is used up in the field itself, so a later enable waits just for what is left.
    while (startDelay > 0) {
        startDelay -= engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    while (effectCounter <= static_cast<float>(thisManyTimes)) {
        timeCounter += engine::Time::deltaTime();
        if (timeCounter > trigger) {
            SpawnOne();
            // Subtracting keeps the remainder, so frame lengths do not slow the average rate: 0.52
            // s against a trigger of 0.5 carries 0.02 s over.
            timeCounter -= trigger;
            effectCounter += 1;
        }
        co_await engine::NextFrame{};
    }
}

void SMEffectGenerator::SpawnOne() {
    if (createThis.empty()) return;
    const int n = static_cast<int>(createThis.size());
    rndNr = std::nearbyint(Random::value() * static_cast<float>(n));  // halves to even
    // Rounding can reach n, one past the last index. With 3 children, 0.9 gives 2.7, rounds to 3
    // and is brought back to 2.
    const int pick = rndNr >= static_cast<float>(n) ? n - 1 : static_cast<int>(rndNr);

    engine::Transform* self = transform();
    const engine::Vector3 p = self->position();
    // The spread is centred on the generator: a width of 4 reaches 2 units to either side.
    x_cur = p.x + Random::value() * xWidth - xWidth / 2;
    y_cur = p.y + Random::value() * yWidth - yWidth / 2;
    z_cur = p.z + Random::value() * zWidth - zWidth / 2;

    const engine::Quaternion q = self->rotation();
    // With allUseSameRotation the angles drawn for the first copy are reused for later ones.
    if (!allUseSameRotation || !allRotationDecided) {
        xRotCur = q.x + Random::value() * xRotMax * 2 - xRotMax;
        yRotCur = q.y + Random::value() * yRotMax * 2 - yRotMax;
        zRotCur = q.z + Random::value() * zRotMax * 2 - zRotMax;
        allRotationDecided = true;
    }

    engine::GameObject* source = createThis[static_cast<size_t>(pick)].get();
    auto* copy = dynamic_cast<engine::GameObject*>(engine::Instantiate(source));
    if (!copy) return;  // logged by Instantiate
    engine::Transform* t = copy->transform();
    t->SetPosition({x_cur, y_cur, z_cur});
    t->SetRotation(q);
    t->Rotate({xRotCur, yRotCur, zRotCur});
    // The template was hidden in OnEnable, so its copy has to be switched on, here after its pose
    // is set.
    copy->SetActive(true);
    if (!detachToWorld) t->SetParent(self, true);
    engine::Object::Destroy(copy, duration);
}

}  // namespace vaskor::render
