#pragma once
// The sound system's engine integration: event lookup by path, 3-D
// attributes from positions, scene objects and transforms, and the error
// raised for a bank the runtime rejects.

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/fmod/Studio.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace engine::fmod {

// The description of the event at `path`; invalid (handle 0) when no loaded
// bank holds it.
EventDescription GetEventDescription(std::string_view path);

// A position with the default orientation and no velocity.
Attributes3D To3DAttributes(Vector3 position);
// The transform's world position, forward and up; defaults for none.
Attributes3D To3DAttributes(const Transform* transform);
Attributes3D To3DAttributes(const GameObject* gameObject);

// Raised to the caller when the runtime rejects a bank's bytes.
class BankLoadException : public std::runtime_error {
public:
    BankLoadException(std::string bankName, Result result);
    const std::string& bankName() const { return bankName_; }
    Result result() const { return result_; }

private:
    std::string bankName_;
    Result result_;
};

}  // namespace engine::fmod
