#pragma once
// A dictionary from int to int that enumerates in insertion order (the order
// a script sees when it walks one), with constant-time lookup.

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class IntDictionary {
public:
    using Entry = std::pair<int, int>;

    size_t Count() const { return entries_.size(); }
    bool ContainsKey(int key) const { return index_.count(key) != 0; }
    // Adds the key or overwrites its value in place (its order is kept).
    void Set(int key, int value) {
        auto [it, added] = index_.try_emplace(key, entries_.size());
        if (added) entries_.emplace_back(key, value);
        else entries_[it->second].second = value;
    }
    bool TryGetValue(int key, int& value) const {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        value = entries_[it->second].second;
        return true;
    }
    void Clear() {
        entries_.clear();
        index_.clear();
    }
    const std::vector<Entry>& Entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
    std::unordered_map<int, size_t> index_;
};

}  // namespace engine
