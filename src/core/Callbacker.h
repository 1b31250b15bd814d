#pragma once
// Abstract poolable callback holder. The script form (a script function with
// its table) implements it in the script layer.

#include <span>

#include "core/CachePool.h"
#include "core/CallArg.h"

namespace vaskor::core {

class Callbacker : public ICache {
public:
    // Calls the held callback without arguments. The flag is kept for the
    // callers' sake; only Release() gives a holder up.
    virtual void Call(bool andRelease) = 0;
    // Calls it with one to four arguments.
    virtual void CallArgs(std::span<const CallArg> args) = 0;
    template <class A1, class... A>
        requires(sizeof...(A) <= 3)
    void Call(A1&& a1, A&&... rest) {
        const CallArg list[] = {CallArg(std::forward<A1>(a1)), CallArg(std::forward<A>(rest))...};
        CallArgs(list);
    }
    // Gives up what is held and hands the holder back to its pool.
    virtual void Release() = 0;
    void Reset() override = 0;
};

}  // namespace vaskor::core
