#pragma once
// What the level records' writers and readers share (the .cpp files of this
// folder only): keys written in the order of the calls, keys that are absent
// on reading keep the record's default, a value of the wrong kind fails the
// read with the key's name. Enumerations are written as their integers,
// parameter objects as they are, vectors as three float keys.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "authoring/level/ListJsonConverter.h"
#include "engine/JsonValue.h"
#include "engine/Math.h"

namespace vaskor::authoring::level_json {

using ojson = nlohmann::ordered_json;

inline void RequireObject(const ojson& j, const char* what) {
    if (!j.is_object()) throw LevelReadError(std::string(what) + ": not a JSON object but " + j.type_name());
}

template <class T>
void Put(ojson& j, const char* key, const T& v) {
    if constexpr (std::is_enum_v<T>)
        j[key] = static_cast<std::underlying_type_t<T>>(v);
    else if constexpr (std::is_same_v<T, engine::JsonValue>)
        j[key] = ojson(*v);
    else
        j[key] = v;
}

// Whether a JSON number fits a field of type T (an integer, a float, or
// the integer under an enumeration): an integer field takes a number inside
// its range (a fraction is cut, as the JSON library does), a float field
// one inside the float range. A larger one would read as another value (an
// integer cut to its low bits, a number cast out of range) or as an
// infinity the writer puts down as null. What is no number is left to the
// library's own kind check.
template <class T>
bool FitsField(const ojson& v) {
    if constexpr (std::is_enum_v<T>) {
        return FitsField<std::underlying_type_t<T>>(v);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!v.is_number_float()) return true;
        const double d = v.get<double>();
        return std::isfinite(d) && std::fabs(d) <= static_cast<double>(std::numeric_limits<T>::max());
    } else {
        static_assert(std::is_integral_v<T> && std::is_signed_v<T>, "the level records hold signed integers");
        using L = std::numeric_limits<T>;
        if (v.is_number_unsigned()) return v.get<uint64_t>() <= static_cast<uint64_t>(L::max());
        if (v.is_number_integer()) return v.get<int64_t>() >= L::min() && v.get<int64_t>() <= L::max();
        if (!v.is_number_float()) return true;
        const double d = v.get<double>();  // L::min() is a power of two: both bounds are exact
        return d >= static_cast<double>(L::min()) && d < -static_cast<double>(L::min());
    }
}

template <class T>
struct IsNumberList : std::false_type {};
template <class E>
struct IsNumberList<std::vector<E>> : std::bool_constant<std::is_enum_v<E> || std::is_arithmetic_v<E>> {};

template <class T>
void RequireFits(const ojson& v, const char* key) {
    if (!FitsField<T>(v)) throw LevelReadError(std::string("\"") + key + "\": " + v.dump() + " does not fit the field");
}

template <class T>
void Take(const ojson& j, const char* key, T& v) {
    auto it = j.find(key);
    if (it == j.end()) return;
    try {
        if constexpr (std::is_enum_v<T>) {
            RequireFits<T>(*it, key);
            v = static_cast<T>(it->template get<std::underlying_type_t<T>>());
        } else if constexpr (std::is_same_v<T, engine::JsonValue>) {
            // A parameter object; null stays null, as it was written.
            if (!it->is_object() && !it->is_null())
                throw LevelReadError(std::string("\"") + key + "\": not a JSON object but " + it->type_name());
            v = nlohmann::json(*it);
        } else {
            if constexpr (std::is_arithmetic_v<T>) {
                if (!it->is_number() && !(std::is_same_v<T, bool> && it->is_boolean()))
                    throw LevelReadError(std::string("\"") + key + "\": not a number but " + it->type_name());
                if constexpr (!std::is_same_v<T, bool>) RequireFits<T>(*it, key);
            } else if constexpr (IsNumberList<T>::value) {
                if (it->is_array())
                    for (const auto& e : *it)
                        if constexpr (!std::is_same_v<typename T::value_type, bool>) RequireFits<typename T::value_type>(e, key);
            }
            it->get_to(v);
        }
    } catch (const nlohmann::json::exception& e) {
        throw LevelReadError(std::string("\"") + key + "\": " + e.what());
    }
}

inline void PutVector(ojson& j, const char* kx, const char* ky, const char* kz, const engine::Vector3& v) {
    j[kx] = v.x;
    j[ky] = v.y;
    j[kz] = v.z;
}

inline void TakeVector(const ojson& j, const char* kx, const char* ky, const char* kz, engine::Vector3& v) {
    Take(j, kx, v.x);
    Take(j, ky, v.y);
    Take(j, kz, v.z);
}

// The way-point kind as text: an integer gives its decimal digits, a text is
// taken as it is; anything else has no kind.
inline bool KindText(const ojson& v, std::string& out) {
    if (v.is_number_integer()) {
        out = v.dump();
        return true;
    }
    if (v.is_string()) {
        out = v.get<std::string>();
        return true;
    }
    return false;
}

// The "type" field itself: a number, or a text holding a whole number.
inline void TakeKind(const ojson& j, int32_t& type) {
    auto it = j.find("type");
    if (it == j.end()) return;
    if (it->is_string()) {
        const std::string s = it->get<std::string>();
        int32_t v = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (ec != std::errc() || end != s.data() + s.size())
            throw LevelReadError("\"type\": \"" + s + "\" is not a whole number");
        type = v;
        return;
    }
    Take(j, "type", type);
}

// One list of a record's keys serves both directions: a record's
// Fields(io, record) names each key once, and the writer or the reader
// passed as `io` puts or takes it.
//   io(key, field)               a plain key
//   io.Vector(kx, ky, kz, v)     a vector as three float keys
//   io.Kind(field)               the way-point kind "type"
struct FieldWriter {
    ojson& j;
    template <class T>
    void operator()(const char* key, const T& v) { Put(j, key, v); }
    void Vector(const char* kx, const char* ky, const char* kz, const engine::Vector3& v) { PutVector(j, kx, ky, kz, v); }
    void Kind(const int32_t& type) { Put(j, "type", type); }
};

struct FieldReader {
    const ojson& j;
    template <class T>
    void operator()(const char* key, T& v) { Take(j, key, v); }
    void Vector(const char* kx, const char* ky, const char* kz, engine::Vector3& v) { TakeVector(j, kx, ky, kz, v); }
    void Kind(int32_t& type) { TakeKind(j, type); }
};

// R is T, const or not (the writer visits a const record, the reader a
// mutable one).
template <class R, class T>
concept RecordOf = std::is_same_v<std::remove_const_t<R>, T>;

// A record as a JSON object of its keys.
template <class T>
void WriteRecord(ojson& j, const T& v) {
    if (!j.is_object()) j = ojson::object();
    FieldWriter w{j};
    Fields(w, v);
}

// Reads the keys present; `what` names the record in the error.
template <class T>
void ReadRecord(const ojson& j, T& v, const char* what) {
    RequireObject(j, what);
    FieldReader r{j};
    Fields(r, v);
}

// The text of a level document, and a level read from one (false with the
// reason; `out` is left alone then).
template <class L>
std::string WriteDocument(const L& level, int indent) {
    ojson j;
    WriteRecord(j, level);
    return j.dump(indent);
}

template <class L>
bool ReadDocument(std::string_view text, L& out, std::string* error) {
    try {
        L level;
        ReadRecord(ojson::parse(text), level, "level");
        out = std::move(level);
        return true;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
}

}  // namespace vaskor::authoring::level_json

namespace vaskor::authoring {

template <class T>
void AbstractListJsonConverter<T>::WriteJson(nlohmann::ordered_json& out, const PolyList<T>& list) const {
    out = nlohmann::ordered_json::array();
    for (const auto& item : list) {
        nlohmann::ordered_json e = nlohmann::ordered_json::object();
        if (item) item->WriteJson(e);
        out.push_back(std::move(e));
    }
}

template <class T>
PolyList<T> AbstractListJsonConverter<T>::ReadJson(const nlohmann::ordered_json& in) const {
    if (!in.is_array()) throw LevelReadError(std::string("way points: not a JSON array but ") + in.type_name());
    PolyList<T> list;
    for (const auto& element : in) list.push_back(OnCreateItem(element));
    return list;
}

template <class T>
std::shared_ptr<T> AbstractListJsonConverter<T>::OnCreateItem(const nlohmann::ordered_json& element) const {
    level_json::RequireObject(element, "way point");
    auto it = element.find(typeKey);
    if (it == element.end()) throw LevelReadError("way point without \"type\"");
    std::string kind;
    if (!level_json::KindText(*it, kind)) throw LevelReadError("way point \"type\" " + it->dump() + " is no kind");
    auto found = typeMap().find(kind);
    if (found == typeMap().end()) throw LevelReadError("way point of unknown \"type\" " + it->dump());
    std::shared_ptr<T> item = found->second();
    item->ReadJson(element);
    return item;
}

}  // namespace vaskor::authoring
