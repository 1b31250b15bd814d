#pragma once
// The world map's static data store: surface tiles, terrain objects and
// mountain groups decoded from their data assets on background threads (one
// per request, the last of each kind kept), decorations decoded on the
// calling thread and handed straight back.
//
// Publishing: a decode never touches the store from its thread. It queues
// its completion to the main thread, which replaces the kind's store as a
// whole and then calls finish(true); readers therefore see the old or the new
// store, never a partial one. A stream that is not valid, or whose root or
// records are not of the kind's shape, logs the error and calls
// finish(false); the store keeps what it had. So does any other exception
// on the decoding thread (out of memory, say): it is caught there and posted
// as a failed completion, so a script's function never stays pending.
//
// OnClear cancels the last thread of each kind (it stops between records and
// neither publishes nor calls back), empties the surface tiles and terrain
// objects and keeps the mountain groups. A completion already queued when
// OnClear runs still calls finish, but publishes nothing into the cleared
// store.
//
// Surface lookups wrap the map as a torus of mapAreaSize with map point
// (0, 0) at the centre. Main thread only, except the decoding itself.

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

#include "core/Singleton.h"
#include "engine/BackgroundThread.h"
#include "engine/Math.h"
#include "worldmap/data/MapDataDecode.h"
#include "worldmap/data/MapRecords.h"

namespace engine {
class Object;
}

namespace vaskor::worldmap {

class MapDataManager : public core::Singleton<MapDataManager> {
public:
    enum class LayerEnum : int32_t { eTerrain = 1, eSurface = 2 };
    enum class Kind : int { Surface = 0, Terrain = 1, Mountain = 2 };
    // Called once, on the main thread, with the outcome.
    using Finish = std::function<void(bool)>;

    // The map area (cells wrap at its edges); process-wide.
    static std::array<int32_t, 2> mapAreaSize;
    static void SetMapAreaSize(int32_t x, int32_t y) { mapAreaSize = {x, y}; }

    MapDataManager();
    ~MapDataManager();

    // obj: a text asset holding the stream. Not a text asset (or over the
    // size cap): finish(false) at once and no thread.
    void DeserializeSurfaceData(engine::Object* obj, Finish finish) { Deserialize(Kind::Surface, obj, std::move(finish)); }
    void DeserializeTerrainDynamicData(engine::Object* obj, Finish finish) {
        Deserialize(Kind::Terrain, obj, std::move(finish));
    }
    void DeserializeMountainData(engine::Object* obj, Finish finish) {
        Deserialize(Kind::Mountain, obj, std::move(finish));
    }
    void Deserialize(Kind kind, engine::Object* obj, Finish finish);

    // The tile value under a map point; 0 outside the data.
    int32_t GetUVIndexByPosition(LayerEnum layer, int32_t index, engine::Vector2 position, float cellSize,
                                 int32_t level) const;
    // The decorations of a text asset, not kept; none when obj is not a text
    // asset or the stream is not a list of decorations (logged).
    std::shared_ptr<DecorateDataList> GetDecorateData(engine::Object* obj) const;
    // The kept list itself.
    std::shared_ptr<TerrainDynamicDataList> GetTerrainDynamicData() const;
    // A new list, one element per group from its first member. A group
    // without members fails (std::out_of_range).
    std::shared_ptr<MapElementBaseList> GetMountainData() const;
    // The kept list of that group; std::out_of_range for an unknown id.
    std::shared_ptr<TerrainDynamicDataList> GetMountainGroup(int32_t groupId) const;
    void OnClear();

    // The thread started last for a kind (none before the first request and
    // after OnClear).
    std::shared_ptr<engine::BackgroundThread> thread(Kind kind) const;
    // Waits for the kept threads to end (their completions then wait in the
    // main-thread queue); false on timeout.
    bool WaitForDecoding(std::chrono::milliseconds timeout) const;

    // Size cap of one asset's bytes, checked before they are copied.
    static constexpr size_t kMaxAssetBytes = size_t{64} << 20;

    // Runs on the decoding thread just before each later request decodes
    // (none by default); tests throw from it to stand for faults the decoder
    // cannot be driven into.
    using DecodeHook = std::function<void(Kind)>;
    void SetDecodeHook(DecodeHook hook);

private:
    struct Core;
    std::shared_ptr<Core> core_;
};

}  // namespace vaskor::worldmap
