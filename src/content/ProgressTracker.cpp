/*
 * Gathers bundle files from GUIDs or bundle paths and answers progress questions by rescanning
 * them on each call. FromGUIDList and AddVFileByPath both end in AddTrackFile, which creates the
 * list on first use. No result is cached, so the answers follow the files' current states. The
 * list shares ownership of the files, and ResetFail is the one method here that changes their
 * state.
 */
#include "content/ProgressTracker.h"

#include "content/DynAssetManager.h"
#include "content/FileSync.h"
#include "content/VFileCache.h"
#include "core/Logman.h"
#include "engine/Format.h"

namespace vaskor::content {

using core::Logman;
using State = VFile::State;

// Absent GUIDs give a tracker with an empty list, as does a list whose GUIDs are all skipped;
// IsEnd and IsFinish are then true and GetProgress is 1.
std::shared_ptr<ProgressTracker> ProgressTracker::FromGUIDList(const std::optional<std::vector<std::string>>& guids) {
    auto tracker = std::make_shared<ProgressTracker>(std::vector<std::shared_ptr<VFile>>{});
    if (!guids) return tracker;
    DynAssetManager* manager = DynAssetManager::Current();
    for (const auto& guid : *guids) {
        DynAssetInfo* info = manager ? manager->GetDynAsset(guid) : nullptr;
        std::shared_ptr<VFile> file = info ? info->VFile() : nullptr;
        if (!file) {
            Logman::LogError(engine::FormatV("[Download] Create ProgressTracker GUID:{0} is nil", guid));
            continue;
        }
        tracker->AddTrackFile(std::move(file));
    }
    return tracker;
}

// Duplicates are kept: a dependency shared by two added bundles is appended twice and counts twice
// in GetProgress, GetFailCount and Count.
void ProgressTracker::AddTrackFile(std::shared_ptr<VFile> vFile) {
    if (!VFileList) VFileList.emplace();
    VFileList->push_back(std::move(vFile));
}

void ProgressTracker::AddVFileByPath(const std::string& bundlePath) {
    auto& cache = VFileCache::Instance();
    std::vector<std::string> paths{bundlePath};
    if (IDepReslover* r = FileSync::Instance().DepReslover())
        for (auto& d : r->Resolver(bundlePath)) paths.push_back(std::move(d));
    for (const auto& p : paths) {
        auto f = cache.GetVFile(p);
        if (!f) {
            Logman::LogError("not found VFile in Bundles:" + p);
            continue;
        }
        AddTrackFile(std::move(f));
    }
}

void ProgressTracker::ResetFail() {
    if (!VFileList) return;
    for (auto& f : *VFileList)
        if (f->IsErrorState()) f->SetFileState(State::None);
}

float ProgressTracker::GetProgress() const {
    int64_t done = 0, total = 0;
    if (VFileList)
        for (auto& f : *VFileList) {
            total += f->FileSize();
            // A local file counts in full whatever its DownloadSize. One local file of 300 bytes
            // and one of 100 with 20 received give 320 / 400 = 0.8.
            done += f->FileState() == State::InLocal ? f->FileSize() : f->DownloadSize;
        }
    if (total <= 0) return IsFinish() ? 1.0f : 0.0f;
    return static_cast<float>(done) / static_cast<float>(total);
}

bool ProgressTracker::IsEnd() const {
    if (!VFileList) return true;
    for (auto& f : *VFileList) {
        const State s = f->FileState();
        // Failed files count as ended, so IsEnd can be true while IsFinish is false.
        if (s != State::InLocal && s != State::DownloadError && s != State::MoveError) return false;
    }
    return true;
}

int32_t ProgressTracker::GetFailCount() const {
    int32_t n = 0;
    if (VFileList)
        for (auto& f : *VFileList)
            if (f->IsErrorState()) ++n;
    return n;
}

bool ProgressTracker::IsFinish() const {
    if (!VFileList) return true;
    for (auto& f : *VFileList)
        if (f->FileState() != State::InLocal) return false;
    return true;
}

}  // namespace vaskor::content
