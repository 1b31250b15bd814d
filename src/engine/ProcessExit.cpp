/*
 * Routes process exit through one shared, replaceable hook.
 */
#include "engine/ProcessExit.h"

#include <cstdlib>
#include <mutex>

namespace engine {

namespace {
std::mutex gExitMutex;
ProcessExit::Hook gHook;
}  // namespace

ProcessExit::Hook ProcessExit::SetHook(Hook hook) {
    std::lock_guard lock(gExitMutex);
    Hook old = std::move(gHook);
    gHook = std::move(hook);
    return old;
}

void ProcessExit::Exit(int code) {
    Hook hook;
    {
        std::lock_guard lock(gExitMutex);
        // Copied so the hook runs with the mutex released; a hook calling SetHook would otherwise
        // lock it twice.
        hook = gHook;
    }
    if (hook) {
        hook(code);
        return;
    }
    std::exit(code);
}

}  // namespace engine
