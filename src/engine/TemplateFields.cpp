/*
 * Turns parsed JSON into typed lists, single numbers and object references, and refuses values of
 * the wrong shape. The ReadList overloads find their list through ListAt and convert it entry by
 * entry, with Convert for plain values and TemplateScope::Resolve for references. Results gather
 * in a local vector that replaces the caller's only after the last entry has passed, so a failure
 * halfway changes nothing. Resolve answers nullptr both for "none" and for a malformed reference,
 * so its callers test `ok` and not the pointer.
 */
#include "engine/TemplateFields.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "engine/AssetBundle.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace engine {

using json = nlohmann::json;

// `ok` goes false only for a malformed value; an asset, object or component that is not found
// still leaves it true. "$asset" is looked at first, so a reference holding both keys is taken as
// an asset.
Object* TemplateScope::Resolve(const json& ref, bool& ok, std::string& error) const {
    ok = true;
    if (ref.is_null()) return nullptr;
    if (!ref.is_object()) {
        ok = false;
        error = "a reference is null or an object";
        return nullptr;
    }
    if (auto a = ref.find("$asset"); a != ref.end()) {
        if (!a->is_string()) {
            ok = false;
            error = "\"$asset\" is not a text";
            return nullptr;
        }
        return AssetBundle::LoadFromLoadedBundles(a->get<std::string>());
    }
    auto o = ref.find("$object");
    if (o == ref.end() || !o->is_string()) {
        ok = false;
        error = "a reference needs \"$asset\" or \"$object\" text";
        return nullptr;
    }
    auto c = ref.find("$component");
    if (c != ref.end() && !c->is_string()) {
        ok = false;
        error = "\"$component\" is not a text";
        return nullptr;
    }
    // Tested after the shape checks, so a malformed reference is reported even when there is no
    // template to search.
    if (!root_) return nullptr;
    const std::string path = o->get<std::string>();
    GameObject* go = root_;
    if (!path.empty()) {
        Transform* t = root_->transform()->Find(path);
        go = t ? t->gameObject() : nullptr;
    }
    if (!go) return nullptr;
    if (c == ref.end()) return go;
    return go->GetComponent(c->get_ref<const std::string&>());
}

namespace fields {
namespace {

// The list at `key`, or nullptr when absent; false on a value that is not a
// list or is too long.
bool ListAt(const json& data, const char* key, const json*& list, std::string& error) {
    // Returning true with `list` null means absent, and data that is not an object counts as
    // absent too. Callers therefore test the result first and the pointer second.
    list = nullptr;
    if (!data.is_object()) return true;
    auto it = data.find(key);
    if (it == data.end()) return true;
    if (!it->is_array()) {
        error = std::string("\"") + key + "\" is not a list";
        return false;
    }
    // Checked before the readers reserve memory for the entries, so the length of the data cannot
    // ask for an unbounded allocation.
    if (it->size() > kMaxListLength) {
        error = std::string("\"") + key + "\" is too long";
        return false;
    }
    list = &*it;
    return true;
}

// Unsigned values are compared as uint64_t first, because one above the int64_t range would turn
// negative if read as signed. 2147483647 passes and 2147483648 is refused; 1.0 is refused as well,
// being stored as a float.
bool ToInt(const json& v, int32_t& out) {
    if (!v.is_number_integer()) return false;
    if (v.is_number_unsigned()) {
        uint64_t u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
        out = static_cast<int32_t>(u);
        return true;
    }
    int64_t i = v.get<int64_t>();
    if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max()) return false;
    out = static_cast<int32_t>(i);
    return true;
}

bool ToFloat(const json& v, float& out) {
    if (!v.is_number()) return false;
    out = v.get<float>();
    return true;
}

// An array must have exactly N numbers, while an object may leave components out: {"y": 2} read as
// a Vector2 gives (0, 2), but [2] is refused. The name table limits N to 3.
template <size_t N>
bool ToFloats(const json& v, float (&out)[N]) {
    static const char* const kNames[] = {"x", "y", "z"};
    if (v.is_array()) {
        if (v.size() != N) return false;
        for (size_t i = 0; i < N; ++i)
            if (!ToFloat(v[i], out[i])) return false;
        return true;
    }
    if (!v.is_object()) return false;
    for (size_t i = 0; i < N; ++i) {
        out[i] = 0;
        auto it = v.find(kNames[i]);
        if (it != v.end() && !ToFloat(*it, out[i])) return false;
    }
    return true;
}

// Read picks one of these overloads by its element type. None converts between kinds: "1" is no
// number and 1 is no flag.
bool Convert(const json& v, int32_t& out) { return ToInt(v, out); }
bool Convert(const json& v, float& out) { return ToFloat(v, out); }
bool Convert(const json& v, std::string& out) {
    if (!v.is_string()) return false;
    out = v.get<std::string>();
    return true;
}
bool Convert(const json& v, bool& out) {
    if (!v.is_boolean()) return false;
    out = v.get<bool>();
    return true;
}
bool Convert(const json& v, Vector2& out) {
    float f[2];
    if (!ToFloats(v, f)) return false;
    out = {f[0], f[1]};
    return true;
}
bool Convert(const json& v, Vector3& out) {
    float f[3];
    if (!ToFloats(v, f)) return false;
    out = {f[0], f[1], f[2]};
    return true;
}

// An absent key leaves `out` as it was, but an empty list empties it. `what` ends the message, as
// in "Ints" entry 1 is not a 32-bit integer, with entries counted from 0.
template <class T>
bool Read(const json& data, const char* key, std::vector<T>& out, std::string& error, const char* what) {
    const json* list = nullptr;
    if (!ListAt(data, key, list, error)) return false;
    if (!list) return true;
    std::vector<T> values;
    values.reserve(list->size());
    for (size_t i = 0; i < list->size(); ++i) {
        T v{};
        if (!Convert((*list)[i], v)) {
            error = std::string("\"") + key + "\" entry " + std::to_string(i) + " is not " + what;
            return false;
        }
        values.push_back(std::move(v));
    }
    out = std::move(values);
    return true;
}

}  // namespace

bool ReadList(const json& d, const char* key, std::vector<int32_t>& out, std::string& error) {
    return Read(d, key, out, error, "a 32-bit integer");
}
bool ReadList(const json& d, const char* key, std::vector<float>& out, std::string& error) {
    return Read(d, key, out, error, "a number");
}
bool ReadList(const json& d, const char* key, std::vector<std::string>& out, std::string& error) {
    return Read(d, key, out, error, "a text");
}
bool ReadList(const json& d, const char* key, std::vector<bool>& out, std::string& error) {
    const json* list = nullptr;
    if (!ListAt(d, key, list, error)) return false;
    if (!list) return true;
    std::vector<bool> values;
    values.reserve(list->size());
    for (size_t i = 0; i < list->size(); ++i) {
        bool v = false;
        if (!Convert((*list)[i], v)) {
            error = std::string("\"") + key + "\" entry " + std::to_string(i) + " is not a flag";
            return false;
        }
        values.push_back(v);
    }
    out = std::move(values);
    return true;
}
bool ReadList(const json& d, const char* key, std::vector<Vector2>& out, std::string& error) {
    return Read(d, key, out, error, "a two-number vector");
}
bool ReadList(const json& d, const char* key, std::vector<Vector3>& out, std::string& error) {
    return Read(d, key, out, error, "a three-number vector");
}

// References that resolve to none are kept as empty entries, so each position in `out` matches its
// position in the data.
bool ReadList(const json& d, const char* key, std::vector<Ref<Object>>& out, const TemplateScope& scope,
              std::string& error) {
    const json* list = nullptr;
    if (!ListAt(d, key, list, error)) return false;
    if (!list) return true;
    std::vector<Ref<Object>> values;
    values.reserve(list->size());
    for (size_t i = 0; i < list->size(); ++i) {
        bool ok = true;
        std::string why;
        Object* o = scope.Resolve((*list)[i], ok, why);
        if (!ok) {
            error = std::string("\"") + key + "\" entry " + std::to_string(i) + ": " + why;
            return false;
        }
        values.emplace_back(o);
    }
    out = std::move(values);
    return true;
}

// An absent key and a number out of range both give false, and `out` then keeps the default the
// caller put there.
bool ReadInt(const json& d, const char* key, int32_t& out) {
    if (!d.is_object()) return false;
    auto it = d.find(key);
    return it != d.end() && ToInt(*it, out);
}

bool ReadFloat(const json& d, const char* key, float& out) {
    if (!d.is_object()) return false;
    auto it = d.find(key);
    return it != d.end() && ToFloat(*it, out);
}

// `error` is written only when the reference is malformed; an absent key returns false without a
// reason.
bool ReadObject(const json& d, const char* key, Ref<Object>& out, const TemplateScope& scope, std::string& error) {
    if (!d.is_object()) return false;
    auto it = d.find(key);
    if (it == d.end()) return false;
    bool ok = true;
    Object* o = scope.Resolve(*it, ok, error);
    if (!ok) return false;
    out = Ref<Object>(o);
    return true;
}

}  // namespace fields
}  // namespace engine
