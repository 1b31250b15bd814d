#pragma once
// Hands work to the main thread. Work posted from another thread runs at the
// start of a later frame, in post order; work posted on the main thread runs
// at once.

#include <functional>

namespace engine {

struct MainThread {
    static bool IsCurrent();
    static void Post(std::function<void()> work);
    // Queued posts not yet run (for tests and diagnostics).
    static size_t Pending();
};

}  // namespace engine
