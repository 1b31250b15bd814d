#pragma once
// A dictionary that enumerates in insertion order (the order a script sees
// when it walks one), with constant-time lookup. Removing an entry keeps the
// order of the others (linear in the entries after it).

#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

template <class K, class V>
class OrderedDictionary {
public:
    using Entry = std::pair<K, V>;

    size_t Count() const { return entries_.size(); }
    bool ContainsKey(const K& key) const { return index_.count(key) != 0; }
    // Adds the key or overwrites its value in place (its order is kept).
    void Set(const K& key, V value) {
        auto [it, added] = index_.try_emplace(key, entries_.size());
        if (added) entries_.emplace_back(key, std::move(value));
        else entries_[it->second].second = std::move(value);
    }
    // False, and nothing changes, when the key is present.
    bool Add(const K& key, V value) {
        if (ContainsKey(key)) return false;
        Set(key, std::move(value));
        return true;
    }
    bool TryGetValue(const K& key, V& value) const {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        value = entries_[it->second].second;
        return true;
    }
    bool Remove(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        const size_t at = it->second;
        index_.erase(it);
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
        for (size_t i = at; i < entries_.size(); ++i) index_[entries_[i].first] = i;
        return true;
    }
    void Clear() {
        entries_.clear();
        index_.clear();
    }
    const std::vector<Entry>& Entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
    std::unordered_map<K, size_t> index_;
};

using StringDictionary = OrderedDictionary<std::string, std::string>;

}  // namespace engine
