#pragma once
// One decoder per asset kind of the bundle format (AssetBundle.h): it turns
// an entry's metadata and blob into the asset object. The engine's own kinds
// are built in (AssetDecoders.cpp); a part of the stand-in that adds a kind
// (animation bake data, instancing batches, ...) writes one decoder file and
// registers it once at start-up with RegisterAssetDecoder. A bundle entry
// whose kind has no decoder fails to open the bundle, as an unknown kind.
//
// Decoders run on the main thread inside a load; they must check every
// value they read (bundles are downloaded content) and fail with a short
// reason instead of throwing.

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Type.h"

namespace engine {

class Asset;
class FlatMeta;
class JsonValueText;
class Object;
enum class AssetKind : uint8_t;

struct AssetDecodeInput {
    std::string_view path;          // "Assets/..." of the entry
    const nlohmann::json& meta;     // always an object (empty for Text)
    std::string_view blob;          // the payload after the metadata, in the bundle's bytes: copy what the asset keeps
    // Another asset by path: this bundle first, then the other loaded ones.
    std::function<Object*(const std::string& path, Type type)> resolve;
    // A decoder may name the object itself (otherwise: the file stem).
    std::string name;
    std::string error;              // why the entry is malformed
};

using AssetDecodeFn = std::shared_ptr<Asset> (*)(AssetDecodeInput& in);

// The same for a kind whose metadata has a fixed, flat shape: its fields are
// read from the text without a document tree (FlatMeta.h).
struct AssetFlatDecodeInput {
    std::string_view path;
    const FlatMeta& meta;
    std::string_view blob;
    std::string name;
    std::string error;
};

using AssetFlatDecodeFn = std::shared_ptr<Asset> (*)(AssetFlatDecodeInput& in);

// The same for a kind that reads its metadata text itself, in place
// (JsonScan.h): the text has been checked as JSON and is an object.
struct AssetTextDecodeInput {
    std::string_view path;
    const JsonValueText& meta;
    std::string_view blob;
    std::function<Object*(const std::string& path, Type type)> resolve;
    std::string name;
    std::string error;
};

using AssetTextDecodeFn = std::shared_ptr<Asset> (*)(AssetTextDecodeInput& in);

struct AssetDecoder {
    AssetKind kind;
    std::string_view name;       // "Mesh"
    std::string_view className;  // full class of what it loads as
    AssetDecodeFn decode;        // null result with in.error set: malformed
    // Given instead of `decode` by a kind of flat shape.
    AssetFlatDecodeFn decodeFlat = nullptr;
    // Given instead of `decode` by a kind that reads its metadata in place.
    AssetTextDecodeFn decodeText = nullptr;
};

// Adds or replaces the decoder of a kind (main thread, before bundles open).
void RegisterAssetDecoder(const AssetDecoder& decoder);
// The decoder of a kind, or nullptr.
const AssetDecoder* FindAssetDecoder(AssetKind kind);

// Small readers shared by decoders. Each leaves `out` alone when the key is
// absent and answers false when the value has the wrong shape.
namespace decode {
bool Floats(const nlohmann::json& j, std::vector<float>& out, size_t group);
bool FixedFloats(const nlohmann::json& j, const char* key, float* out, size_t n);
int IntField(const nlohmann::json& j, const char* key, int def, bool& ok);
// {"$asset": path} -> path, else "".
std::string AssetRef(const nlohmann::json& j);
}  // namespace decode

}  // namespace engine
