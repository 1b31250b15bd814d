#pragma once
// A working list lent for the length of one call, for paths that run every
// frame. A call may lend another list of the same kind inside it (an event
// handler sending an event, an activation activating another tree), so each
// nesting level has its own; lists are kept per thread and stop allocating
// once they have grown to their working size. Cleared when given back.

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

template <class T>
class ScratchList {
public:
    ScratchList() {
        auto& pool = Pool();
        if (Depth() == pool.size()) pool.push_back(std::make_unique<std::vector<T>>());
        list_ = pool[Depth()++].get();
    }
    ~ScratchList() {
        list_->clear();
        --Depth();
    }
    ScratchList(const ScratchList&) = delete;
    ScratchList& operator=(const ScratchList&) = delete;

    std::vector<T>& operator*() const { return *list_; }
    std::vector<T>* operator->() const { return list_; }

private:
    static std::vector<std::unique_ptr<std::vector<T>>>& Pool() {
        thread_local std::vector<std::unique_ptr<std::vector<T>>> pool;
        return pool;
    }
    static size_t& Depth() {
        thread_local size_t depth = 0;
        return depth;
    }
    std::vector<T>* list_;
};

}  // namespace engine
