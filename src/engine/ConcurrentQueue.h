#pragma once
// A first-in, first-out queue safe to use from any number of threads.
// TryDequeue never blocks for long: it takes one short lock.

#include <deque>
#include <mutex>
#include <optional>

namespace engine {

template <class T>
class ConcurrentQueue {
public:
    void Enqueue(T v) {
        std::lock_guard lock(m_);
        q_.push_back(std::move(v));
    }
    bool TryDequeue(T& out) {
        std::lock_guard lock(m_);
        if (q_.empty()) return false;
        out = std::move(q_.front());
        q_.pop_front();
        return true;
    }
    bool IsEmpty() const {
        std::lock_guard lock(m_);
        return q_.empty();
    }
    size_t Count() const {
        std::lock_guard lock(m_);
        return q_.size();
    }
    void Clear() {
        std::lock_guard lock(m_);
        q_.clear();
    }

private:
    mutable std::mutex m_;
    std::deque<T> q_;
};

}  // namespace engine
