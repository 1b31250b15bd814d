/*
 * Defines the type handles in two ways: the two engine classes take theirs from Type::Of, while
 * sprite, mesh and audio clip pair a full class name with a predicate that compares it to the
 * object's ClassName().
 */
#include "core/TypeUtil.h"

#include "engine/GameObject.h"

namespace vaskor::core {

namespace {
constexpr std::string_view kSprite = "Engine.Sprite";
constexpr std::string_view kMesh = "Engine.Mesh";
constexpr std::string_view kAudioClip = "Engine.AudioClip";

// Dereferences o, so it must not be null; a class derived from the sprite but reporting its own
// name does not match.
bool IsSprite(const engine::Object* o) { return o->ClassName() == kSprite; }
bool IsMesh(const engine::Object* o) { return o->ClassName() == kMesh; }
bool IsAudioClip(const engine::Object* o) { return o->ClassName() == kAudioClip; }
}  // namespace

const engine::Type TypeUtil::TypeObject = engine::Type::Of<engine::Object>();
const engine::Type TypeUtil::TypeGameObject = engine::Type::Of<engine::GameObject>();
const engine::Type TypeUtil::TypeSprite{kSprite, &IsSprite};
const engine::Type TypeUtil::TypeMesh{kMesh, &IsMesh};
const engine::Type TypeUtil::TypeAudioClip{kAudioClip, &IsAudioClip};

}  // namespace vaskor::core
