/*
 * Plays sound events by name and manages the banks they need. PlaySound looks the name up in the
 * table Startup loaded, takes a count on each bank it loads and hands the instance to a pooled
 * player; RecyclePool gives the counts back, and OnClear unloads banks whose count is 0. If a
 * bank's bundle is not local it is fetched, and music waits in a list until DownLoadFinished plays
 * it again. lock_obj guards the banks, the playing list and the pool, while liveLock_ guards the
 * pointer by which callbacks find the manager.
 */
#include "platform/FmodAudioManager.h"

#include <algorithm>
#include <exception>

#include <nlohmann/json.hpp>

#include "content/AssetsLoaderManager.h"
#include "content/VFileCache.h"
#include "core/Log.h"
#include "core/PathHelper.h"
#include "engine/Assets.h"
#include "engine/Console.h"
#include "engine/Format.h"
#include "engine/PlayerPrefs.h"
#include "engine/fmod/RuntimeUtils.h"

namespace vaskor::platform {

namespace fmod = engine::fmod;

namespace {

// Caps on the event table a content bundle hands us.
constexpr size_t kMaxEvents = 65536;
// Also the cap on an event's "Params".
constexpr size_t kMaxBanksPerEvent = 64;

// An absent or null member counts as an empty list; a wrong type, too many entries or a non-text
// entry fails. On failure the output may already hold the earlier entries, so the caller must
// discard it.
bool ReadTexts(const nlohmann::json& j, const char* key, size_t cap, std::vector<std::string>& out) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return true;
    if (!it->is_array() || it->size() > cap) return false;
    for (const auto& v : *it) {
        if (!v.is_string()) return false;
        out.push_back(v.get<std::string>());
    }
    return true;
}

// The EventList data asset's "EventCache"; none when it is not one.
std::optional<std::vector<EventRef>> ReadEventList(const engine::DataAsset& asset) {
    auto cache = asset.fields->find("EventCache");
    if (cache == asset.fields->end() || !cache->is_array() || cache->size() > kMaxEvents) return std::nullopt;
    std::vector<EventRef> out;
    out.reserve(cache->size());
    for (const auto& e : *cache) {
        // One malformed entry refuses the whole table, so a half-read table is never used.
        if (!e.is_object()) return std::nullopt;
        EventRef r;
        auto path = e.find("Path");
        auto name = e.find("Name");
        if (path == e.end() || !path->is_string() || name == e.end() || !name->is_string()) return std::nullopt;
        r.Path = *path;
        r.Name = *name;
        std::vector<std::string> banks;
        if (!ReadTexts(e, "Banks", kMaxBanksPerEvent, banks) || !ReadTexts(e, "Params", kMaxBanksPerEvent, r.Params))
            return std::nullopt;
        // Shared and constant, so a player can hold the list without copying it, and RecyclePool
        // can still read it if the table is replaced meanwhile.
        r.Banks = std::make_shared<const std::vector<std::string>>(std::move(banks));
        out.push_back(std::move(r));
    }
    return out;
}

}  // namespace

void FmodAudioManager::Awake() {
    attachedInstances_.reserve(128);
    cachePool_.reserve(poolCount);
    playingList_.reserve(64);
    // Published last and under the exclusive lock, so a callback that finds the manager finds it
    // ready.
    std::unique_lock lock(liveLock_);
    live_ = this;
}

void FmodAudioManager::onDestroy() {
    // After this no callback reaches the manager; one already inside
    // RecyclePool holds the shared lock, so this waits for it.
    std::unique_lock lock(liveLock_);
    // A newer manager may have registered itself already; its pointer is left alone.
    if (live_ == this) live_ = nullptr;
}

std::string FmodAudioManager::BankAssetPath(const std::string& bankName) {
    return engine::FormatV(assetPath, bankName);
}

void FmodAudioManager::Startup() {
    loader_ = content::AssetsLoaderManager::Instance().GetLoader(std::string(kLoaderName));
    // Without a loader, or with a malformed table, there is no event list: FindEvent finds nothing
    // and PlaySound returns an invalid instance.
    if (!loader_) return;
    if (auto* data = dynamic_cast<engine::DataAsset*>(loader_->LoadAssetSync(std::string(eventCacheAsset)))) {
        eventList_ = ReadEventList(*data);
        if (!eventList_) core::Log::e("event table is malformed: " + std::string(eventCacheAsset));
    }
    // Startup keeps the count it takes on these two, so OnClear leaves them loaded while releases
    // elsewhere match their loads. The strings bank is what lets FMOD turn event paths into events
    // and back, which PlaySound relies on.
    LoadBank("Master");
    LoadBank("Master.strings");
}

// True means the caller now holds one count and must give it back. False means no loader or no
// asset, and no count was taken; a bank that FMOD refuses throws.
bool FmodAudioManager::LoadBank(const std::string& bankName) {
    {
        std::lock_guard lock(lock_obj);
        auto it = loadedBanks_.find(bankName);
        if (it != loadedBanks_.end()) {
            it->second.RefCount += 1;
            return true;
        }
    }
    // The lock is released by now, so the slow load does not hold up a RecyclePool call.
    if (!loader_) return false;
    engine::Object* obj = loader_->LoadAssetSync(BankAssetPath(bankName));
    if (!obj) return false;
    auto* text = dynamic_cast<engine::TextAsset*>(obj);
    LoadedBank bank;
    bank.Asset = engine::Ref<engine::Object>(obj);
    // Starting from an error sends an asset that is not a TextAsset down the same path as a bank
    // FMOD refuses.
    fmod::Result result = fmod::Result::ERR_FORMAT;
    if (text) result = fmod::StudioSystem::Instance().loadBankMemory(text->bytes(), fmod::LoadBankFlags::Normal, &bank.Bank);
    if (result == fmod::Result::OK) bank.RefCount = 1;
    else if (result == fmod::Result::ERR_EVENT_ALREADY_LOADED) bank.RefCount = 2;
    else {
        // No entry will hold this asset, so it must be released before the throw or nothing would
        // release it later.
        loader_->UnLoadAsset(obj);
        throw fmod::BankLoadException(bankName, result);
    }
    std::lock_guard lock(lock_obj);
    loadedBanks_[bankName] = std::move(bank);
    return true;
}

// Only lowers the count. The bank stays in memory until OnClear, so a play before then reuses it
// without loading.
void FmodAudioManager::UnLoadBank(const std::string& bankName) {
    if (FmodAudioManager* m = getInstance()) {
        std::lock_guard lock(m->lock_obj);
        m->LowerCountLocked(bankName);
    }
}

// The caller must hold lock_obj. Releases must match loads: there is no floor at 0, and OnClear
// unloads at exactly 0, so a surplus release leaves the bank at -1 and loaded.
void FmodAudioManager::LowerCountLocked(const std::string& bankName) {
    auto it = loadedBanks_.find(bankName);
    if (it != loadedBanks_.end()) it->second.RefCount -= 1;
}

void FmodAudioManager::LowerCounts(const std::vector<const std::string*>& bankNames) {
    std::lock_guard lock(lock_obj);
    for (const std::string* b : bankNames) LowerCountLocked(*b);
}

// The first of several equal names wins. The pointer leads into the event list and is good only
// until Startup replaces it.
const EventRef* FmodAudioManager::FindEvent(std::string_view name) const {
    if (!eventList_) return nullptr;
    for (const auto& e : *eventList_)
        if (e.Name == name) return &e;
    return nullptr;
}

FmodAudioManager::EventInstance FmodAudioManager::PlaySound(const std::string& eventName,
                                                           const std::shared_ptr<PlayEventParams>& params) {
    if (!params) throw std::invalid_argument("PlaySound needs its PlayEventParams");
    const EventRef* record = FindEvent(eventName);
    if (!record) return {};

    // The banks this call counts, so that a play ending without a player
    // gives them back.
    auto& counted = countedScratch_;
    counted.clear();
    bool incomplete = false;
    try {
        for (const auto& bankName : *record->Banks) {
            // The bundle name is worked out once per bank and then kept, since this runs for every
            // bank on every play.
            auto named = bankBundles_.find(bankName);
            if (named == bankBundles_.end())
                named = bankBundles_
                            .emplace(bankName, core::PathHelper::GetBundleNameByAssetPath(BankAssetPath(bankName), true))
                            .first;
            const std::string& bundle = named->second;
            // The loop goes on after a miss, so one pass requests every bundle still needed. With
            // bank A local and B not, A is loaded and counted, B is requested, and the play then
            // ends below with A's count given back.
            if (content::VFileCache::Instance().IsInLocal(bundle)) {
                if (LoadBank(bankName)) counted.push_back(&bankName);
            } else {
                incomplete = true;
                content::FileSync::Instance().Sync(
                    bundle, loader_ ? loader_->LoaderName : std::string(kLoaderName),
                    [](content::SyncResult result, const core::CallArg& userData) {
                        // Looks the manager up again instead of capturing it, as the download may
                        // end after the manager is gone.
                        if (FmodAudioManager* m = getInstance()) m->DownLoadFinished(result, userData);
                    },
                    core::CallArg(bankName), false);
            }
        }
    } catch (...) {
        // LoadBank can throw halfway through the list; the counts taken so far are returned before
        // the error goes on to the caller.
        LowerCounts(counted);
        throw;
    }

    const bool music = params->Type == ESoundType::Music;
    if (incomplete) {
        LowerCounts(counted);
        // Only music waits for its download. Any other sound is dropped, and the caller has to
        // play it again.
        if (music) waitPlaySounds_.emplace_back(eventName, params);
        return {};
    }
    if (music && currentBgm.isValid()) {
        // Compared by event path, not by name. If this track is already the current one, its
        // instance is returned and not restarted; that play holds its own counts, so the ones just
        // taken go back.
        fmod::EventDescription playing;
        std::string path;
        if (currentBgm.getDescription(&playing) == fmod::Result::OK && playing.getPath(&path) == fmod::Result::OK &&
            !path.empty() && path == record->Path) {
            LowerCounts(counted);
            return currentBgm;
        }
    }

    EventInstance instance;
    fmod::GetEventDescription(record->Path).createInstance(&instance);
    if (!instance.isValid()) {
        LowerCounts(counted);
        return {};
    }
    bool is3D = false;
    fmod::EventDescription description;
    instance.getDescription(&description);
    description.is3D(&is3D);
    // With a target the instance is followed by Update from now on; with a bare position it is
    // placed once, here.
    if (is3D) {
        if (engine::GameObject* target = params->AttachObject.get()) AttachInstanceToGameObject(instance, target);
        else instance.set3DAttributes(fmod::To3DAttributes(params->Position));
    }
    instance.setVolume(GetVolume(params->Type));

    // From here the counts belong to the player and are given back by RecyclePool, not by this
    // method.
    std::shared_ptr<FmodEventPlayer> player = GetEventPlayer();
    player->Banks = record->Banks;
    player->SoundType = params->Type;
    player->EventInstance = instance;
    {
        std::lock_guard lock(lock_obj);
        // Listed before Play, because RecyclePool finds the player by this handle; a sound that
        // ended before being listed would keep its counts.
        playingList_[instance.handle] = player;
    }
    player->Play();

    if (music) {
        currentBgm = instance;
        auto it = bgms_.find(eventName);
        if (it != bgms_.end()) {
            // Only an earlier instance under the same name is stopped here. Another track has its
            // own entry, which StopBgm can reach.
            if (it->second.isValid()) it->second.stop(fmod::StopMode::Immediate);
            it->second = instance;
        } else {
            bgms_.emplace(eventName, instance);
        }
    }
    return instance;
}

void FmodAudioManager::DownLoadFinished(content::SyncResult result, const core::CallArg& userData) {
    // After a failed download the waiting entries stay, so a later success for the same bank can
    // still play them.
    if (result != content::SyncResult::Success) return;
    const auto* bank = std::get_if<std::string>(&userData.value());
    if (!bank) return;
    // Runs backwards so that erasing an entry does not move the ones still to be visited.
    for (size_t i = waitPlaySounds_.size(); i-- > 0;) {
        if (i >= waitPlaySounds_.size()) continue;  // a play below removed entries
        const EventRef* record = FindEvent(waitPlaySounds_[i].first);
        if (!record || std::find(record->Banks->begin(), record->Banks->end(), *bank) == record->Banks->end())
            continue;
        // Taken out before the play, because PlaySound appends the entry again if another bank is
        // still missing. With X and Y waiting and Y at index 1, Y is erased, may come back at
        // index 1, and the loop moves on to X without trying Y twice.
        auto entry = std::move(waitPlaySounds_[i]);
        waitPlaySounds_.erase(waitPlaySounds_.begin() + static_cast<ptrdiff_t>(i));
        try {
            PlaySound(entry.first, entry.second);
        } catch (const std::exception& e) {
            // A failing play is logged so that the remaining entries still get their turn.
            engine::Debug::LogException(e);
        }
    }
}

void FmodAudioManager::StopSound(EventInstance instance, int32_t stopType) {
    if (!instance.isValid()) return;
    // 1 lets the sound fade out; any other value, 0 included, cuts it off.
    instance.stop(stopType == 1 ? fmod::StopMode::AllowFadeout : fmod::StopMode::Immediate);
}

void FmodAudioManager::StopBgm(const std::string& eventName, int32_t stopType) {
    // Waiting entries go too, or a download that ends later would start music that was already
    // stopped.
    for (size_t i = waitPlaySounds_.size(); i-- > 0;)
        if (waitPlaySounds_[i].first == eventName)
            waitPlaySounds_.erase(waitPlaySounds_.begin() + static_cast<ptrdiff_t>(i));
    auto it = bgms_.find(eventName);
    // Here 0 means a fade-out, unlike in StopSound: 0 is passed on as 1, while 2 stops at once.
    // The entry stays in the map, so GetBgm still returns the instance.
    if (it != bgms_.end()) StopSound(it->second, stopType == 0 ? 1 : stopType);
}

FmodAudioManager::EventInstance FmodAudioManager::GetBgm(const std::string& eventName) const {
    auto it = bgms_.find(eventName);
    return it == bgms_.end() ? EventInstance() : it->second;
}

void FmodAudioManager::AttachInstanceToGameObject(EventInstance instance, engine::GameObject* target) {
    if (!instance.isValid()) return;
    fmod::EventDescription description;
    bool is3D = false;
    instance.getDescription(&description);
    description.is3D(&is3D);
    if (!is3D) {
        core::Log::w("该音频是2D音效，无法设置3DAttributes");
        return;
    }
    if (!engine::IsAlive(target)) {
        core::Log::w("3D音效的附加对象不能是null");
        return;
    }
    // An instance has at most one entry. Attaching it again changes the transform it follows and
    // does not add a second one.
    auto it = std::find_if(attachedInstances_.begin(), attachedInstances_.end(),
                           [&](const AttachedInstance& a) { return a.instance == instance; });
    if (it == attachedInstances_.end()) it = attachedInstances_.insert(attachedInstances_.end(), AttachedInstance{});
    it->instance = instance;
    it->transform = engine::Ref<engine::Transform>(target->transform());
    // Placed at once, so the sound does not wait for the next Update to get its position.
    instance.set3DAttributes(fmod::To3DAttributes(target->transform()));
}

void FmodAudioManager::Update() {
    for (size_t i = 0; i < attachedInstances_.size();) {
        auto& a = attachedInstances_[i];
        engine::Transform* t = a.transform.get();
        // A lost target ends only the following: the instance is not stopped here and keeps its
        // last position. The index stays put after the erase, since the next entry has moved into
        // this place.
        if (!t || IsStop(a.instance)) {
            attachedInstances_.erase(attachedInstances_.begin() + static_cast<ptrdiff_t>(i));
            continue;
        }
        a.instance.set3DAttributes(fmod::To3DAttributes(t));
        ++i;
    }
}

void FmodAudioManager::SetVolume(ESoundType type, float volume) {
    // Stored first, so later plays pick the value up through GetVolume; the loop then brings
    // sounds of this type already playing into line.
    engine::PlayerPrefs::SetFloat(VolumeKeyOf(type), volume);
    std::lock_guard lock(lock_obj);
    for (auto& [handle, player] : playingList_)
        if (player->SoundType == type && player->EventInstance.isValid()) player->EventInstance.setVolume(volume);
}

float FmodAudioManager::GetVolume(ESoundType type) const {
    return engine::PlayerPrefs::GetFloat(VolumeKeyOf(type), DefaultVolume);
}

void FmodAudioManager::SetEventInstanceVolume(EventInstance instance, float volume) {
    if (instance.isValid()) instance.setVolume(volume);
}

void FmodAudioManager::SetGlobalEventParameter(const std::vector<Parameter>& parameters) {
    if (parameters.empty()) return;
    fmod::Result result = fmod::Result::OK;
    for (const auto& p : parameters) result = fmod::StudioSystem::Instance().setParameterByName(p.Name, p.Value, false);
    if (result != fmod::Result::OK)
        core::Log::e(engine::FormatV("Global FMOD Studio: Encounterd Error: {0} {1}", static_cast<int>(result),
                                    fmod::ErrorString(result)));
}

bool FmodAudioManager::IsStop(EventInstance instance) {
    fmod::PlaybackState state = fmod::PlaybackState::Stopped;
    // A failed query, as for an instance FMOD has already released, counts as stopped, so Update
    // drops it. A sound still fading out does not count as stopped and goes on being followed.
    if (instance.getPlaybackState(&state) != fmod::Result::OK) return true;
    return state == fmod::PlaybackState::Stopped;
}

void FmodAudioManager::OnClear() {
    // Held throughout, so no count can change between the test for 0 and the unload.
    std::lock_guard lock(lock_obj);
    for (auto it = loadedBanks_.begin(); it != loadedBanks_.end();) {
        if (it->second.RefCount != 0) {
            ++it;
            continue;
        }
        // The bank is unloaded before the asset its data came from.
        it->second.Bank.unload();
        if (loader_)
            if (engine::Object* asset = it->second.Asset.get()) loader_->UnLoadAsset(asset);
        it = loadedBanks_.erase(it);
    }
}

std::shared_ptr<FmodEventPlayer> FmodAudioManager::GetEventPlayer() {
    {
        std::lock_guard lock(lock_obj);
        for (auto it = cachePool_.begin(); it != cachePool_.end(); ++it) {
            // A pooled player may still be marked as in use and is passed over. If none is free a
            // new one is made, so the pool size does not limit how many sounds play.
            if ((*it)->IsUseing) continue;
            // Leaves the pool for good; RecyclePool puts it back when its sound is done.
            auto player = std::move(*it);
            cachePool_.erase(it);
            return player;
        }
    }
    return std::make_shared<FmodEventPlayer>();
}

void FmodAudioManager::RecyclePool(uint64_t handle) {
    std::lock_guard lock(lock_obj);
    try {
        auto it = playingList_.find(handle);
        // Once the entry is gone a second call for the same handle ends here, so the counts are
        // lowered only once per play.
        if (it == playingList_.end()) return;
        std::shared_ptr<FmodEventPlayer> player = std::move(it->second);
        playingList_.erase(it);
        if (player->Banks)
            for (const auto& b : *player->Banks) LowerCountLocked(b);
        // Up to poolCount players are reset and kept for reuse; one beyond that is released.
        if (cachePool_.size() < poolCount) {
            player->Reset();
            cachePool_.push_back(std::move(player));
        } else {
            player->Release();
        }
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("FMODERROR: ") + e.what());
    }
}

// No value means the bank is not loaded; 0 means it is loaded but unused, and the next OnClear
// will unload it.
std::optional<int32_t> FmodAudioManager::BankRefCount(const std::string& bankName) const {
    std::lock_guard lock(lock_obj);
    auto it = loadedBanks_.find(bankName);
    if (it == loadedBanks_.end()) return std::nullopt;
    return it->second.RefCount;
}

size_t FmodAudioManager::LoadedBankCount() const {
    std::lock_guard lock(lock_obj);
    return loadedBanks_.size();
}

size_t FmodAudioManager::PlayingCount() const {
    std::lock_guard lock(lock_obj);
    return playingList_.size();
}

size_t FmodAudioManager::PooledCount() const {
    std::lock_guard lock(lock_obj);
    return cachePool_.size();
}

}  // namespace vaskor::platform
