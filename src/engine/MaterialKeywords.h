#pragma once
// The keywords a material has switched on: a set of texts in ascending
// order (the order and answers of std::set<std::string>). A material has a
// handful at most, so the first two live inside the set itself and a
// material loaded with one or two keywords allocates nothing for them;
// from the third on they move to one sorted list.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class MaterialKeywords {
public:
    // False when it was there already.
    bool Insert(std::string_view k);
    // False when it was not there.
    bool Erase(std::string_view k);
    bool Contains(std::string_view k) const;
    // Every keyword of `other` added.
    void InsertAll(const MaterialKeywords& other);

    size_t size() const { return many_.empty() ? few_size_ : many_.size(); }
    bool empty() const { return size() == 0; }
    const std::string* begin() const { return many_.empty() ? few_ : many_.data(); }
    const std::string* end() const { return begin() + size(); }

private:
    static constexpr size_t kInPlace = 2;
    // The first slot not below `k` (the end when none is).
    size_t LowerBound(std::string_view k) const;

    std::string few_[kInPlace];
    uint8_t few_size_ = 0;
    // Every keyword once there were more than kInPlace (few_ then unused).
    std::vector<std::string> many_;
};

}  // namespace engine
