#pragma once
// The value the archive and object-graph helpers hand back at their boundary:
// either a result or an error text, never an exception.

#include <optional>
#include <string>
#include <utility>

namespace vaskor::content {

template <class T>
class Outcome {
public:
    static Outcome Ok(T value) {
        Outcome o;
        o.value_.emplace(std::move(value));
        return o;
    }
    static Outcome Fail(std::string error) {
        Outcome o;
        o.error_ = error.empty() ? std::string("unknown error") : std::move(error);
        return o;
    }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    const T& value() const& { return *value_; }
    T& value() & { return *value_; }
    T&& value() && { return std::move(*value_); }
    // Empty when ok().
    const std::string& error() const { return error_; }

private:
    Outcome() = default;
    std::optional<T> value_;
    std::string error_;
};

// Success or an error text, for operations without a result value.
class Status {
public:
    static Status Ok() { return Status(); }
    static Status Fail(std::string error) {
        Status s;
        s.error_ = error.empty() ? std::string("unknown error") : std::move(error);
        return s;
    }
    bool ok() const { return error_.empty(); }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return error_; }

private:
    std::string error_;
};

}  // namespace vaskor::content
