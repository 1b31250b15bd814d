#pragma once
// The sound manager (Vaskor.Fmod.FmodAudioManager): plays the game's sound
// through the sound system for scripts.
//
// It reads the event table "FMODBanks/EventList.asset" once (Startup),
// loads banks from their bundles ("FMODBanks/<bank>/<bank>.bytes") through
// the named loader "BankLoader" and counts their users, fetches a bank that
// is not on the device through the file sync and plays a waiting music
// request when it arrives, keeps one music instance per event name, applies
// four stored volumes (one per sound type), makes 3-D sounds follow scene
// objects each frame, and recycles its players (a pool of at most 10) when
// the sound system reports an event stopped.
//
// Threads: scripts, DownLoadFinished and Update run on the main thread; the
// sound system's callback thread recycles stopped players (RecyclePool).
// `lock_obj` guards the playing table, the pool and the bank counts; the
// callback reaches the manager only through a locked read that onDestroy
// clears before the manager goes, so a late callback finds no manager.
//
// Mended against the source behaviour (each covered by a test):
// - A play that returns 0 (a bank still missing, the music already playing,
//   an instance that could not be made) lowers the counts it raised, so the
//   banks can still be unloaded; an invalid instance is never put in the
//   playing table.
// - A bank the sound system rejects hands its asset back to the loader
//   before the error reaches the caller.

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "content/AssetsLoader.h"
#include "content/FileSync.h"
#include "core/Singleton.h"
#include "engine/ComponentFactory.h"
#include "engine/Transform.h"
#include "engine/fmod/Studio.h"
#include "platform/FmodEventPlayer.h"
#include "platform/SoundTypes.h"

namespace vaskor::platform {

class FmodAudioManager : public core::GameObjectSingleton<FmodAudioManager> {
    ENGINE_CLASS("Vaskor.Fmod.FmodAudioManager")
public:
    static constexpr std::string_view SoundVolumeKey = "SoundVolumeKey";
    static constexpr std::string_view EnvironmentVolumeKey = "EnvironmentVolumeKey";
    static constexpr std::string_view MusicVolumeKey = "BGMVolumeKey";
    static constexpr std::string_view DialogVolumeKey = "DialogVolumeKey";
    static constexpr std::string_view eventCacheAsset = "FMODBanks/EventList.asset";
    static constexpr std::string_view assetPath = "FMODBanks/{0}/{0}.bytes";
    static constexpr std::string_view kLoaderName = "BankLoader";
    static constexpr size_t poolCount = 10;

    using EventInstance = engine::fmod::EventInstance;

    struct LoadedBank {
        engine::fmod::Bank Bank;
        engine::Ref<engine::Object> Asset;
        int32_t RefCount = 0;
    };
    struct AttachedInstance {
        EventInstance instance;
        engine::Ref<engine::Transform> transform;
    };

    float DefaultVolume = 1.0f;

    // Takes the loader, reads the event table, loads "Master" then
    // "Master.strings".
    void Startup();
    // Counts one more user of a loaded bank, or loads it (count 1, or 2 when
    // the sound system held it already). True when a count was raised; false
    // when the bank's asset did not load. Throws BankLoadException when the
    // sound system rejects the bytes (the asset is handed back first).
    bool LoadBank(const std::string& bankName);
    // Lowers a loaded bank's count through the singleton; unknown names are
    // ignored.
    static void UnLoadBank(const std::string& bankName);

    // The new instance, the playing music, or none (0).
    EventInstance PlaySound(const std::string& eventName, const std::shared_ptr<PlayEventParams>& params);
    // Stop type 1 fades out; any other stops at once.
    void StopSound(EventInstance instance, int32_t stopType);
    // Drops the name's waiting requests and stops its music (stop type 0
    // fades out).
    void StopBgm(const std::string& eventName, int32_t stopType = 0);
    EventInstance GetBgm(const std::string& eventName) const;
    void AttachInstanceToGameObject(EventInstance instance, engine::GameObject* target);
    void SetVolume(ESoundType type, float volume);
    float GetVolume(ESoundType type) const;
    void SetEventInstanceVolume(EventInstance instance, float volume);
    void SetGlobalEventParameter(const std::vector<Parameter>& parameters);
    static bool IsStop(EventInstance instance);
    // Unloads every bank whose count is exactly 0.
    void OnClear();
    std::shared_ptr<FmodEventPlayer> GetEventPlayer();
    // Recycles the player of a stopped instance (any thread).
    void RecyclePool(uint64_t handle);
    bool CheckAssetInLocal() const { return false; }
    // The file sync's answer for a bank fetched for a play request.
    void DownLoadFinished(content::SyncResult result, const core::CallArg& userData);

    // The manager as the callback thread sees it (locked read; none once
    // the manager is being destroyed).
    template <class F>
    static void WithLive(F&& f) {
        std::shared_lock lock(liveLock_);
        if (live_) f(*live_);
    }

    // State, for inspection.
    EventInstance currentBgm;
    std::optional<int32_t> BankRefCount(const std::string& bankName) const;
    size_t LoadedBankCount() const;
    size_t PlayingCount() const;
    size_t PooledCount() const;
    size_t WaitingCount() const { return waitPlaySounds_.size(); }
    size_t AttachedCount() const { return attachedInstances_.size(); }
    bool HasEventList() const { return eventList_.has_value(); }
    const std::unordered_map<std::string, EventInstance>& Bgms() const { return bgms_; }
    const std::shared_ptr<content::AssetsLoader>& loader() const { return loader_; }

protected:
    void Awake() override;
    void Update() override;
    void onDestroy() override;

private:
    const EventRef* FindEvent(std::string_view name) const;
    // Lowers a count under lock_obj (held by the caller).
    void LowerCountLocked(const std::string& bankName);
    void LowerCounts(const std::vector<const std::string*>& bankNames);
    static std::string BankAssetPath(const std::string& bankName);

    std::shared_ptr<content::AssetsLoader> loader_;
    std::optional<std::vector<EventRef>> eventList_;
    mutable std::mutex lock_obj;
    std::unordered_map<std::string, LoadedBank> loadedBanks_;
    std::vector<std::shared_ptr<FmodEventPlayer>> cachePool_;
    std::unordered_map<uint64_t, std::shared_ptr<FmodEventPlayer>> playingList_;
    std::vector<std::pair<std::string, std::shared_ptr<PlayEventParams>>> waitPlaySounds_;
    std::unordered_map<std::string, EventInstance> bgms_;
    std::vector<AttachedInstance> attachedInstances_;
    std::vector<const std::string*> countedScratch_;  // banks counted by the current PlaySound (in its record)
    std::unordered_map<std::string, std::string> bankBundles_;  // bank name -> its bundle (folder rule)

    static inline std::shared_mutex liveLock_;
    static inline FmodAudioManager* live_ = nullptr;
};

}  // namespace vaskor::platform
