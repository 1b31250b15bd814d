/*
 * Gives property names process-wide ids and stores material values under them. ToId tries a small
 * per-thread cache first and takes the locked table on a miss, while NameOf and AppendNameOf go
 * back from id to name under the same lock. The store's setters search a kind's slots in order and
 * overwrite or append. Array setters also keep the length an id was first given, and CopyFrom runs
 * through these same setters, so that rule holds there too.
 */
#include "engine/MaterialProperties.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "engine/Assets.h"
#include "engine/Console.h"
#include "engine/WordHash.h"

namespace engine {

namespace shader_property {
namespace {

// Looked up by view: asking for a known name allocates nothing.
struct NameHash {
    using is_transparent = void;
    // Finding by view needs this hash and the map's std::equal_to<> both transparent; the standard
    // guarantees that a string and a view of the same characters hash alike.
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// Ids start at 1 so that 0 never names a property by accident.
struct IdTable {
    std::mutex lock;
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> byName;
    // The index in this list is the id. The empty text at index 0 makes the first registered name
    // take id 1.
    std::vector<std::string> names{""};
};

IdTable& Table() {
    static IdTable t;
    return t;
}

// Names this thread asked for lately, one per slot by the name's hash: an
// id never changes once given (the table only grows), so a repeat is
// answered without the table's lock.
struct RecentIds {
    static constexpr size_t kSlots = 64, kLongest = 27;
    struct Slot {
        char name[kLongest];
        uint8_t lengthPlusOne;  // 0: none yet
        int id;
    };
    Slot slots[kSlots];
};

// Search and registration share one hold of the lock, so two threads asking for the same new name
// cannot give it two ids.
int LookUp(std::string_view name) {
    auto& t = Table();
    std::lock_guard g(t.lock);
    auto it = t.byName.find(name);
    if (it != t.byName.end()) return it->second;
    const int id = static_cast<int>(t.names.size());
    t.names.emplace_back(name);
    t.byName.emplace(std::string(name), id);
    return id;
}

}  // namespace

int ToId(std::string_view name) {
    // Names over 27 bytes do not fit a slot, so they go to the table each time; this check also
    // bounds the memcpy below.
    if (name.empty() || name.size() > RecentIds::kLongest) return LookUp(name);
    thread_local RecentIds recent;  // zeroed: every slot empty
    RecentIds::Slot& slot = recent.slots[HashWords(name) % RecentIds::kSlots];
    // An empty slot holds 0 and a name here gives at least 2, so a zeroed slot cannot match. Two
    // names sharing a slot simply replace each other.
    if (slot.lengthPlusOne == name.size() + 1 && std::memcmp(slot.name, name.data(), name.size()) == 0) return slot.id;
    const int id = LookUp(name);
    std::memcpy(slot.name, name.data(), name.size());
    slot.lengthPlusOne = static_cast<uint8_t>(name.size() + 1);
    slot.id = id;
    return id;
}

// Answers a copy because another thread may grow the list, and so move its strings, once the lock
// is released.
std::string NameOf(int id) {
    auto& t = Table();
    std::lock_guard g(t.lock);
    return id > 0 && static_cast<size_t>(id) < t.names.size() ? t.names[static_cast<size_t>(id)] : std::string();
}

void AppendNameOf(int id, std::string& out) {
    auto& t = Table();
    std::lock_guard g(t.lock);
    if (id > 0 && static_cast<size_t>(id) < t.names.size()) out += t.names[static_cast<size_t>(id)];
}

}  // namespace shader_property

int Shader::PropertyToID(std::string_view name) { return shader_property::ToId(name); }

// A null texture still takes a slot, so FindTexture then answers a slot whose texture is null, and
// Has answers true for the id.
void MaterialPropertyStore::SetTexture(int id, Texture2D* t, std::string path) {
    TextureSlot slot{Ref<Texture2D>(t), path.empty() && t ? std::string(t->assetPath()) : std::move(path)};
    for (auto& [k, x] : textures_)
        if (k == id) { x = std::move(slot); return; }
    textures_.emplace_back(id, std::move(slot));
}

// For an id holding 4 entries, 6 new ones write the first 4, log and answer false; 2 new ones
// write entries 0 and 1, keep 2 and 3, and answer true.
template <class T>
bool MaterialPropertyStore::PutArray(Slots<std::vector<T>>& s, int id, std::span<const T> v) {
    for (auto& [k, x] : s) {
        if (k != id) continue;
        const size_t n = std::min(x.size(), v.size());
        std::copy(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(n), x.begin());
        if (v.size() > x.size()) {
            Debug::LogError("Property (" + shader_property::NameOf(id) + ") exceeds previous array size (" +
                            std::to_string(v.size()) + " vs " + std::to_string(x.size()) +
                            "). Cap to previous size.");
            return false;
        }
        return true;
    }
    s.emplace_back(id, std::vector<T>(v.begin(), v.end()));
    return true;
}

// The template's body is visible only in this source, while the header's inline setters call it
// from elsewhere, so each element type they use must be instantiated here.
template bool MaterialPropertyStore::PutArray(Slots<std::vector<float>>&, int, std::span<const float>);
template bool MaterialPropertyStore::PutArray(Slots<std::vector<Vector4>>&, int, std::span<const Vector4>);
template bool MaterialPropertyStore::PutArray(Slots<std::vector<Matrix4x4>>&, int, std::span<const Matrix4x4>);

template <class T>
bool MaterialPropertyStore::PutArray(Slots<std::vector<T>>& s, int id, std::span<const T> v, size_t begin, size_t end) {
    for (auto& [k, x] : s) {
        if (k != id) continue;
        // A partial copy makes sense only between equal lengths; otherwise the whole array goes
        // through the plain PutArray, which applies the length rule.
        if (x.size() != v.size()) break;
        // With 8 entries, a range of 6 to 20 is cut to 6 to 8 and copies entries 6 and 7. An empty
        // range copies nothing and still answers true.
        end = std::min(end, v.size());
        if (begin < end)
            std::copy(v.begin() + static_cast<std::ptrdiff_t>(begin), v.begin() + static_cast<std::ptrdiff_t>(end),
                      x.begin() + static_cast<std::ptrdiff_t>(begin));
        return true;
    }
    return PutArray(s, id, v);
}

template bool MaterialPropertyStore::PutArray(Slots<std::vector<float>>&, int, std::span<const float>, size_t, size_t);
template bool MaterialPropertyStore::PutArray(Slots<std::vector<Vector4>>&, int, std::span<const Vector4>, size_t, size_t);
template bool MaterialPropertyStore::PutArray(Slots<std::vector<Matrix4x4>>&, int, std::span<const Matrix4x4>, size_t,
                                              size_t);

// After a mismatch the span has the stored length, not the one asked for, so callers must go by
// the span's own size when writing.
std::span<Vector4> MaterialPropertyStore::VectorArrayForWrite(int id, size_t length) {
    for (auto& [k, x] : vectorArrays_) {
        if (k != id) continue;
        if (x.size() != length)
            Debug::LogError("Property (" + shader_property::NameOf(id) + ") keeps its array size (" +
                            std::to_string(x.size()) + ", asked " + std::to_string(length) + ")");
        return x;
    }
    vectorArrays_.emplace_back(id, std::vector<Vector4>(length));
    return vectorArrays_.back().second;
}

bool MaterialPropertyStore::Has(int id) const {
    return FindFloat(id) || FindColor(id) || FindVector(id) || FindMatrix(id) || FindTexture(id) ||
           FindFloatArray(id) || FindVectorArray(id) || FindMatrixArray(id);
}

bool MaterialPropertyStore::empty() const {
    return floats_.empty() && colors_.empty() && vectors_.empty() && matrices_.empty() && textures_.empty() &&
           floatArrays_.empty() && vectorArrays_.empty() && matrixArrays_.empty();
}

// Dropping the array slots also forgets their fixed lengths: the next set of an id may choose a
// new one.
void MaterialPropertyStore::Clear() {
    floats_.clear();
    colors_.clear();
    vectors_.clear();
    matrices_.clear();
    textures_.clear();
    floatArrays_.clear();
    vectorArrays_.clear();
    matrixArrays_.clear();
}

// Merges rather than replaces: ids found only here keep their values, so an exact copy needs Clear
// first. An array longer than the one already here is cut and logged, but the false answer is not
// passed on.
void MaterialPropertyStore::CopyFrom(const MaterialPropertyStore& o) {
    for (auto& [k, v] : o.floats_) SetFloat(k, v);
    for (auto& [k, v] : o.colors_) SetColor(k, v);
    for (auto& [k, v] : o.vectors_) SetVector(k, v);
    for (auto& [k, v] : o.matrices_) SetMatrix(k, v);
    for (auto& [k, v] : o.textures_) SetTexture(k, v.texture.get(), v.path);
    for (auto& [k, v] : o.floatArrays_) SetFloatArray(k, v);
    for (auto& [k, v] : o.vectorArrays_) SetVectorArray(k, v);
    for (auto& [k, v] : o.matrixArrays_) SetMatrixArray(k, v);
}

}  // namespace engine
