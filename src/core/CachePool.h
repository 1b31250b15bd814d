#pragma once
// Pools of short-lived objects.
//
// CachePool hands out new objects and resets those handed back, keeping
// none: an object taken from it is always in its constructor's state. Objects
// are shared: a holder that still uses an object after another handed it back
// keeps it alive (in its reset state) instead of dangling.
//
// ArrayPool keeps idle arrays per element type and exact length.

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/Singleton.h"

namespace vaskor::core {

class ICache {
public:
    virtual ~ICache() = default;
    // Brings the object back to its freshly constructed state.
    virtual void Reset() = 0;
};

class CachePool : public Singleton<CachePool> {
public:
    template <class T>
        requires std::is_base_of_v<ICache, T>
    std::shared_ptr<T> GetCache() {
        return std::make_shared<T>();
    }
    // Resets the object; the pool keeps nothing. Logs "Cache is null!" for none.
    void SetCache(const std::shared_ptr<ICache>& cache);
    void Clear() {}
};

class ArrayPool : public Singleton<ArrayPool> {
public:
    ArrayPool() { mCache.reserve(40); }

    template <class T>
    std::vector<T> GetArray(int length) {
        if (length < 0) length = 0;
        if (auto* pool = Find<T>()) {
            auto it = pool->stacks.find(static_cast<size_t>(length));
            if (it != pool->stacks.end() && !it->second.empty()) {
                std::vector<T> out = std::move(it->second.back());
                it->second.pop_back();
                return out;
            }
        }
        return std::vector<T>(static_cast<size_t>(length));
    }

    // Clears the array to default values and keeps it. Logs "Array is null!"
    // for none.
    template <class T>
    void SetArrayCache(std::vector<T>* array) {
        if (!array) {
            LogNull();
            return;
        }
        std::fill(array->begin(), array->end(), T{});
        auto& slot = mCache[std::type_index(typeid(T))];
        if (!slot) {
            auto p = std::make_unique<Pool<T>>();
            p->stacks.reserve(11);
            slot = std::move(p);
        }
        auto& stack = static_cast<Pool<T>*>(slot.get())->stacks[array->size()];
        if (stack.capacity() == 0) stack.reserve(20);
        stack.push_back(std::move(*array));
        array->clear();
    }

    void Clear() { mCache.clear(); }

private:
    struct PoolBase {
        virtual ~PoolBase() = default;
    };
    template <class T>
    struct Pool : PoolBase {
        std::unordered_map<size_t, std::vector<std::vector<T>>> stacks;
    };
    template <class T>
    Pool<T>* Find() {
        auto it = mCache.find(std::type_index(typeid(T)));
        return it == mCache.end() ? nullptr : static_cast<Pool<T>*>(it->second.get());
    }
    static void LogNull();

    std::unordered_map<std::type_index, std::unique_ptr<PoolBase>> mCache;
};

}  // namespace vaskor::core
