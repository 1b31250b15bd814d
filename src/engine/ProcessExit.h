#pragma once
// Ending the process on purpose (a platform's "exit game" after the engine
// was asked to quit). The exit goes through a hook that tests replace, so the
// call can be observed without ending the test run; without a hook the
// process exits with the code (static destructors and atexit handlers run).

#include <functional>

namespace engine {

struct ProcessExit {
    using Hook = std::function<void(int code)>;
    // Replaces the hook; an empty hook restores the real exit. Answers the
    // hook it replaced.
    static Hook SetHook(Hook hook);
    // Calls the hook, or exits. Any thread.
    static void Exit(int code);
};

}  // namespace engine
