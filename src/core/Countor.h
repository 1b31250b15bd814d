#pragma once
// A reference count whose owner is cleared when the count runs out.

#include <cstdint>

namespace vaskor::core {

class Countor {
public:
    virtual ~Countor() = default;
    void Reference() {
        ++mRef;
        if (mRef > 0) cleared_ = false;
    }
    // Subtracts one; true when the count is 0 or below. Clear() runs once per
    // time the count runs out: releasing an already empty count answers true
    // again but does not clear a second time.
    bool Release() {
        --mRef;
        if (mRef > 0) return false;
        if (!cleared_) {
            cleared_ = true;
            Clear();
        }
        return true;
    }
    int32_t ReferenceCount() const { return mRef; }
    bool IsAlive() const { return mRef > 0; }

protected:
    virtual void Clear() {}

private:
    int32_t mRef = 0;
    bool cleared_ = false;
};

}  // namespace vaskor::core
