#pragma once
// A reference count whose owner is cleared when the count runs out.

#include <cstdint>

namespace vaskor::core {

class Countor {
public:
    virtual ~Countor() = default;
    void Reference() { ++mRef; }
    // Subtracts one; when the count is then 0 or below, calls Clear() and
    // answers true. A release past zero (the count goes to -1, -2, ...)
    // clears again, so every Clear() of a derived class must be safe to run
    // more than once: a second run finds nothing left to release.
    bool Release() {
        --mRef;
        if (mRef > 0) return false;
        Clear();
        return true;
    }
    int32_t ReferenceCount() const { return mRef; }
    bool IsAlive() const { return mRef > 0; }

protected:
    virtual void Clear() {}

private:
    int32_t mRef = 0;
};

}  // namespace vaskor::core
