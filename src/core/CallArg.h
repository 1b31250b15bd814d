#pragma once
// A value handed to a callback that may be a script function: nil, bool,
// integer, number, text, an engine object, or any other client value (which
// the script binding layer pushes when it knows its type).

#include <any>
#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>

#include "engine/Object.h"

namespace vaskor::core {

struct Nil {};

class CallArg {
public:
    using Value = std::variant<Nil, bool, int64_t, double, std::string, engine::Ref<engine::Object>, std::any>;

    CallArg() = default;
    CallArg(std::nullptr_t) {}
    CallArg(bool b) : v_(b) {}
    template <class T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
    CallArg(T i) : v_(static_cast<int64_t>(i)) {}
    template <class T>
        requires std::is_enum_v<T>
    CallArg(T e) : v_(static_cast<int64_t>(e)) {}
    CallArg(double d) : v_(d) {}
    CallArg(float f) : v_(static_cast<double>(f)) {}
    CallArg(const char* s) : v_(std::string(s ? s : "")) {}
    CallArg(std::string s) : v_(std::move(s)) {}
    CallArg(std::string_view s) : v_(std::string(s)) {}
    CallArg(engine::Object* o) : v_(engine::Ref<engine::Object>(o)) {}
    template <class T>
        requires std::is_base_of_v<engine::Object, T>
    CallArg(T* o) : v_(engine::Ref<engine::Object>(static_cast<engine::Object*>(o))) {}
    // Any other client value.
    template <class T>
    static CallArg Any(T v) {
        CallArg a;
        a.v_ = std::any(std::move(v));
        return a;
    }

    const Value& value() const { return v_; }
    bool IsNil() const { return std::holds_alternative<Nil>(v_); }

private:
    Value v_;
};

}  // namespace vaskor::core
