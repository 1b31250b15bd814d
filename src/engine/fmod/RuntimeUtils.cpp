/*
 * Turns engine objects into sound system values; they are read once at the call, so a moving
 * object needs a new conversion each time.
 */
#include "engine/fmod/RuntimeUtils.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace engine::fmod {

EventDescription GetEventDescription(std::string_view path) {
    EventDescription d;
    // The result can go unread: getEvent resets `d` to an invalid description before it looks the
    // path up.
    StudioSystem::Instance().getEvent(path, &d);
    return d;
}

Attributes3D To3DAttributes(Vector3 position) {
    Attributes3D a;
    a.position = position;
    return a;
}

Attributes3D To3DAttributes(const Transform* transform) {
    Attributes3D a;
    if (!transform || transform->IsDestroyed()) return a;
    a.position = transform->position();
    a.forward = transform->forward();
    a.up = transform->up();
    return a;
}

Attributes3D To3DAttributes(const GameObject* gameObject) {
    if (!gameObject || gameObject->IsDestroyed()) return {};
    return To3DAttributes(gameObject->transform());
}

// The base class is initialised first, so the message is built before `bankName` is moved into the
// member.
BankLoadException::BankLoadException(std::string bankName, Result result)
    : std::runtime_error("sound bank \"" + bankName + "\" could not be loaded: " + ErrorString(result) + " (" +
                         std::to_string(static_cast<int>(result)) + ")"),
      bankName_(std::move(bankName)),
      result_(result) {}

}  // namespace engine::fmod
