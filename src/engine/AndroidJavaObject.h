#pragma once
// Calls into objects of the Android side (the activity and what its methods
// hand back), as the client makes them: a method name and boxed arguments,
// and a typed result.
//
// Arguments are boxed as one of: a text (which may be null: Java tells a
// null String apart from ""), a 32-bit integer, a flag or a float. A result
// is none (a void method), a text (possibly null), a flag, an integer, a
// float or another object with calls and fields of its own.
//
// A call runs on the calling thread. A method or field the object does not
// have fails the call with AndroidJavaException, as the Java side's
// NoSuchMethodError / NoSuchFieldError reach the caller; so does a result
// read as the wrong kind.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class AndroidJavaObject;

class AndroidJavaException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One boxed argument. Built through the named factories, so that a text
// literal never turns into a flag by conversion.
class JavaArg {
public:
    enum class Kind { Text, Int, Flag, Float };

    static JavaArg Text(std::string text) { return JavaArg(std::optional<std::string>(std::move(text))); }
    static JavaArg NullText() { return JavaArg(std::optional<std::string>()); }
    static JavaArg Int(int32_t v) { return JavaArg(v); }
    static JavaArg Flag(bool v) { return JavaArg(v); }
    static JavaArg Float(float v) { return JavaArg(v); }

    Kind kind() const { return static_cast<Kind>(value_.index()); }
    bool isNull() const { return kind() == Kind::Text && !std::get<0>(value_).has_value(); }
    // The text ("" for a null text); throws for another kind.
    const std::string& text() const;
    int32_t intValue() const;
    bool flag() const;
    float floatValue() const;

    // "null", "\"abc\"", "7", "true", "1.5f": for logs and test messages.
    std::string Describe() const;
    bool operator==(const JavaArg& o) const { return value_ == o.value_; }

private:
    using Value = std::variant<std::optional<std::string>, int32_t, bool, float>;
    explicit JavaArg(Value v) : value_(std::move(v)) {}
    Value value_;
};

// A call's result.
class JavaResult {
public:
    enum class Kind { None, Text, Flag, Int, Float, Object };

    JavaResult() = default;  // none
    static JavaResult Text(std::string text) { return JavaResult(Kind::Text, std::optional<std::string>(std::move(text))); }
    static JavaResult NullText() { return JavaResult(Kind::Text, std::optional<std::string>()); }
    static JavaResult Flag(bool v) { return JavaResult(Kind::Flag, v); }
    static JavaResult Int(int32_t v) { return JavaResult(Kind::Int, v); }
    static JavaResult Float(float v) { return JavaResult(Kind::Float, v); }
    static JavaResult Object(std::shared_ptr<AndroidJavaObject> o) { return JavaResult(Kind::Object, std::move(o)); }

    Kind kind() const { return kind_; }
    bool isNullText() const;
    // Each throws AndroidJavaException when the result is of another kind.
    // AsText answers "" for a null text (the client's C# side reads a null
    // String as an empty one only where it says so; use isNullText to tell).
    std::string AsText() const;
    bool AsFlag() const;
    int32_t AsInt() const;
    float AsFloat() const;
    std::shared_ptr<AndroidJavaObject> AsObject() const;

private:
    using Value = std::variant<std::monostate, std::optional<std::string>, bool, int32_t, float,
                               std::shared_ptr<AndroidJavaObject>>;
    JavaResult(Kind k, Value v) : kind_(k), value_(std::move(v)) {}
    Kind kind_ = Kind::None;
    Value value_;
};

// An object of the Android side. The base has no methods and no fields.
class AndroidJavaObject {
public:
    virtual ~AndroidJavaObject() = default;

    virtual JavaResult Call(std::string_view method, std::span<const JavaArg> args);
    virtual JavaResult GetField(std::string_view field);

    JavaResult Call(std::string_view method) { return Call(method, std::span<const JavaArg>()); }
    JavaResult Call(std::string_view method, std::initializer_list<JavaArg> args) {
        return Call(method, std::span<const JavaArg>(args.begin(), args.size()));
    }
};

// A class of the Android side found by name, for its static methods. The
// classes a process has are those its host installed (Install): inside an
// Android player the player's class loader, here the headless host or a test,
// which installs the class's static side as an object (a RecordingJavaObject
// in tests). Finding a class the process lacks fails with
// AndroidJavaException ("java.lang.ClassNotFoundException: <name>").
class AndroidJavaClass {
public:
    explicit AndroidJavaClass(std::string_view name);

    const std::string& name() const { return name_; }
    JavaResult CallStatic(std::string_view method, std::span<const JavaArg> args) { return statics_->Call(method, args); }
    JavaResult CallStatic(std::string_view method) { return CallStatic(method, std::span<const JavaArg>()); }
    JavaResult CallStatic(std::string_view method, std::initializer_list<JavaArg> args) {
        return CallStatic(method, std::span<const JavaArg>(args.begin(), args.size()));
    }

    // Any thread. A class installed again replaces the earlier one for later
    // lookups; AndroidJavaClass objects already made keep theirs.
    static void Install(std::string name, std::shared_ptr<AndroidJavaObject> statics);
    static void Uninstall(std::string_view name);

private:
    std::string name_;
    std::shared_ptr<AndroidJavaObject> statics_;
};

// One call as a scripted object saw it.
struct JavaCall {
    std::string method;
    std::vector<JavaArg> args;
};

// Scripted answers by method name and field values, with a record of every
// call in order. Thread-safe: the activity is called from the main thread
// and its UI thread.
class ScriptedJavaCalls {
public:
    using Handler = std::function<JavaResult(std::span<const JavaArg>)>;

    void Answer(std::string method, JavaResult result);
    void Answer(std::string method, Handler handler);
    void SetField(std::string field, JavaResult value);

    std::vector<JavaCall> Calls() const;
    // Calls of one method, in order.
    std::vector<JavaCall> CallsOf(std::string_view method) const;
    void ClearCalls();

protected:
    // Records the call, then answers it; a method without an answer fails
    // (after being recorded).
    JavaResult Invoke(std::string_view method, std::span<const JavaArg> args);
    JavaResult Field(std::string_view field) const;

private:
    mutable std::mutex mutex_;
    std::map<std::string, Handler, std::less<>> answers_;
    std::map<std::string, JavaResult, std::less<>> fields_;
    std::vector<JavaCall> calls_;
};

// A scripted object, as one activity call may hand back.
class RecordingJavaObject : public AndroidJavaObject, public ScriptedJavaCalls {
public:
    using AndroidJavaObject::Call;
    JavaResult Call(std::string_view method, std::span<const JavaArg> args) override { return Invoke(method, args); }
    JavaResult GetField(std::string_view field) override { return Field(field); }
};

}  // namespace engine
