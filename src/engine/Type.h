#pragma once
// Runtime type handles: what loaders pass as "the type of an asset load".
// A default-constructed Type matches every object ("no type").

#include <string_view>

#include "engine/Object.h"

namespace engine {

struct Type {
    std::string_view name;  // full class name; empty for "no type"
    bool (*isInstance)(const Object*) = nullptr;

    template <class T>
    static Type Of() {
        return {T::kClassName, [](const Object* o) { return dynamic_cast<const T*>(o) != nullptr; }};
    }
    bool IsNone() const { return isInstance == nullptr; }
    bool IsInstance(const Object* o) const { return o && (!isInstance || isInstance(o)); }
    bool operator==(const Type& o) const { return name == o.name; }
};

}  // namespace engine
