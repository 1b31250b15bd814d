/*
 * Wraps one named download queue around a fixed file list and passes its steps and its end on to
 * replaceable callbacks. StartSync and RecoverPause both go through InitQueue, which gets the
 * queue from the download centre under this object's ID and attaches the hooks before any file is
 * handed over. The hooks reach this object only through a weak handle and do nothing once it is
 * destroyed. The running flag blocks a second start until an end callback has returned.
 */
#include "content/FileSyncQueue.h"

#include <limits>
#include <random>

#include "content/DownloadCenter.h"
#include "content/FileSync.h"
#include "content/VFileCache.h"
#include "core/CachePool.h"
#include "script/LuaCallbacker.h"

namespace vaskor::content {

std::string FileSyncQueue::NewGuid() {
    static thread_local std::mt19937_64 rng{std::random_device{}() ^ (static_cast<uint64_t>(std::random_device{}()) << 32)};
    uint64_t hi = rng(), lo = rng();
    // Each mask clears the fixed bits before they are set, so the third group starts with 4 and
    // the fourth with 8, 9, a or b.
    hi = (hi & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;  // version 4
    lo = (lo & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;  // RFC 4122 variant
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    auto put = [&](uint64_t v, int nibbles) {
        // Writes the highest digit first: for 0x4A1F and 4 nibbles the shifts are 12, 8, 4 and 0,
        // giving 4a1f.
        for (int i = nibbles - 1; i >= 0; --i) out.push_back(hex[(v >> (i * 4)) & 0xF]);
    };
    put(hi >> 32, 8);
    out.push_back('-');
    put((hi >> 16) & 0xFFFF, 4);
    out.push_back('-');
    put(hi & 0xFFFF, 4);
    out.push_back('-');
    put(lo >> 48, 4);
    out.push_back('-');
    put(lo & 0xFFFFFFFFFFFFull, 12);
    return out;
}

FileSyncQueue::FileSyncQueue(const std::vector<std::string>& bundlePaths) {
    auto& cache = VFileCache::Instance();
    for (auto& p : bundlePaths)
        if (auto f = cache.GetVFile(p)) assetPathList_.push_back(std::move(f));
    Setup();
}

FileSyncQueue::FileSyncQueue(std::vector<std::shared_ptr<VFile>> files) : assetPathList_(std::move(files)) { Setup(); }

FileSyncQueue::~FileSyncQueue() {
    // A hook that is running may still hold the handle, so the pointer inside is blanked too, not
    // just the share dropped.
    if (self_) *self_ = nullptr;
}

void FileSyncQueue::Setup() {
    id_ = NewGuid();
    self_ = std::make_shared<FileSyncQueue*>(this);
    // Summed in 64 bits so the clamp sees the true total: two files of 1500000000 bytes make
    // 3000000000, stored as 2147483647. Null entries add nothing.
    int64_t sum = 0;
    for (auto& f : assetPathList_) sum += f ? f->FileSize() : 0;
    AllFileSize = sum > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(sum);
}

void FileSyncQueue::InitQueue() {
    downloadQueue_ = DownloadCenter::Instance().AddQueue(id_);
    std::weak_ptr<FileSyncQueue*> weak = self_;
    downloadQueue_->OnQueueStep = [weak](int32_t succ, int32_t fail) {
        auto s = weak.lock();
        if (!s || !*s) return;
        FileSyncQueue& q = **s;
        q.SuccCount = succ;
        q.ErrorCount = fail;
        if (q.onStep_) q.onStep_->Call(succ, fail);
    };
    downloadQueue_->OnQueueEnd = [weak](const std::string& name, bool ok) {
        auto s = weak.lock();
        if (!s || !*s) return;
        FileSyncQueue& q = **s;
        if (q.onQueueEnd_) {
            // This extra share keeps the callbacker alive if the call clears or replaces it. The
            // running flag is still set during the call, so a StartSync made from inside returns
            // at once.
            auto end = q.onQueueEnd_;
            end->Call(name, ok);
            // The call may have destroyed this object, leaving q dangling, so the handle is
            // checked again before the flag is written.
            if (auto again = weak.lock(); again && *again) q.isRuning_ = false;
        }
    };
}

void FileSyncQueue::StartSync() {
    if (isRuning_) return;
    isRuning_ = true;
    InitQueue();
    downloadQueue_->Start(assetPathList_);
}

void FileSyncQueue::RecoverPause() {
    if (isRuning_) return;
    isRuning_ = true;
    InitQueue();
    // Pausing comes before Start, or files could begin downloading first.
    downloadQueue_->Pause();
    downloadQueue_->Start(assetPathList_);
}

void FileSyncQueue::Pause() {
    if (downloadQueue_) downloadQueue_->Pause();
}

void FileSyncQueue::CancelPause() {
    if (downloadQueue_) downloadQueue_->CancelPause();
}

int32_t FileSyncQueue::Speed() const { return downloadQueue_ ? downloadQueue_->Speed() : 0; }

void FileSyncQueue::RefreshQueue() {
    if (isRuning_) {
        if (downloadQueue_) downloadQueue_->Refresh();
        return;
    }
    // While idle, the count is taken from the files' own states; ErrorCount keeps its last value.
    SuccCount = 0;
    for (auto& f : assetPathList_)
        if (f && f->FileState() == VFile::State::InLocal) ++SuccCount;
    if (onStep_ && SuccCount > 0) onStep_->Call(SuccCount, ErrorCount);
}

namespace {
std::shared_ptr<core::Callbacker> ScriptHolder(engine::lua::LuaTable table, engine::lua::LuaFunction function) {
    auto c = core::CachePool::Instance().GetCache<script::LuaCallbacker>();
    c->Init(std::move(table), std::move(function));
    return c;
}
}  // namespace

void FileSyncQueue::SetStepCallbacker(std::shared_ptr<core::Callbacker> c) {
    // ScriptHolder takes its holders from a pool, so the old one is released before its share is
    // dropped.
    if (onStep_) onStep_->Release();
    onStep_ = std::move(c);
}

void FileSyncQueue::SetEndCallbacker(std::shared_ptr<core::Callbacker> c) {
    if (onQueueEnd_) onQueueEnd_->Release();
    onQueueEnd_ = std::move(c);
}

void FileSyncQueue::SetLuaStepCallback(engine::lua::LuaTable table, engine::lua::LuaFunction function) {
    SetStepCallbacker(ScriptHolder(std::move(table), std::move(function)));
}

void FileSyncQueue::SetLuaEndCallback(engine::lua::LuaTable table, engine::lua::LuaFunction function) {
    SetEndCallbacker(ScriptHolder(std::move(table), std::move(function)));
}

void FileSyncQueue::Clear() {
    if (onQueueEnd_) onQueueEnd_->Release();
    if (onStep_) onStep_->Release();
    // With both pointers empty, a second Clear does not release the same holders again.
    onQueueEnd_.reset();
    onStep_.reset();
    if (downloadQueue_) {
        downloadQueue_->Clear();
        DownloadCenter::Instance().RemoveQueue(id_);
    }
}

void FileSyncQueue::Release() {
    Clear();
    FileSync::Instance().RemoveSyncQueue(id_);
}

}  // namespace vaskor::content
