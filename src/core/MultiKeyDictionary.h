#pragma once
// A map from K1 to a map from K2 to V. Nothing in the client uses it.

#include <map>

namespace vaskor::core {

template <class K1, class K2, class V>
class MultiKeyDictionary : public std::map<K1, std::map<K2, V>> {
public:
    // Indexing adds an empty inner map under a new key.
    std::map<K2, V>& operator[](const K1& k) { return std::map<K1, std::map<K2, V>>::operator[](k); }
    bool ContainsKey(const K1& k1, const K2& k2) const {
        auto it = this->find(k1);
        return it != this->end() && it->second.count(k2) > 0;
    }
};

}  // namespace vaskor::core
