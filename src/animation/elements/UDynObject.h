#pragma once
// The property bag of a battle-scene element, and its name-to-value view.
//
// Template form of a bag (a JSON object, every list optional and empty when
// absent; list shapes as in engine/TemplateFields.h):
//   {"PropNameList": ["b", "a"], "PropTypeList": [0, 7],
//    "Ints": [5, 2], "Floats": [], "Strings": [], "Bools": [],
//    "Vector3s": [], "Vector2s": [[1, 1]], "Objects": [{"$object": "Gate", "$component": "ElementInfo"}]}
// PropTypeList holds RawType values. The k-th property of a kind takes the
// next unread entry of that kind's list; a ListVec2 takes one entry of Ints
// (its point count n) and the next n entries of Vector2s, so Int and
// ListVec2 share Ints, Vec2 and ListVec2 share Vector2s.

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class TemplateScope;
}

namespace vaskor::animation {

enum class RawType : int32_t { Int = 0, Float = 1, String = 2, Bool = 3, Vec3 = 4, Vec2 = 5, Object = 6, ListVec2 = 7 };

// One value of the view. The last two kinds are numbers that came from
// elsewhere (a 64-bit integer, a double); a bag cannot store them.
using PropValue = std::variant<std::monostate, int32_t, float, std::string, bool, engine::Vector3, engine::Vector2,
                               std::vector<engine::Vector2>, engine::Ref<engine::Object>, int64_t, double>;

// Sorted by name, ascending (byte order).
using PropertyView = std::map<std::string, PropValue, std::less<>>;

enum class DynError {
    None,
    Range,  // a value list is shorter than the properties of its kind need
    Cast,   // a view value of a kind a bag cannot store
};
const char* DynErrorText(DynError e);

class UDynObject {
public:
    std::vector<std::string> PropNameList;
    std::vector<RawType> PropTypeList;
    std::vector<int32_t> Ints;
    std::vector<float> Floats;
    std::vector<std::string> Strings;
    std::vector<bool> Bools;
    std::vector<engine::Vector3> Vector3s;
    std::vector<engine::Vector2> Vector2s;
    std::vector<engine::Ref<engine::Object>> Objects;

    // A ListVec2 longer than this is a range error: the count comes from
    // downloaded content, and points past Vector2s are filled in.
    static constexpr int32_t kMaxListPoints = 1 << 20;

    // Bag to view. On an error `out` is left as it was. A name met twice
    // logs "same key in ElementInfo key:" with the name and keeps the first
    // value; a kind outside RawType reads as none.
    DynError ToDict(PropertyView& out) const;
    // View to a new bag, properties in the view's (sorted) order. On an
    // error `out` is left as it was.
    static DynError FromDict(const PropertyView& view, UDynObject& out);

    // The template form above; false with the reason (and `out` untouched)
    // on a malformed field.
    static bool Read(const nlohmann::json& j, const engine::TemplateScope& scope, UDynObject& out, std::string& error);
};

// The RawType a view value is stored as; false for the kinds a bag cannot
// store.
bool KindOf(const PropValue& v, RawType& out);

// `value` in the kind of `stored` (a property's current value): a number
// becomes a 32-bit integer when whole and in range, or a float; none and
// objects stand for each other; other kinds must match. False when it does
// not fit; `out` is then untouched.
bool ConvertToStoredKind(const PropValue& stored, const PropValue& value, PropValue& out);

}  // namespace vaskor::animation
