#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/Object.h"

namespace engine {

// A Ref that keeps the object's address beside the handle, for main-thread
// holders read on every frame: get() answers the same as Ref::get() without
// taking a share of the object (no atomic read-modify-write), by checking
// the handle's expiry and then the object's destroyed flag. Main thread
// only: another thread could free the object between the two checks.
template <class T>
class MainThreadRef {
public:
    MainThreadRef() = default;
    MainThreadRef(std::nullptr_t) {}
    MainThreadRef(T* obj) : ref_(obj), raw_(ref_.get()) {}
    T* get() const {
        if (!raw_ || ref_.expired() || static_cast<const Object*>(raw_)->IsDestroyed()) return nullptr;
        return raw_;
    }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const T* o) const { return get() == o; }
    void reset() {
        ref_.reset();
        raw_ = nullptr;
    }

private:
    Ref<T> ref_;
    T* raw_ = nullptr;
};

// How many objects have been marked destroyed since the process started. A
// holder that finds the same count as when it last checked its objects knows
// that none of them has been destroyed in between.
uint64_t DestroyedObjectCount();

}  // namespace engine
