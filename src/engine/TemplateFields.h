#pragma once
// Reading a component's authored fields that are lists of values, and the
// references to engine objects a template may hold.
//
// List fields of a component's "data" object:
//   "Ints":     [1, -2]            32-bit integers (whole numbers in range)
//   "Floats":   [0.5, 2]           numbers, as 32-bit floats
//   "Strings":  ["a", "b"]         texts
//   "Bools":    [true, false]      flags
//   "Vector2s": [[x, y], {"x": 1, "y": 2}]
//   "Vector3s": [[x, y, z], {"x": 1, "y": 2, "z": 3}]
//   "Objects":  [null, {"$asset": path}, {"$object": path},
//                {"$object": path, "$component": className}]
// A reference names an asset of the loaded bundles, or an object of the same
// template by its path of names below the template's root ("" is the root
// itself), and optionally one component of that object by its full (or
// short) class name. null, and a reference that names nothing, is none.
//
// Template data is downloaded content: a list with an entry of the wrong
// shape, or longer than kMaxListLength, is not taken (the reader answers
// false with the reason and leaves `out` alone).

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class GameObject;

// The template being built: resolves references to its own objects.
class TemplateScope {
public:
    TemplateScope() = default;  // no template: object paths name nothing
    explicit TemplateScope(GameObject* root) : root_(root) {}
    GameObject* root() const { return root_; }

    // The object a reference names, or nullptr (null, nothing found, or a
    // value that is no reference: `ok` false with the reason in `error`).
    Object* Resolve(const nlohmann::json& ref, bool& ok, std::string& error) const;

private:
    GameObject* root_ = nullptr;
};

namespace fields {

inline constexpr size_t kMaxListLength = 1u << 20;

// Each answers true and fills `out` when `key` is absent (out untouched) or
// holds a list of the right shape.
bool ReadList(const nlohmann::json& data, const char* key, std::vector<int32_t>& out, std::string& error);
bool ReadList(const nlohmann::json& data, const char* key, std::vector<float>& out, std::string& error);
bool ReadList(const nlohmann::json& data, const char* key, std::vector<std::string>& out, std::string& error);
bool ReadList(const nlohmann::json& data, const char* key, std::vector<bool>& out, std::string& error);
bool ReadList(const nlohmann::json& data, const char* key, std::vector<Vector2>& out, std::string& error);
bool ReadList(const nlohmann::json& data, const char* key, std::vector<Vector3>& out, std::string& error);
bool ReadList(const nlohmann::json& data, const char* key, std::vector<Ref<Object>>& out,
              const TemplateScope& scope, std::string& error);

// One value of the same shapes; false when absent or of the wrong shape.
bool ReadInt(const nlohmann::json& data, const char* key, int32_t& out);
bool ReadFloat(const nlohmann::json& data, const char* key, float& out);
// A single reference field; true (out = none) for null, false when absent
// or not a reference.
bool ReadObject(const nlohmann::json& data, const char* key, Ref<Object>& out, const TemplateScope& scope,
                std::string& error);

}  // namespace fields
}  // namespace engine
