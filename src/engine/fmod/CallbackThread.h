#pragma once
// The sound system's callback thread: raised event callbacks run here, one
// at a time, in the order they were queued, with no lock held while a
// callback runs. The thread starts on the first queued callback and stops
// in Stop(), which drops what is still queued.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/fmod/Studio.h"

namespace engine::fmod {

class CallbackThread {
public:
    struct Item {
        std::shared_ptr<const EventCallback> callback;
        uint32_t type = 0;
        uint64_t instance = 0;
    };

    ~CallbackThread() { Stop(); }

    void Post(Item item);
    void SetPaused(bool paused);
    size_t RunHere();
    bool Flush();
    // Drops the queue, waits for a running callback, joins the thread.
    void Stop();
    uint64_t Ran() const;

private:
    void Loop(uint64_t generation);
    static void Run(const Item& item);

    mutable std::mutex mutex_;
    std::condition_variable wake_;   // the thread: work, unpause or stop
    std::condition_variable idle_;   // Flush: queue empty and nothing running
    std::deque<Item> queue_;
    std::thread thread_;
    bool paused_ = false;
    uint64_t generation_ = 0;  // raised by Stop; a thread of an older one ends
    bool running_ = false;   // the thread is inside a callback
    int hereRunning_ = 0;    // RunHere calls inside a callback
    uint64_t ran_ = 0;
};

}  // namespace engine::fmod
