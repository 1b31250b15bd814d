#pragma once
// A property view over the public fields of the level records, for the
// authoring tool's property panels.
//
// C++ has no field reflection, so each record that the panels show carries a
// hand-written field table (DynFieldsOf overloads next to the record): every
// public field in declaration order, with its optional DynPropInfo label. The
// view lists a field under its label's Name when it has one, under its own
// name otherwise, and leaves out the ones labelled Ignore. Enumeration fields
// carry their values' labels as well.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace vaskor::authoring {

// The label of a field or an enumeration value.
struct DynPropInfo {
    std::string_view Name;
    bool Ignore = false;
};

// A field's value as the view reads and writes it; enumerations travel as
// their integer value, fields the view cannot edit (lists, parameter objects)
// read as monostate.
using DynValue = std::variant<std::monostate, bool, int32_t, int64_t, float, std::string>;

struct DynEnumValue {
    int32_t value = 0;
    std::string_view name;
    std::optional<DynPropInfo> label;
};

struct DynFieldInfo {
    std::string_view name;
    std::optional<DynPropInfo> label;
    DynValue (*get)(const void* obj) = nullptr;
    // False when the value is not of the field's kind (nothing changes).
    bool (*set)(void* obj, const DynValue& value) = nullptr;
    std::span<const DynEnumValue> enumValues;  // empty unless an enumeration
};

// One listed field of one object.
class DynObjectProp {
public:
    DynObjectProp(void* obj, std::string name, const DynFieldInfo* field)
        : RefObject(obj), Name(std::move(name)), info(field) {}
    DynValue Get() const { return info->get(RefObject); }
    bool Set(const DynValue& value) const { return info->set(RefObject, value); }

    void* RefObject;
    std::string Name;
    const DynFieldInfo* info;
};

class DynObject {
public:
    // T is a record with a field table: DynFieldsOf(const T*) found by lookup.
    template <class T>
        requires requires(const T* p) { { DynFieldsOf(p) } -> std::convertible_to<std::span<const DynFieldInfo>>; }
    explicit DynObject(T& obj) : DynObject(static_cast<void*>(&obj), DynFieldsOf(static_cast<const T*>(&obj))) {}

    const std::vector<DynObjectProp>& props() const { return props_; }
    // The listed field shown under `name`; nullptr when none.
    const DynObjectProp* Find(std::string_view name) const;

private:
    DynObject(void* obj, std::span<const DynFieldInfo> fields);
    std::vector<DynObjectProp> props_;
};

// Builds a field table entry from a member pointer:
// DynField<RTSDropScoreData, &RTSDropScoreData::score>("score", label). The
// owner is named because the member may be declared in a base of it.
namespace dyn_detail {

template <class F>
DynValue ToDyn(const F& v) {
    if constexpr (std::is_enum_v<F>)
        return static_cast<int32_t>(v);
    else if constexpr (std::is_same_v<F, bool> || std::is_same_v<F, int32_t> || std::is_same_v<F, int64_t> ||
                       std::is_same_v<F, float> || std::is_same_v<F, std::string>)
        return v;
    else
        return std::monostate{};
}

template <class F>
bool FromDyn(F& field, const DynValue& v) {
    if constexpr (std::is_enum_v<F>) {
        if (auto* i = std::get_if<int32_t>(&v)) return field = static_cast<F>(*i), true;
        return false;
    } else if constexpr (std::is_same_v<F, bool> || std::is_same_v<F, int32_t> || std::is_same_v<F, int64_t> ||
                         std::is_same_v<F, float> || std::is_same_v<F, std::string>) {
        if (auto* x = std::get_if<F>(&v)) return field = *x, true;
        return false;
    } else {
        return false;
    }
}

}  // namespace dyn_detail

template <class Owner, auto Member>
constexpr DynFieldInfo DynField(std::string_view name, std::optional<DynPropInfo> label = std::nullopt,
                                std::span<const DynEnumValue> enumValues = {}) {
    return DynFieldInfo{
        name, label,
        [](const void* o) { return dyn_detail::ToDyn(static_cast<const Owner*>(o)->*Member); },
        [](void* o, const DynValue& v) { return dyn_detail::FromDyn(static_cast<Owner*>(o)->*Member, v); },
        enumValues};
}

}  // namespace vaskor::authoring
