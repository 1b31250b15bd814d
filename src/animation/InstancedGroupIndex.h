#pragma once
// What adoption into dynamic instancing asks of the group table, answered
// without walking it: which equal groups already hold a renderer, and which
// equal group, in table order, is the first with room.
//
// The table (GPUInstancingDynamic::_dyInstancdItemDic) stays the truth. The
// index remembers the table it was built from (each group's key, list and
// member count, in order); a call that finds the table changed behind its
// back (scripts can replace it) builds the index again from the table.
// Between checks the owner reports every change it makes itself.
//
// Cost: a check is O(groups); a rebuild O(members); each question and each
// reported change O(1) on average (a removal resets its class's search for
// room, which then walks that class's groups once more).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "animation/InstancedGroupData.h"

namespace vaskor::animation {

class InstancedGroupIndex {
public:
    using Key = std::shared_ptr<InstancedItem>;
    using Table = std::vector<std::pair<Key, std::shared_ptr<MemberList>>>;

    // Builds the index again unless it still describes `table`.
    void Sync(const Table& table);
    // Records `table` as the one the index describes (after the owner's own
    // changes).
    void Remember(const Table& table);

    struct Answer {
        bool present = false;           // an equal group holds the renderer
        const Key* room = nullptr;      // the first equal group with room
        MemberList* roomList = nullptr;
        int full = 0;                   // equal groups without room (when there is none)
    };
    Answer Ask(const InstancedItem& candidate, int rendererId) const;

    void GroupAdded(const Key& key, MemberList* list);
    void GroupRemoved(const Key& key);
    void MemberAdded(const Key& key, int rendererId);
    void MemberRemoved(const Key& key, int rendererId);

private:
    struct Group {
        Key key;
        MemberList* list;
    };
    struct Class {
        std::vector<Group> groups;     // in table order, never empty
        mutable size_t firstOpen = 0;  // every group before it is full
    };
    static size_t Hash(const InstancedItem& k);
    const Class* ClassOf(const InstancedItem& k) const;
    Class* ClassOf(const InstancedItem& k) { return const_cast<Class*>(static_cast<const InstancedGroupIndex*>(this)->ClassOf(k)); }

    std::unordered_map<size_t, std::vector<Class>> classes_;
    // Renderer instance id -> keys of the groups holding it. Ids are never
    // reused, so the entries of a destroyed renderer are never asked for.
    std::unordered_map<int, std::vector<Key>> byRenderer_;
    struct Seen {
        const InstancedItem* key;
        const MemberList* list;
        size_t count;
    };
    std::vector<Seen> seen_;
};

}  // namespace vaskor::animation
