#pragma once
// A property view over the public fields of the level records, for the
// authoring tool's property panels.
//
// C++ has no field reflection, so a record's view comes from the key list
// that also writes and reads its document (Fields(io, record) in the
// record's .cpp): every key names the field it stands for, in the document's
// order. DynTableBuilder walks that list once per record type and notes
// each field's place in the record; a record's DynFieldsOf answers that
// table. Labels (DynPropInfo) are attached by key: the view lists a field
// under its label's Name when it has one, under its key otherwise, and
// leaves out the ones labelled Ignore. Enumeration fields carry their
// values' labels as well. A vector written as three keys is three float
// fields; lists and parameter objects are listed but read as monostate.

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
    std::string_view name;  // the record's key
    std::optional<DynPropInfo> label;
    size_t offset = 0;  // of the field, from the start of the (most derived) record
    DynValue (*get)(const void* field) = nullptr;
    // False when the value is not of the field's kind (nothing changes).
    bool (*set)(void* field, const DynValue& value) = nullptr;
    std::span<const DynEnumValue> enumValues;  // empty unless an enumeration
};

// The label of one key of a record.
struct DynLabel {
    std::string_view key;
    DynPropInfo label;
    std::span<const DynEnumValue> enumValues = {};
};

// One listed field of one object.
class DynObjectProp {
public:
    DynObjectProp(void* obj, std::string name, const DynFieldInfo* field)
        : RefObject(obj), Name(std::move(name)), info(field) {}
    DynValue Get() const { return info->get(Field()); }
    bool Set(const DynValue& value) const { return info->set(Field(), value); }
    void* Field() const { return static_cast<char*>(RefObject) + info->offset; }

    void* RefObject;
    std::string Name;
    const DynFieldInfo* info;
};

class DynObject {
public:
    // T is a record with a field table: DynFieldsOf(const T*) found by lookup.
    // The table of a polymorphic record is its dynamic class's, placed from
    // the most derived object.
    template <class T>
        requires requires(const T* p) { { DynFieldsOf(p) } -> std::convertible_to<std::span<const DynFieldInfo>>; }
    explicit DynObject(T& obj) : DynObject(MostDerived(&obj), DynFieldsOf(static_cast<const T*>(&obj))) {}

    const std::vector<DynObjectProp>& props() const { return props_; }
    // The listed field shown under `name`; nullptr when none.
    const DynObjectProp* Find(std::string_view name) const;

    template <class T>
    static void* MostDerived(T* obj) {
        if constexpr (std::is_polymorphic_v<T>) return dynamic_cast<void*>(obj);
        else return static_cast<void*>(obj);
    }

private:
    DynObject(void* obj, std::span<const DynFieldInfo> fields);
    std::vector<DynObjectProp> props_;
};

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

// The key-list visitor that makes a field table: Fields(builder, prototype)
// over a record of the table's type, then Take(). It offers what the key
// lists call (io(key, field), io.Vector(kx, ky, kz, v), io.Kind(type)).
class DynTableBuilder {
public:
    template <class R>
    DynTableBuilder(const R& prototype, std::span<const DynLabel> labels)
        : record_(static_cast<const char*>(DynObject::MostDerived(const_cast<R*>(&prototype)))), labels_(labels) {}

    template <class F>
    void operator()(const char* key, const F& field) {
        DynFieldInfo f{key, std::nullopt, static_cast<size_t>(reinterpret_cast<const char*>(&field) - record_),
                       [](const void* p) { return dyn_detail::ToDyn(*static_cast<const F*>(p)); },
                       [](void* p, const DynValue& v) { return dyn_detail::FromDyn(*static_cast<F*>(p), v); },
                       {}};
        for (const DynLabel& l : labels_)
            if (l.key == f.name) {
                f.label = l.label;
                f.enumValues = l.enumValues;
            }
        fields_.push_back(f);
    }
    template <class V>
    void Vector(const char* kx, const char* ky, const char* kz, const V& v) {
        (*this)(kx, v.x);
        (*this)(ky, v.y);
        (*this)(kz, v.z);
    }
    void Kind(const int32_t& type) { (*this)("type", type); }

    std::vector<DynFieldInfo> Take() { return std::move(fields_); }

private:
    const char* record_;
    std::span<const DynLabel> labels_;
    std::vector<DynFieldInfo> fields_;
};

}  // namespace vaskor::authoring
