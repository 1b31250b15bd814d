#pragma once
// Storage of the asset-bundle manager's asset units: slots of one size, in
// blocks, handed out in order, so that units made one after another (the
// paths of a scene, a window, as they are first loaded) lie one after
// another, and loads and hand-backs in that order walk them in order
// instead of all over the heap. A slot given back is taken again first.
//
// Units are shared (std::allocate_shared with AssetUnitArena::Allocator):
// the arena lives while its owner does or any unit in it is still held,
// and frees its blocks when the last of these goes. An allocation of
// another size than the first one's goes to the heap. Main thread only.

#include <cstddef>
#include <memory>
#include <vector>

namespace vaskor::content {

class AssetUnitArena {
public:
    template <class T>
    struct Allocator {
        using value_type = T;
        AssetUnitArena* arena;
        explicit Allocator(AssetUnitArena* a) : arena(a) {}
        template <class U>
        Allocator(const Allocator<U>& o) : arena(o.arena) {}
        T* allocate(size_t n) { return static_cast<T*>(arena->Take(sizeof(T) * n)); }
        void deallocate(T* p, size_t n) { arena->Give(p, sizeof(T) * n); }
        template <class U>
        bool operator==(const Allocator<U>& o) const { return arena == o.arena; }
    };

    // The owner's arena: freed once the owner let go (Release) and every
    // slot is back.
    static AssetUnitArena* Make() { return new AssetUnitArena(); }
    void Release();

    template <class T, class... Args>
    std::shared_ptr<T> MakeShared(Args&&... args) {
        return std::allocate_shared<T>(Allocator<T>(this), std::forward<Args>(args)...);
    }

private:
    AssetUnitArena() = default;
    ~AssetUnitArena();
    void* Take(size_t bytes);
    void Give(void* p, size_t bytes);
    void Drop();

    static constexpr size_t kSlotsPerBlock = 64;
    static constexpr size_t kLine = 64;
    size_t mSlot = 0;  // the slots' size, set by the first allocation
    std::vector<char*> mBlocks;
    size_t mUsed = 0;  // slots handed out of the last block
    std::vector<void*> mFree;
    // Slots in use, plus one while the owner holds the arena.
    size_t mHolds = 1;
};

}  // namespace vaskor::content
