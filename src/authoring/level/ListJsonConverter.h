#pragma once
// Lists whose elements are of several classes derived from one record class,
// and the converter that writes them and reads them back by the elements'
// "type" key.
//
// A converter's typeMap names, per "type" text, the class an element is read
// as. Reading takes each element's "type" as text (the number 5 and the text
// "5" are the same kind), creates that class and reads the whole element into
// it; the list keeps the array's order. An element that is not an object,
// has no "type", or has a kind the map does not know fails the whole read.

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vaskor::authoring {

// A level document that cannot be read: what was wrong, and where.
class LevelReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A list of records held through their base class, copied and compared by
// value: T provides Clone() and Equals(const T&).
template <class T>
class PolyList {
public:
    PolyList() = default;
    PolyList(const PolyList& o) { CopyFrom(o); }
    PolyList(PolyList&&) noexcept = default;
    PolyList& operator=(const PolyList& o) {
        if (this != &o) {
            items_.clear();
            CopyFrom(o);
        }
        return *this;
    }
    PolyList& operator=(PolyList&&) noexcept = default;

    void push_back(std::shared_ptr<T> item) { items_.push_back(std::move(item)); }
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    T& operator[](size_t i) { return *items_[i]; }
    const T& operator[](size_t i) const { return *items_[i]; }
    const std::shared_ptr<T>& at(size_t i) const { return items_.at(i); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    void clear() { items_.clear(); }

    bool operator==(const PolyList& o) const {
        if (items_.size() != o.items_.size()) return false;
        for (size_t i = 0; i < items_.size(); ++i)
            if (!items_[i]->Equals(*o.items_[i])) return false;
        return true;
    }

private:
    void CopyFrom(const PolyList& o) {
        items_.reserve(o.items_.size());
        for (const auto& p : o.items_) items_.push_back(p ? p->Clone() : nullptr);
    }
    std::vector<std::shared_ptr<T>> items_;
};

// T provides WriteJson(ordered_json&) and ReadJson(const ordered_json&)
// (both virtual, so each element writes and reads its own class's keys).
template <class T>
class AbstractListJsonConverter {
public:
    using Creator = std::shared_ptr<T> (*)();
    using TypeMap = std::map<std::string, Creator, std::less<>>;

    static constexpr std::string_view typeKey = "type";

    virtual ~AbstractListJsonConverter() = default;
    virtual const TypeMap& typeMap() const = 0;

    // The converter serves any list of T it is put on.
    bool CanConvert() const { return true; }
    // The list as a JSON array, each element with its own class's keys.
    void WriteJson(nlohmann::ordered_json& out, const PolyList<T>& list) const;
    // Throws LevelReadError (see above).
    PolyList<T> ReadJson(const nlohmann::ordered_json& in) const;
    // One element of the array, read as the class its "type" names.
    std::shared_ptr<T> OnCreateItem(const nlohmann::ordered_json& element) const;
};

}  // namespace vaskor::authoring
