/*
 * Carries calls to the Android side as boxed arguments and typed results, checking the kind on
 * each read so that a mismatch surfaces as a Java-style exception. AndroidJavaObject is the
 * failing default that subclasses override. AndroidJavaClass finds a class's static side in a
 * process-wide, locked table and keeps its own share of it. ScriptedJavaCalls records calls and
 * answers them from handlers set beforehand.
 */
#include "engine/AndroidJavaObject.h"

#include <cstdio>

namespace engine {

namespace {
[[noreturn]] void WrongKind(const char* wanted) {
    throw AndroidJavaException(std::string("java.lang.ClassCastException: the value is not ") + wanted);
}
}  // namespace

const std::string& JavaArg::text() const {
    // The result is a reference, so a null text needs an empty string that outlives the call.
    static const std::string kEmpty;
    if (kind() != Kind::Text) WrongKind("a String");
    // Kind is the variant's index, so the enumerators and the alternatives must stay in the same
    // order: Text 0, Int 1, Flag 2, Float 3.
    const auto& t = std::get<0>(value_);
    return t ? *t : kEmpty;
}

int32_t JavaArg::intValue() const {
    if (kind() != Kind::Int) WrongKind("an int");
    return std::get<1>(value_);
}

bool JavaArg::flag() const {
    if (kind() != Kind::Flag) WrongKind("a boolean");
    return std::get<2>(value_);
}

float JavaArg::floatValue() const {
    if (kind() != Kind::Float) WrongKind("a float");
    return std::get<3>(value_);
}

std::string JavaArg::Describe() const {
    switch (kind()) {
        // Null prints without quotes, which tells it apart from an empty text or from the text
        // "null".
        case Kind::Text: return isNull() ? "null" : "\"" + text() + "\"";
        case Kind::Int: return std::to_string(intValue());
        case Kind::Flag: return flag() ? "true" : "false";
        case Kind::Float: {
            char buf[32];
            // %g drops trailing zeros and keeps six significant digits: 1.5 prints as 1.5f, 2.0 as
            // 2f.
            std::snprintf(buf, sizeof buf, "%gf", static_cast<double>(floatValue()));
            return buf;
        }
    }
    return {};
}

bool JavaResult::isNullText() const {
    // The kind is tested first, because std::get throws bad_variant_access when another
    // alternative is held.
    return kind_ == Kind::Text && !std::get<std::optional<std::string>>(value_).has_value();
}

std::string JavaResult::AsText() const {
    if (kind_ != Kind::Text) WrongKind("a String");
    const auto& t = std::get<std::optional<std::string>>(value_);
    return t ? *t : std::string();
}

bool JavaResult::AsFlag() const {
    if (kind_ != Kind::Flag) WrongKind("a boolean");
    return std::get<bool>(value_);
}

int32_t JavaResult::AsInt() const {
    if (kind_ != Kind::Int) WrongKind("an int");
    return std::get<int32_t>(value_);
}

float JavaResult::AsFloat() const {
    if (kind_ != Kind::Float) WrongKind("a float");
    return std::get<float>(value_);
}

std::shared_ptr<AndroidJavaObject> JavaResult::AsObject() const {
    if (kind_ != Kind::Object) WrongKind("an object");
    // The pointer can be empty: a result made from a null object still has the kind Object.
    return std::get<std::shared_ptr<AndroidJavaObject>>(value_);
}

JavaResult AndroidJavaObject::Call(std::string_view method, std::span<const JavaArg>) {
    throw AndroidJavaException("java.lang.NoSuchMethodError: " + std::string(method));
}

JavaResult AndroidJavaObject::GetField(std::string_view field) {
    throw AndroidJavaException("java.lang.NoSuchFieldError: " + std::string(field));
}

namespace {
std::mutex gClassesLock;
std::map<std::string, std::shared_ptr<AndroidJavaObject>, std::less<>>& Classes() {
    // Created on first use, so a class can be installed from another file's static initialiser.
    // The caller must hold gClassesLock.
    static std::map<std::string, std::shared_ptr<AndroidJavaObject>, std::less<>> classes;
    return classes;
}
}  // namespace

AndroidJavaClass::AndroidJavaClass(std::string_view name) : name_(name) {
    {
        std::lock_guard lock(gClassesLock);
        auto it = Classes().find(name);
        // Copies the shared pointer, so the static side stays alive for this object even after an
        // Uninstall.
        if (it != Classes().end()) statics_ = it->second;
    }
    if (!statics_) throw AndroidJavaException("java.lang.ClassNotFoundException: " + name_);
}

void AndroidJavaClass::Install(std::string name, std::shared_ptr<AndroidJavaObject> statics) {
    std::lock_guard lock(gClassesLock);
    // Installing a null static side removes the class instead, so the table never holds an empty
    // pointer through this path.
    if (statics) Classes()[std::move(name)] = std::move(statics);
    else Classes().erase(name);
}

void AndroidJavaClass::Uninstall(std::string_view name) {
    std::lock_guard lock(gClassesLock);
    // The transparent comparator lets find take a string_view without building a string; the entry
    // is then erased by iterator.
    if (auto it = Classes().find(name); it != Classes().end()) Classes().erase(it);
}

void ScriptedJavaCalls::Answer(std::string method, JavaResult result) {
    // Wraps a fixed result in a handler, so Invoke has one path; each call returns a copy of the
    // same result, whatever the arguments.
    Answer(std::move(method), [result](std::span<const JavaArg>) { return result; });
}

void ScriptedJavaCalls::Answer(std::string method, Handler handler) {
    std::lock_guard lock(mutex_);
    // A later answer for the same method replaces the earlier one.
    answers_[std::move(method)] = std::move(handler);
}

void ScriptedJavaCalls::SetField(std::string field, JavaResult value) {
    std::lock_guard lock(mutex_);
    fields_[std::move(field)] = std::move(value);
}

std::vector<JavaCall> ScriptedJavaCalls::Calls() const {
    std::lock_guard lock(mutex_);
    // Returns a copy taken under the lock, so the caller can walk it while other threads go on
    // recording.
    return calls_;
}

std::vector<JavaCall> ScriptedJavaCalls::CallsOf(std::string_view method) const {
    std::lock_guard lock(mutex_);
    std::vector<JavaCall> out;
    for (const auto& c : calls_)
        if (c.method == method) out.push_back(c);
    return out;
}

void ScriptedJavaCalls::ClearCalls() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

JavaResult ScriptedJavaCalls::Invoke(std::string_view method, std::span<const JavaArg> args) {
    Handler handler;
    {
        std::lock_guard lock(mutex_);
        // The arguments are copied because a span does not own them and the record outlives the
        // call.
        calls_.push_back(JavaCall{std::string(method), std::vector<JavaArg>(args.begin(), args.end())});
        auto it = answers_.find(method);
        if (it == answers_.end()) throw AndroidJavaException("java.lang.NoSuchMethodError: " + std::string(method));
        // Taken as a copy, so the handler stays intact if Answer replaces it while it is running.
        handler = it->second;
    }
    // Outside the lock: a handler may call back into this object.
    return handler(args);
}

JavaResult ScriptedJavaCalls::Field(std::string_view field) const {
    std::lock_guard lock(mutex_);
    auto it = fields_.find(field);
    // Unlike calls, field reads leave no record, even when they fail.
    if (it == fields_.end()) throw AndroidJavaException("java.lang.NoSuchFieldError: " + std::string(field));
    return it->second;
}

}  // namespace engine
