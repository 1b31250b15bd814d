/*
 * Groups whose keys compare equal are gathered into classes found by hash, and each renderer id
 * maps to the keys of the groups holding it. Ask combines both maps into one answer for a
 * candidate. Sync has to run first so that the index matches the table; after that the owner
 * reports its edits through the Added and Removed calls and ends with Remember, or the next Sync
 * may rebuild everything.
 */
#include "animation/InstancedGroupIndex.h"

#include <algorithm>
#include <functional>
#include <string>

#include "engine/render/Renderer.h"

namespace vaskor::animation {

// Items that compare equal must agree in these four fields, or ClassOf looks in the wrong bucket.
// A key must also keep them while indexed, since GroupRemoved hashes it again.
size_t InstancedGroupIndex::Hash(const InstancedItem& k) {
    std::hash<std::string> hs;
    size_t h = hs(k.meshName);
    h = h * 1000003u ^ hs(k.materialName);
    h = h * 1000003u ^ hs(k.shaderName);
    return h * 1000003u ^ std::hash<size_t>{}(k.vertexCount);
}

const InstancedGroupIndex::Class* InstancedGroupIndex::ClassOf(const InstancedItem& k) const {
    auto it = classes_.find(Hash(k));
    if (it == classes_.end()) return nullptr;
    // Different items can share a hash, so equality decides. The front group is enough to compare,
    // as the groups of one class have equal keys.
    for (const Class& c : it->second)
        if (*c.groups.front().key == k) return &c;
    return nullptr;
}

void InstancedGroupIndex::Remember(const Table& table) {
    seen_.clear();
    for (const auto& [key, list] : table) seen_.push_back({key.get(), list.get(), list ? list->size() : 0});
}

void InstancedGroupIndex::Sync(const Table& table) {
    bool same = seen_.size() == table.size();
    for (size_t i = 0; same && i < table.size(); ++i) {
        const auto& [key, list] = table[i];
        same = seen_[i].key == key.get() && seen_[i].list == list.get() && seen_[i].count == (list ? list->size() : 0);
    }
    if (same) return;
    classes_.clear();
    byRenderer_.clear();
    for (const auto& [key, list] : table) {
        // Entries skipped here are still recorded by Remember, so an unchanged table with gaps is
        // not rebuilt each time.
        if (!key || !list) continue;
        GroupAdded(key, list.get());
        for (const auto& m : *list)
            if (engine::Renderer* r = m ? m->_meshRenderer.get() : nullptr) MemberAdded(key, r->GetInstanceID());
    }
    Remember(table);
}

InstancedGroupIndex::Answer InstancedGroupIndex::Ask(const InstancedItem& candidate, int rendererId) const {
    Answer a;
    const Class* c = ClassOf(candidate);
    if (!c) return a;
    if (auto it = byRenderer_.find(rendererId); it != byRenderer_.end())
        for (const Key& k : it->second)
            if (*k == candidate) a.present = true;
    // The search resumes at firstOpen. With groups holding cap, cap and cap - 1 members it moves
    // from 0 to 2 and the third is answered; if that one is full too, it reaches 3 and so does
    // full. The room pointer leads into the class's vector, so use it before the index changes.
    const size_t cap = static_cast<size_t>(kDynamicGroupCapacity);
    while (c->firstOpen < c->groups.size() && c->groups[c->firstOpen].list->size() >= cap) ++c->firstOpen;
    if (c->firstOpen < c->groups.size()) {
        a.room = &c->groups[c->firstOpen].key;
        a.roomList = c->groups[c->firstOpen].list;
    } else {
        a.full = static_cast<int>(c->groups.size());
    }
    return a;
}

void InstancedGroupIndex::GroupAdded(const Key& key, MemberList* list) {
    if (Class* c = ClassOf(*key)) {
        c->groups.push_back({key, list});
        return;
    }
    classes_[Hash(*key)].push_back(Class{{Group{key, list}}, 0});
}

void InstancedGroupIndex::GroupRemoved(const Key& key) {
    auto it = classes_.find(Hash(*key));
    if (it == classes_.end()) return;
    for (auto c = it->second.begin(); c != it->second.end(); ++c) {
        auto g = std::find_if(c->groups.begin(), c->groups.end(), [&](const Group& x) { return x.key == key; });
        if (g == c->groups.end()) continue;
        c->groups.erase(g);
        c->firstOpen = 0;
        // An empty class must go, because ClassOf reads its front group.
        if (c->groups.empty()) it->second.erase(c);
        if (it->second.empty()) classes_.erase(it);
        return;
    }
}

void InstancedGroupIndex::MemberAdded(const Key& key, int rendererId) { byRenderer_[rendererId].push_back(key); }

void InstancedGroupIndex::MemberRemoved(const Key& key, int rendererId) {
    if (const Class* c = ClassOf(*key)) c->firstOpen = 0;  // the group may have room again
    auto it = byRenderer_.find(rendererId);
    if (it == byRenderer_.end()) return;
    auto k = std::find(it->second.begin(), it->second.end(), key);
    if (k != it->second.end()) it->second.erase(k);
    if (it->second.empty()) byRenderer_.erase(it);
}

}  // namespace vaskor::animation
