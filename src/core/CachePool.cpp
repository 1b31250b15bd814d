/*
 * Resets objects handed back to the pool, and logs a null argument instead of using it.
 */
#include "core/CachePool.h"

#include "core/Logman.h"

namespace vaskor::core {

void CachePool::SetCache(const std::shared_ptr<ICache>& cache) {
    if (!cache) {
        Logman::LogError("Cache is null!");
        return;
    }
    cache->Reset();
}

void ArrayPool::LogNull() { Logman::LogError("Array is null!"); }

}  // namespace vaskor::core
