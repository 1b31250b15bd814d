/*
 * Moves map data from asset bytes to the stores that the queries read. A request copies the bytes
 * on the main thread, decodes them on a thread of its own and posts a completion, which swaps in
 * one store pointer and then runs the callback. The shared core ties these steps together: a
 * request number finds the waiting callback, and a generation number per kind tells whether a
 * clear came in between. Swaps and queries both run on the main thread, so the pointers need no
 * lock. Decorations skip this path and decode inside the call.
 */
#include "worldmap/data/MapDataManager.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Console.h"
#include "engine/Dispatcher.h"

namespace vaskor::worldmap {

// With 1280 by 1280, points from -640 up to just below 640 on each axis are looked up without
// wrapping.
std::array<int32_t, 2> MapDataManager::mapAreaSize = {1280, 1280};

namespace {
const char* KindName(MapDataManager::Kind k) {
    switch (k) {
        case MapDataManager::Kind::Surface: return "surface data";
        case MapDataManager::Kind::Terrain: return "terrain dynamic data";
        case MapDataManager::Kind::Mountain: return "mountain data";
    }
    return "map data";
}
}  // namespace

// Everything the completions reach; they hold it weakly, so a completion
// queued after the store is gone does nothing.
struct MapDataManager::Core {
    // The stores start empty rather than null, so the queries dereference them without a check.
    std::shared_ptr<const SurfaceStore> surface = std::make_shared<SurfaceStore>();
    std::shared_ptr<TerrainDynamicDataList> terrain = std::make_shared<TerrainDynamicDataList>();
    std::shared_ptr<const MountainStore> mountains = std::make_shared<MountainStore>();
    // Indexed by the value of Kind, as is generation; another kind needs both arrays and the loop
    // in OnClear widened.
    std::array<std::shared_ptr<engine::BackgroundThread>, 3> threads;
    // Bumped by OnClear: a decode started before it publishes nothing.
    std::array<uint64_t, 3> generation{};
    // Waiting finish callbacks by request, released on the main thread only.
    std::unordered_map<uint64_t, Finish> pending;
    uint64_t nextRequest = 1;
    DecodeHook hook;

    // Moves the callback out and erases its entry before the caller runs it, so it runs at most
    // once and may start a new request itself. A request made without a callback has no entry and
    // yields an empty function, which callers must test for.
    Finish Take(uint64_t request) {
        auto it = pending.find(request);
        if (it == pending.end()) return nullptr;
        Finish f = std::move(it->second);
        pending.erase(it);
        return f;
    }
};

MapDataManager::MapDataManager() : core_(std::make_shared<Core>()) {}

// Asks the kept threads to stop. Running work has its own bytes and only a weak pointer to the
// core, so it needs nothing from this object; callbacks still waiting go with the core, uncalled.
MapDataManager::~MapDataManager() {
    for (auto& t : core_->threads)
        if (t) t->Cancel();
}

void MapDataManager::Deserialize(Kind kind, engine::Object* obj, Finish finish) {
    auto* text = dynamic_cast<engine::TextAsset*>(obj);
    // A null obj fails the cast and is refused like a wrong type, without a log line. An asset of
    // exactly 64 MiB (67,108,864 bytes) still passes.
    if (!text || text->bytes().size() > kMaxAssetBytes) {
        if (text) engine::Debug::LogError(std::string("MapDataManager: ") + KindName(kind) + " asset over the size cap");
        if (finish) finish(false);
        return;
    }
    // The thread reads this copy, never the asset, which may therefore change or go away while
    // decoding runs.
    auto bytes = std::make_shared<std::vector<uint8_t>>(text->bytes().begin(), text->bytes().end());
    const int k = static_cast<int>(kind);
    const uint64_t request = core_->nextRequest++;
    const uint64_t generation = core_->generation[k];
    if (finish) core_->pending.emplace(request, std::move(finish));
    std::weak_ptr<Core> weak = core_;

    auto work = [bytes, kind, k, request, generation, weak, hook = core_->hook](const engine::CancellationToken& token) {
        auto stop = [&token] { return token.IsCancellationRequested(); };
        bool ok = false;
        std::string error;
        std::shared_ptr<const SurfaceStore> surface;
        std::shared_ptr<TerrainDynamicDataList> terrain;
        std::shared_ptr<const MountainStore> mountains;
        // Serves all three result types: a success moves the value into its pointer and sets ok, a
        // failure leaves the pointer null and keeps the error text.
        auto take = [&](auto outcome, auto& into) {
            if (outcome) {
                into = std::move(outcome).value();
                ok = true;
            } else {
                error = outcome.error();
            }
        };
        // Whatever goes wrong on this thread ends as a failed completion:
        // an exception left to the thread would only be logged, and the
        // script's function would wait for good.
        try {
            // Inside the try, so that a throwing hook ends as a failed completion too.
            if (hook) hook(kind);
            switch (kind) {
                case Kind::Surface: take(DecodeSurface(*bytes, stop), surface); break;
                case Kind::Terrain: take(DecodeTerrainObjects(*bytes, stop), terrain); break;
                case Kind::Mountain: take(DecodeMountains(*bytes, stop), mountains); break;
            }
        } catch (const std::exception& e) {
            ok = false;
            error = std::string("decoding failed: ") + e.what();
        } catch (...) {
            ok = false;
            error = "decoding failed";
        }
        // Tested before any error is reported, so a cancelled decode logs nothing. A decode that
        // finished just before the cancel was seen is dropped as well.
        if (token.IsCancellationRequested()) {
            // Stopped: drop the callback on the main thread without calling it.
            engine::MainThread::Post([weak, request] {
                if (auto core = weak.lock()) core->Take(request);
            });
            return;
        }
        engine::MainThread::Post([weak, kind, k, request, generation, ok, error, surface, terrain, mountains] {
            auto core = weak.lock();
            if (!core) return;
            Finish finish = core->Take(request);
            // A request started at generation 0 finds 1 here after one OnClear and leaves the
            // store alone. The callback still receives ok, which speaks for the decode and not for
            // the swap.
            if (ok && core->generation[k] == generation) {
                switch (kind) {
                    case Kind::Surface: core->surface = surface; break;
                    case Kind::Terrain: core->terrain = terrain; break;
                    case Kind::Mountain: core->mountains = mountains; break;
                }
            }
            if (!ok) engine::Debug::LogError(std::string("MapDataManager: ") + KindName(kind) + ": " + error);
            if (finish) finish(ok);
        });
    };
    // Replaces the kept thread of this kind, so OnClear can no longer cancel an earlier one; the
    // generation number keeps that one's result out instead.
    core_->threads[k] = engine::BackgroundThread::Start(std::string("MapData ") + KindName(kind), std::move(work));
}

// Shifts the point by half the area, wraps it and divides by the cell size. With area 1280 and
// cell size 10, the point (-700, 5) shifts to (-60, 645), wraps to (1220, 645) and reads cell
// (122, 64). A tile may itself hold 0, so a result of 0 doesn't prove that data is absent.
int32_t MapDataManager::GetUVIndexByPosition(LayerEnum layer, int32_t index, engine::Vector2 position,
                                             float cellSize, int32_t level) const {
    if (layer != LayerEnum::eSurface) return 0;
    auto it = core_->surface->find(level);
    if (it == core_->surface->end() || index < 0 || static_cast<size_t>(index) >= it->second.size()) return 0;
    const TileGrid* grid = it->second[static_cast<size_t>(index)].get();
    if (!grid) return 0;
    const float sx = static_cast<float>(mapAreaSize[0]), sy = static_cast<float>(mapAreaSize[1]);
    float px = position.x + static_cast<float>(mapAreaSize[0] / 2);
    float py = position.y + static_cast<float>(mapAreaSize[1] / 2);
    // fmod keeps the sign of its first argument, hence the added sx. The order of the two tests
    // matters: -1280 becomes 0 + 1280 = 1280, which the second test brings back to 0.
    if (px < 0) px = std::fmod(px, sx) + sx;
    if (px >= sx) px = std::fmod(px, sx);
    if (py < 0) py = std::fmod(py, sy) + sy;
    if (py >= sy) py = std::fmod(py, sy);
    const float cx = std::floor(px / cellSize), cy = std::floor(py / cellSize);
    // Written so that NaN (a zero area or cell size) falls outside too.
    if (!(cx >= 0 && cx < static_cast<float>(grid->lengthX) && cy >= 0 && cy < static_cast<float>(grid->lengthY)))
        return 0;
    // The casts must follow the range test, since converting NaN or an oversized float to an
    // integer is undefined and At checks no bounds.
    return grid->At(static_cast<int32_t>(cx), static_cast<int32_t>(cy));
}

std::shared_ptr<DecorateDataList> MapDataManager::GetDecorateData(engine::Object* obj) const {
    auto* text = dynamic_cast<engine::TextAsset*>(obj);
    if (!text || text->bytes().size() > kMaxAssetBytes) return nullptr;
    // Reads the asset's bytes in place, as decoding ends before this call returns.
    auto list = DecodeDecorations(text->bytes());
    if (!list) {
        engine::Debug::LogError("MapDataManager: decorations: " + list.error());
        return nullptr;
    }
    return std::move(list).value();
}

// Edits made through this pointer reach the store. After a later swap the caller still holds the
// old list.
std::shared_ptr<TerrainDynamicDataList> MapDataManager::GetTerrainDynamicData() const { return core_->terrain; }

// Copies the values, so changing an element leaves the group's records as they were. One empty
// group, or one whose first member is null, fails the whole call.
std::shared_ptr<MapElementBaseList> MapDataManager::GetMountainData() const {
    auto out = std::make_shared<MapElementBaseList>();
    out->reserve(core_->mountains->groups.size());
    for (auto& [id, members] : core_->mountains->groups) {
        if (members->empty()) throw std::out_of_range("mountain group " + std::to_string(id) + ": index out of range");
        const TerrainDynamicData* first = members->front().get();
        if (!first) throw std::out_of_range("mountain group " + std::to_string(id) + ": its first member is null");
        auto e = std::make_shared<MapElementBase>();
        e->key = id;
        e->posX = first->posX;
        e->posY = first->posY;
        e->width = first->width;
        e->height = first->height;
        e->layerIndex = first->layerIndex;
        e->scaleX = first->scaleX;
        e->scaleY = first->scaleY;
        e->scaleZ = first->scaleZ;
        out->push_back(std::move(e));
    }
    return out;
}

// index gives a position in groups, not the list itself: an id stored with 3 leads to
// groups[3].second. The list is shared with the store.
std::shared_ptr<TerrainDynamicDataList> MapDataManager::GetMountainGroup(int32_t groupId) const {
    auto it = core_->mountains->index.find(groupId);
    if (it == core_->mountains->index.end())
        throw std::out_of_range("mountain group " + std::to_string(groupId) + ": key not found");
    return core_->mountains->groups[it->second].second;
}

void MapDataManager::OnClear() {
    for (int k = 0; k < 3; ++k) {
        if (auto& t = core_->threads[k]) {
            t->Cancel();
            t.reset();
        }
        // Bumped even when no thread is kept, and for mountains too: their store stays, but a
        // decode already under way must not replace it.
        ++core_->generation[k];
    }
    // New objects instead of clearing in place, so lists that callers already hold keep their
    // contents.
    core_->surface = std::make_shared<SurfaceStore>();
    core_->terrain = std::make_shared<TerrainDynamicDataList>();
}

void MapDataManager::SetDecodeHook(DecodeHook hook) { core_->hook = std::move(hook); }

std::shared_ptr<engine::BackgroundThread> MapDataManager::thread(Kind kind) const {
    return core_->threads[static_cast<int>(kind)];
}

// The timeout applies to each thread in turn, so 100 ms can add up to 300 ms; the first timeout
// ends the wait.
bool MapDataManager::WaitForDecoding(std::chrono::milliseconds timeout) const {
    for (auto& t : core_->threads)
        if (t && !t->Wait(timeout)) return false;
    return true;
}

}  // namespace vaskor::worldmap
