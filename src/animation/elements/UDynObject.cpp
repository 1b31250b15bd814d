/*
 * Converts a property bag between three forms: template JSON, the packed lists of UDynObject, and
 * a name-to-value view. Read takes JSON into lists without checking that they agree with each
 * other; ToDict does that when it walks the names in order and draws values from the lists.
 * FromDict packs a view back in the same drawing order, so its result can be read by ToDict again.
 * These three build their result in a local and move it out at the end, which keeps the target
 * intact on an error. ConvertToStoredKind fits a new value to a property's kind before it enters
 * the view.
 */
#include "animation/elements/UDynObject.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/Log.h"
#include "engine/TemplateFields.h"

namespace vaskor::animation {

using core::Log;

using engine::Vector2;
using engine::Vector3;
using ObjectRef = engine::Ref<engine::Object>;

const char* DynErrorText(DynError e) {
    switch (e) {
        case DynError::None: return "no error";
        case DynError::Range: return "a value list is shorter than its properties need";
        case DynError::Cast: return "a value of a kind the bag cannot store";
    }
    return "unknown error";
}

namespace {

// The next unread entry of a list, or false when the list is used up.
template <class T>
bool Next(const std::vector<T>& list, size_t& cursor, T& out) {
    if (cursor >= list.size()) return false;
    out = list[cursor++];
    return true;
}

}  // namespace

// With names b, a, types 0, 7, Ints 5, 2 and a single vector (1, 1), b takes 5, then a takes the 2
// as its count and becomes (1, 1), (0, 0). List entries left over at the end are ignored, as are
// types beyond the last name.
DynError UDynObject::ToDict(PropertyView& out) const {
    // Names and types are parallel: a type list shorter than the names is
    // the same kind of fault as a short value list.
    if (PropTypeList.size() < PropNameList.size()) return DynError::Range;
    PropertyView view;
    // One cursor per list, not per kind: Int and ListVec2 advance `ints` together, Vec2 and
    // ListVec2 advance `v2`.
    size_t ints = 0, floats = 0, strings = 0, bools = 0, v3 = 0, v2 = 0, objects = 0;
    for (size_t i = 0; i < PropNameList.size(); ++i) {
        PropValue value;
        bool ok = true;
        switch (PropTypeList[i]) {
            case RawType::Int: {
                int32_t v = 0;
                ok = Next(Ints, ints, v);
                value = v;
                break;
            }
            case RawType::Float: {
                float v = 0;
                ok = Next(Floats, floats, v);
                value = v;
                break;
            }
            case RawType::String: {
                std::string v;
                ok = Next(Strings, strings, v);
                value = std::move(v);
                break;
            }
            case RawType::Bool: {
                bool v = false;
                ok = bools < Bools.size();
                if (ok) v = Bools[bools++];
                value = v;
                break;
            }
            case RawType::Vec3: {
                Vector3 v;
                ok = Next(Vector3s, v3, v);
                value = v;
                break;
            }
            case RawType::Vec2: {
                Vector2 v;
                ok = Next(Vector2s, v2, v);
                value = v;
                break;
            }
            case RawType::Object: {
                ObjectRef v;
                ok = Next(Objects, objects, v);
                value = v;
                break;
            }
            case RawType::ListVec2: {
                int32_t n = 0;
                ok = Next(Ints, ints, n) && n >= 0 && n <= kMaxListPoints;
                // Leaves before the count is used as a size; a count of -1 cast to size_t would
                // ask for a huge vector.
                if (!ok) break;
                std::vector<Vector2> points(static_cast<size_t>(n));
                for (size_t k = 0; k < points.size(); ++k)
                    if (v2 + k < Vector2s.size()) points[k] = Vector2s[v2 + k];  // past the end: (0, 0)
                // Moves by the full count even past the end, so a Vec2 that follows a padded list
                // finds nothing left and gives Range.
                v2 += static_cast<size_t>(n);
                value = std::move(points);
                break;
            }
            // No cursor moves here, so the properties after it still get their own values.
            default: break;  // an unknown kind reads as none
        }
        if (!ok) return DynError::Range;
        const std::string& name = PropNameList[i];
        // Tested after the value was drawn, so the duplicate still uses up its entry: names hp,
        // hp, mp with Ints 1, 2, 3 give hp 1 and mp 3.
        if (view.find(name) != view.end()) {
            Log::e("same key in ElementInfo key:" + name);
            continue;
        }
        view.emplace(name, std::move(value));
    }
    out = std::move(view);
    return DynError::None;
}

// The case numbers are the positions of the alternatives in PropValue, so reordering that variant
// changes what is stored. The two wide number kinds, 9 and 10, fall to the default and leave `out`
// alone.
bool KindOf(const PropValue& v, RawType& out) {
    switch (v.index()) {
        case 0: out = RawType::Object; return true;  // none
        case 1: out = RawType::Int; return true;
        case 2: out = RawType::Float; return true;
        case 3: out = RawType::String; return true;
        case 4: out = RawType::Bool; return true;
        case 5: out = RawType::Vec3; return true;
        case 6: out = RawType::Vec2; return true;
        case 7: out = RawType::ListVec2; return true;
        case 8: out = RawType::Object; return true;
        default: return false;
    }
}

DynError UDynObject::FromDict(const PropertyView& view, UDynObject& out) {
    UDynObject bag;
    for (const auto& [name, value] : view) {
        RawType kind;
        if (!KindOf(value, kind)) return DynError::Cast;
        if (const auto* list = std::get_if<std::vector<Vector2>>(&value);
            list && list->size() > static_cast<size_t>(kMaxListPoints))
            return DynError::Cast;  // its count would not fit the count entry a reader accepts
        bag.PropNameList.push_back(name);
        bag.PropTypeList.push_back(kind);
        std::visit(
            [&bag](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // None is stored as an empty reference, so ToDict later returns it as an object
                // value; ConvertToStoredKind treats the two alike.
                if constexpr (std::is_same_v<T, std::monostate>) bag.Objects.emplace_back();
                else if constexpr (std::is_same_v<T, int32_t>) bag.Ints.push_back(v);
                else if constexpr (std::is_same_v<T, float>) bag.Floats.push_back(v);
                else if constexpr (std::is_same_v<T, std::string>) bag.Strings.push_back(v);
                else if constexpr (std::is_same_v<T, bool>) bag.Bools.push_back(v);
                else if constexpr (std::is_same_v<T, Vector3>) bag.Vector3s.push_back(v);
                else if constexpr (std::is_same_v<T, Vector2>) bag.Vector2s.push_back(v);
                else if constexpr (std::is_same_v<T, std::vector<Vector2>>) {
                    // The count must enter Ints at this property's turn. A view with a = (1, 1),
                    // (0, 0) and b = 5 gives Ints 2, 5, and ToDict draws them in that order.
                    bag.Ints.push_back(static_cast<int32_t>(v.size()));
                    bag.Vector2s.insert(bag.Vector2s.end(), v.begin(), v.end());
                } else if constexpr (std::is_same_v<T, ObjectRef>) bag.Objects.push_back(v);
            },
            value);
    }
    out = std::move(bag);
    return DynError::None;
}

bool UDynObject::Read(const nlohmann::json& j, const engine::TemplateScope& scope, UDynObject& out,
                      std::string& error) {
    if (!j.is_object()) {
        error = "a bag is a JSON object";
        return false;
    }
    namespace f = engine::fields;
    UDynObject bag;
    std::vector<int32_t> types;
    // Stops at the first list that fails, so `error` describes that one.
    if (!f::ReadList(j, "PropNameList", bag.PropNameList, error) || !f::ReadList(j, "PropTypeList", types, error) ||
        !f::ReadList(j, "Ints", bag.Ints, error) || !f::ReadList(j, "Floats", bag.Floats, error) ||
        !f::ReadList(j, "Strings", bag.Strings, error) || !f::ReadList(j, "Bools", bag.Bools, error) ||
        !f::ReadList(j, "Vector3s", bag.Vector3s, error) || !f::ReadList(j, "Vector2s", bag.Vector2s, error) ||
        !f::ReadList(j, "Objects", bag.Objects, scope, error))
        return false;
    bag.PropTypeList.reserve(types.size());
    // Unknown numbers are kept as they are; RawType has a fixed int32_t base, so the cast holds
    // any of them, and ToDict reads them as none.
    for (int32_t t : types) bag.PropTypeList.push_back(static_cast<RawType>(t));
    out = std::move(bag);
    return true;
}

namespace {

// A number of the view as a double; false for other kinds.
bool AsNumber(const PropValue& v, double& out) {
    if (auto* i = std::get_if<int32_t>(&v)) out = *i;
    else if (auto* f = std::get_if<float>(&v)) out = *f;
    else if (auto* l = std::get_if<int64_t>(&v)) out = static_cast<double>(*l);
    else if (auto* d = std::get_if<double>(&v)) out = *d;
    else return false;
    return true;
}

bool IsObjectKind(const PropValue& v) {
    return std::holds_alternative<std::monostate>(v) || std::holds_alternative<ObjectRef>(v);
}

}  // namespace

bool ConvertToStoredKind(const PropValue& stored, const PropValue& value, PropValue& out) {
    if (std::holds_alternative<int32_t>(stored)) {
        // The comma assigns `out` and then returns true; the refusing paths return before any
        // assignment.
        if (auto* i = std::get_if<int32_t>(&value)) return out = *i, true;
        if (auto* l = std::get_if<int64_t>(&value)) {
            if (*l < std::numeric_limits<int32_t>::min() || *l > std::numeric_limits<int32_t>::max()) return false;
            return out = static_cast<int32_t>(*l), true;
        }
        double d = 0;
        // Takes 7.0 as 7 and refuses 7.5, NaN and infinities; the range test below must precede
        // the cast, which is undefined for a double outside int32_t.
        if (!AsNumber(value, d) || !std::isfinite(d) || std::trunc(d) != d) return false;
        if (d < std::numeric_limits<int32_t>::min() || d > std::numeric_limits<int32_t>::max()) return false;
        return out = static_cast<int32_t>(d), true;
    }
    if (std::holds_alternative<float>(stored)) {
        double d = 0;
        // Size is checked but not precision: the integer 16777217 is accepted and stored as
        // 16777216.
        if (!AsNumber(value, d) || !std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
        return out = static_cast<float>(d), true;
    }
    if (IsObjectKind(stored)) {
        if (!IsObjectKind(value)) return false;
        return out = value, true;
    }
    // Text, booleans, vectors and point lists arrive here. A list's length is not checked;
    // FromDict refuses one that is too long.
    if (stored.index() != value.index()) return false;
    out = value;
    return true;
}

}  // namespace vaskor::animation
