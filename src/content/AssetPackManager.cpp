/*
 * Keeps one stored request per asset pack and runs routines that follow each request to its end,
 * answering through callbacks. A request enters the dictionary before its routine first waits, so
 * the readiness and progress queries can read it while the download runs.
 * SetAssetPackRequetReadyAsync serves packs already downloaded, DownAssetPackAsync starts a
 * retrieval without asking about that, and the size query stores nothing. Finished requests stay
 * in the dictionary, failed ones included.
 */
#include "content/AssetPackManager.h"

#include "core/CommTools.h"
#include "engine/Console.h"
#include "engine/Format.h"

namespace vaskor::content {

// The wait predicates capture raw pointers to requests that the routine's own
// locals keep alive: GCC 12 may destroy the temporary of a co_await
// expression twice, which a captured shared_ptr would not survive.
namespace {
constexpr int kWaitingForWifi = static_cast<int>(engine::AssetDeliveryStatus::WaitingForWifi);

void LogStatus(const std::string& name, const engine::PlayAssetPackRequest& r) {
    engine::Debug::Log(engine::FormatV("AssetPack Download Status assetpack:{0} status:{1} error:{2}", name,
                                       engine::ToString(r.status()), engine::ToString(r.error())));
}
}  // namespace

void AssetPackManager::Init() { sInstance = engine::Ref<AssetPackManager>(this); }

void AssetPackManager::OnDestroy() {
    // A reference to another live manager is left alone, so the end of an old component does not
    // withdraw its successor.
    if (sInstance.get() == this || !sInstance) sInstance.reset();
}

void AssetPackManager::SetAssetPackRequetReadyAsync(const std::string& name, IntCallback onComplete) {
    if (engine::PlayAssetDelivery::IsAssetPackDownloaded(name)) {
        if (AssetPackRequestDic.find(name) == AssetPackRequestDic.end()) {
            StartCoroutine(CreateAssetPackRequest(engine::Ref<AssetPackManager>(this), name, std::move(onComplete)));
        } else if (onComplete) {
            // Zero here says that a request is stored; CheckAssetPackRequetReady tells whether it
            // has finished.
            onComplete(0);
        }
        return;
    }
    if (onComplete) onComplete(-1);
}

void AssetPackManager::DownAssetPackAsync(const std::string& name, IntCallback onComplete, bool force) {
    // Erasing drops the dictionary's hold alone: a routine still following the old request keeps
    // it through its own shared pointer and can still answer its caller. Without force, a stored
    // request that failed counts as present and no new one starts.
    if (force) AssetPackRequestDic.erase(name);
    if (AssetPackRequestDic.find(name) == AssetPackRequestDic.end())
        StartCoroutine(CreateAssetPackRequest(engine::Ref<AssetPackManager>(this), name, std::move(onComplete)));
}

bool AssetPackManager::CheckAssetPackRequetReady(const std::string& name) const {
    auto it = AssetPackRequestDic.find(name);
    // Done covers failure too: a request that ended with an error passes this test.
    return it != AssetPackRequestDic.end() && it->second && it->second->isDone();
}

DownAssetPackStatus* AssetPackManager::ChechAssetPackDownState(const std::string& name) {
    auto it = AssetPackRequestDic.find(name);
    if (it == AssetPackRequestDic.end() || !it->second) return nullptr;
    const auto& r = *it->second;
    status.isDone = r.isDone();
    status.downloadProgress = r.downloadProgress();
    status.status = static_cast<int32_t>(r.status());
    status.erroe = static_cast<int32_t>(r.error());
    return &status;
}

void AssetPackManager::GetAssetPackDownSizeAsync(const std::string& name, SizeCallback onComplete) {
    StartCoroutine(GetAssetPackDownSize(name, std::move(onComplete)));
}

engine::Routine AssetPackManager::CreateAssetPackRequest(engine::Ref<AssetPackManager> self, std::string name,
                                                         IntCallback onComplete) {
    auto request = engine::PlayAssetDelivery::RetrieveAssetPackAsync(name);
    // The manager may be gone when the routine runs; the request is then followed without being
    // stored.
    if (AssetPackManager* m = self.get()) m->AssetPackRequestDic[name] = request;
    for (;;) {
        if (request->isDone()) {
            if (request->error() == engine::AssetDeliveryErrorCode::NoError) {
                if (onComplete) onComplete(0);
                LogStatus(name, *request);
                co_return;
            }
            // A failure is answered one frame later than a success, with the delivery error code
            // as the number.
            co_await engine::NextFrame{};
            if (onComplete) onComplete(static_cast<int>(request->error()));
            LogStatus(name, *request);
            co_return;
        }
        if (static_cast<int>(request->status()) == kWaitingForWifi) {
            auto confirm = engine::PlayAssetDelivery::ShowCellularDataConfirmation();
            auto* c = confirm.get();
            co_await engine::WaitUntil{[c] { return c->isDone(); }};
            if (confirm->error() != engine::AssetDeliveryErrorCode::NoError ||
                confirm->result() != engine::ConfirmationDialogResult::Accepted)
                engine::Debug::Log("the user did not accept the confirmation");
            // A refusal is logged but does not end the routine: it waits until the status changes,
            // by whatever cause, and then goes back to the top to test for completion again.
            auto* r = request.get();
            co_await engine::WaitUntil{[r] { return static_cast<int>(r->status()) != kWaitingForWifi; }};
            co_await engine::NextFrame{};
            continue;
        }
        co_await engine::NextFrame{};
    }
}

engine::Routine AssetPackManager::GetAssetPackDownSize(std::string name, SizeCallback onComplete) {
    auto request = engine::PlayAssetDelivery::GetDownloadSize(name);
    auto* r = request.get();
    co_await engine::WaitUntil{[r] { return r->isDone(); }};
    // Size and failure share the callback's one number: -1 stands for an error, otherwise it is
    // the download size in bytes.
    if (request->error() != engine::AssetDeliveryErrorCode::NoError) {
        if (onComplete) onComplete(-1);
        engine::Debug::Log(engine::FormatV("AssetPack DownSize is Error= {0}", engine::ToString(request->error())));
        co_return;
    }
    if (onComplete) onComplete(request->downloadSize());
    engine::Debug::Log(engine::FormatV("AssetPack DownSize is = {0}", core::CommTools::CountSize(request->downloadSize())));
}

}  // namespace vaskor::content
