/*
 * Keeps keywords sorted and unique in one of two places, with many_ in charge whenever it is not
 * empty. Each lookup and change starts from LowerBound, which searches whichever place begin() and
 * end() show.
 */
#include "engine/MaterialKeywords.h"

#include <algorithm>
#include <cstddef>

namespace engine {

size_t MaterialKeywords::LowerBound(std::string_view k) const {
    const std::string* first = begin();
    return static_cast<size_t>(std::lower_bound(first, end(), k, [](const std::string& a, std::string_view b) { return a < b; }) - first);
}

bool MaterialKeywords::Contains(std::string_view k) const {
    const size_t at = LowerBound(k);
    return at < size() && begin()[at] == k;
}

bool MaterialKeywords::Insert(std::string_view k) {
    const size_t at = LowerBound(k);
    if (at < size() && begin()[at] == k) return false;
    if (!many_.empty()) {
        many_.emplace(many_.begin() + static_cast<std::ptrdiff_t>(at), k);
        return true;
    }
    if (few_size_ < kInPlace) {
        // Opens slot `at` by swapping, so no text is copied: inserting "A" before "B" moves "B" to
        // slot 1.
        for (size_t i = few_size_; i > at; --i) few_[i].swap(few_[i - 1]);
        few_[at] = k;
        ++few_size_;
        return true;
    }
    // The third keyword: all of them to the list, in order.
    many_.reserve(kInPlace * 2);
    // With "B" and "D" in place, "C" has at = 1 and goes in just before "D"; a keyword above both
    // is appended after the loop.
    for (size_t i = 0; i < kInPlace; ++i) {
        if (i == at) many_.emplace_back(k);
        many_.push_back(std::move(few_[i]));
        few_[i].clear();
    }
    if (at == kInPlace) many_.emplace_back(k);
    // If erasing later empties many_, size() reads this count again, so it must be zero.
    few_size_ = 0;
    return true;
}

bool MaterialKeywords::Erase(std::string_view k) {
    const size_t at = LowerBound(k);
    if (at >= size() || begin()[at] != k) return false;
    if (!many_.empty()) {
        many_.erase(many_.begin() + static_cast<std::ptrdiff_t>(at));
        return true;
    }
    for (size_t i = at; i + 1 < few_size_; ++i) few_[i].swap(few_[i + 1]);
    few_[--few_size_].clear();
    return true;
}

void MaterialKeywords::InsertAll(const MaterialKeywords& other) {
    if (&other == this) return;
    for (const std::string& k : other) Insert(k);
}

}  // namespace engine
