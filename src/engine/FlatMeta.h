#pragma once
// The metadata of an asset kind with a fixed, flat shape (a texture's size
// and format, a clip's rate and channels, a font's names and size), read
// straight from the JSON text without building a document tree: one pass
// over the text keeps the top-level fields, each a scalar or a list of
// scalars. Nested objects are kept as "nested" and not read further; a
// list keeps its scalar items and leaves nested ones out. A key given
// twice answers its last value, as a document would.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class FlatMeta {
public:
    struct Value {
        enum class Kind : uint8_t { Null, Bool, Int, Unsigned, Float, String, List, Nested };
        Kind kind = Kind::Null;
        bool b = false;
        int64_t i = 0;
        uint64_t u = 0;
        double d = 0;
        std::string s;
        std::vector<Value> list;

        bool IsInteger() const { return kind == Kind::Int || kind == Kind::Unsigned; }
        bool IsString() const { return kind == Kind::String; }
        bool IsBool() const { return kind == Kind::Bool; }
        // A whole number as a document's get<int>() gives it (truncated).
        int AsInt() const { return kind == Kind::Unsigned ? static_cast<int>(u) : static_cast<int>(i); }
    };

    // False when the text is not JSON or not an object.
    bool Parse(std::string_view text);
    // The value of a top-level key, or nullptr.
    const Value* Find(std::string_view key) const;
    // The whole number under `key`; `def` when absent; `ok` = false (and
    // `def`) when the value is not a whole number.
    int IntField(std::string_view key, int def, bool& ok) const;

private:
    friend struct FlatMetaReader;
    std::vector<std::pair<std::string, Value>> fields_;
};

}  // namespace engine
