#pragma once
// The error a failed script call reports to C++: the script's message and the
// stack traceback taken where the error was raised.

#include <stdexcept>
#include <string>

namespace engine::lua {

class LuaException : public std::runtime_error {
public:
    LuaException(std::string message, std::string traceback)
        : std::runtime_error(traceback.empty() ? message : message + "\n" + traceback),
          message_(std::move(message)),
          traceback_(std::move(traceback)) {}
    const std::string& message() const { return message_; }
    const std::string& traceback() const { return traceback_; }

private:
    std::string message_;
    std::string traceback_;
};

// Thrown by argument conversion and by bound code to fail the script call with
// this text. Never crosses a Lua frame: the dispatcher turns it into a script
// error once its own C++ locals are gone.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine::lua
