#pragma once
// The engine's value types as scripts see them, and the base object class.
//
//   Engine.Vector2/3/4, Engine.Quaternion, Engine.Color, Engine.Rect,
//   Engine.Bounds, Engine.Ray: "New" with their fields (or none), the fields
//   by name, "__tostring", "__eq" by value. They cross by value: a script
//   gets a copy, and a parameter also takes a table of the fields, e.g.
//   {x = 1, y = 2, z = 3} for a Vector3 (missing fields read as 0).
//   Engine.Object: "name", "GetInstanceID", "__tostring", "__eq"; the base of
//   every engine class.

#include <type_traits>

#include "engine/Math.h"
#include "engine/Ray.h"

namespace engine::lua {

class Registry;

template <class T>
struct IsValueType;
template <>
struct IsValueType<Vector2> : std::true_type {};
template <>
struct IsValueType<Vector3> : std::true_type {};
template <>
struct IsValueType<Vector4> : std::true_type {};
template <>
struct IsValueType<Quaternion> : std::true_type {};
template <>
struct IsValueType<Color> : std::true_type {};
template <>
struct IsValueType<Rect> : std::true_type {};
template <>
struct IsValueType<Bounds> : std::true_type {};
template <>
struct IsValueType<Ray> : std::true_type {};

// Called once by Registry::Instance().
void RegisterEngineTypes(Registry& r);

}  // namespace engine::lua
