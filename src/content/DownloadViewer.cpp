/*
 * Shows the files that are in the download pipeline as rows cloned from a template, and keeps
 * those rows current from the cache's state events. Awake binds the widgets and hides the window;
 * opening it rebuilds both maps from the cache, and the first opening also subscribes to the
 * events. showVFiles and itemGDic share the file path as key, so a file and its row are added and
 * dropped together. Update runs apart from this and only refreshes the speed text.
 */
#include "content/DownloadViewer.h"

#include <nlohmann/json.hpp>

#include "content/DownloadCenter.h"
#include "content/VFileCache.h"
#include "engine/Assets.h"
#include "engine/Format.h"
#include "engine/Transform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace vaskor::content {

namespace {

// Gives null when the child or its text component is absent; updateItem then skips that label.
engine::ui::Text* ChildText(engine::GameObject* row, std::string_view name) {
    engine::Transform* t = row->transform()->Find(name);
    return t ? t->gameObject()->GetComponent<engine::ui::Text>() : nullptr;
}

bool EndsWith(std::string_view text, std::string_view tail) {
    // The size test must come first: the subtraction is unsigned and would wrap for a tail longer
    // than the text.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

void DownloadViewer::ApplyTemplateData(const nlohmann::json& j) {
    // These keys must match the names that Awake resolves.
    refs_.Read(j, {"closeButton", "openButton", "WindowG", "ItemG", "ListT", "SpeedText", "NetDelayText"});
}

void DownloadViewer::Awake() {
    engine::Transform* self = transform();
    refs_.Resolve(self, "closeButton", closeButton);
    refs_.Resolve(self, "openButton", openButton);
    refs_.Resolve(self, "WindowG", WindowG);
    refs_.Resolve(self, "ItemG", ItemG);
    refs_.Resolve(self, "ListT", ListT);
    refs_.Resolve(self, "SpeedText", SpeedText);
    refs_.Resolve(self, "NetDelayText", NetDelayText);

    gameObject()->set_name(std::string(ObjectName));
    if (auto* w = WindowG.get()) w->SetActive(false);
    if (auto* b = closeButton.get()) b->onClick.AddListener([this] { OnClose(); });
    if (auto* b = openButton.get()) b->onClick.AddListener([this] { OnOpen(); });
}

void DownloadViewer::Start() {
    // A copy of a template is named after Awake; the panel keeps its own name.
    gameObject()->set_name(std::string(ObjectName));
}

void DownloadViewer::OnOpen() {
    if (auto* b = openButton.get()) b->gameObject()->SetActive(false);
    if (auto* w = WindowG.get()) w->SetActive(true);
    OnShow();
}

void DownloadViewer::OnClose() {
    if (auto* w = WindowG.get()) w->SetActive(false);
    if (auto* b = openButton.get()) b->gameObject()->SetActive(true);
}

// Rows are rebuilt on each opening, so every history starts again from the file's present state.
void DownloadViewer::OnShow() {
    InitVFiles();
    itemGDic.clear();
    for (auto& [path, file] : showVFiles) {
        engine::GameObject* row = NewRow();
        if (!row) continue;
        itemGDic[path] = engine::Ref<engine::GameObject>(row);
        updateItem(row, *file, true);
    }
    // Subscribing once is enough, because OnClose leaves the subscription in place and hidden rows
    // go on updating. A second one would deliver each event twice.
    if (subscription_ == 0) {
        subscription_ = VFileCache::Instance().Subscribe(
            [this](VFile& f, VFile::State old) { On_VFileStateEvent(f, old); });
    }
}

bool DownloadViewer::NeedShow(VFile::State state) {
    return state != VFile::State::None && state != VFile::State::InQueue && state != VFile::State::InLocal;
}

void DownloadViewer::OnUpdateHeartDelay(double dealy) {
    if (auto* t = NetDelayText.get()) t->set_text(engine::NumberToText(dealy) + "ms");
}

void DownloadViewer::InitVFiles() {
    showVFiles.clear();
    DestroyRows();
    // The cache's map is sorted by path; showVFiles is too.
    for (const auto& f : VFileCache::Instance().AllVFiles())
        if (f && NeedShow(f->FileState())) showVFiles[f->Path()] = f;
}

void DownloadViewer::DestroyRows() {
    for (auto& [path, row] : itemGDic)
        if (engine::GameObject* go = row.get()) engine::Object::Destroy(go);
    itemGDic.clear();
}

engine::GameObject* DownloadViewer::NewRow() {
    engine::GameObject* item = ItemG.get();
    if (!item) return nullptr;
    // Null if there is no template or the copy is not a GameObject; callers then leave the file
    // without a row.
    return dynamic_cast<engine::GameObject*>(engine::Instantiate(item, ListT.get()));
}

void DownloadViewer::updateItem(engine::GameObject* row, const VFile& vFile, bool isInit,
                                std::optional<VFile::State> oldState) {
    row->SetActive(true);
    const std::string state = VFileStateName(vFile.FileState());
    // Whole KiB, rounded down: 1536 bytes shows as 1.
    if (auto* t = ChildText(row, "Name")) t->set_text(vFile.Path() + " Size:" + std::to_string(vFile.FileSize() / 1024));
    if (auto* t = ChildText(row, "State")) t->set_text(state);
    row->transform()->SetLocalPosition(engine::Vector3::zero());
    row->transform()->SetLocalScale(engine::Vector3::one());
    if (auto* t = ChildText(row, "HisState")) {
        if (isInit) {
            t->set_text(state);
        } else {
            std::string history = t->text();
            // A change made by another listener inside this event (the file sync
            // queues the move as soon as a file is InLocalTemp) reaches this
            // viewer before the change that caused it; the old state keeps
            // the step in the history.
            if (oldState && NeedShow(*oldState)) {
                const std::string old = VFileStateName(*oldState);
                // Example: with history "Downloading", the nested event (old InLocalTemp, now
                // Moveing) arrives first and yields "Downloading->InLocalTemp->Moveing". The outer
                // event (old Downloading, now also Moveing) follows; the test against the current
                // state stops it from adding "Downloading" again.
                if (!EndsWith(history, old) && !EndsWith(history, state)) history += "->" + old;
            }
            if (!EndsWith(history, state)) history += "->" + state;
            if (history != t->text()) t->set_text(std::move(history));
        }
    }
}

void DownloadViewer::On_VFileStateEvent(VFile& vFile, VFile::State oldState) {
    const VFile::State now = vFile.FileState();
    auto shown = showVFiles.find(vFile.Path());
    if (shown == showVFiles.end()) {
        if (!NeedShow(now)) return;
        // The event passes only a reference, so the shared pointer for the map is fetched from the
        // cache by path.
        std::shared_ptr<VFile> file = VFileCache::Instance().GetVFile(vFile.Path());
        if (!file) return;
        showVFiles[vFile.Path()] = file;
        engine::GameObject* row = NewRow();
        if (!row) return;
        itemGDic[vFile.Path()] = engine::Ref<engine::GameObject>(row);
        updateItem(row, vFile, true);
        return;
    }
    auto row = itemGDic.find(vFile.Path());
    if (row != itemGDic.end() && row->second) updateItem(row->second.get(), vFile, false, oldState);
    // The file has left the pipeline, so its entry and row both go. If it comes back later it gets
    // a new row with a fresh history.
    if (!NeedShow(now)) {
        showVFiles.erase(shown);
        if (row != itemGDic.end()) {
            if (engine::GameObject* go = row->second.get()) engine::Object::Destroy(go);
            itemGDic.erase(row);
        }
    }
}

void DownloadViewer::Update() {
    engine::ui::Text* text = SpeedText.get();
    if (!text || !DownloadCenter::HasInstance()) return;
    const int64_t speed = DownloadCenter::Instance().GetSpeedAdapter().Speed;
    // Values below 1 pass unchanged, since -1 / 1024 would truncate to 0 and hide the "not
    // measured" mark. 2048 gives 2, 500 gives 0.
    const int64_t shown = speed >= 1 ? speed / 1024 : speed;
    // The flag is needed because shownSpeed_ starts at 0: without it a first speed of 0 would
    // never be written.
    if (speedShown_ && shown == shownSpeed_) return;
    speedShown_ = true;
    shownSpeed_ = shown;
    text->set_text(std::to_string(shown));
}

void DownloadViewer::OnDestroy() {
    showVFiles.clear();
    itemGDic.clear();
    // The listener captures this, so it must be removed before the component goes away.
    if (subscription_ != 0 && VFileCache::HasInstance()) VFileCache::Instance().Unsubscribe(subscription_);
    subscription_ = 0;
}

}  // namespace vaskor::content
