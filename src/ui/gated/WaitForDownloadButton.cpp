/*
 * Holds back a button until its assets are local, and drives the download and the wait indicator
 * meanwhile. Asset ids or paths become a list of assets, the list becomes a progress tracker, and
 * a click queues the tracker's files with the file sync. Update then polls the tracker and moves
 * curState from TrackProgress to Finish or Fail. ButtonGUID is the key that ties the button to its
 * tracker, so it must be set before InitInfo runs and stay the same during a download.
 */
#include "ui/gated/WaitForDownloadButton.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "content/DynAssetManager.h"
#include "content/FileSync.h"
#include "core/Logman.h"
#include "engine/ComponentFactory.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace vaskor::ui {

namespace {

// Keeps empty pieces and does not trim: "a,,b" gives "a", "" and "b", and an empty text gives one
// empty piece.
std::vector<std::string> SplitComma(const std::string& s) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        const size_t comma = s.find(',', start);
        out.push_back(s.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) return out;
        start = comma + 1;
    }
}

// An empty text counts as blank. The unsigned char parameter matters because isspace is undefined
// for negative char values.
bool IsBlank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}

// A named part may refer to a game object or to one of its components; both lead to the owning
// object, anything else to null.
engine::GameObject* ObjectOf(engine::Object* o) {
    if (auto* go = dynamic_cast<engine::GameObject*>(o)) return go;
    if (auto* c = dynamic_cast<engine::Component*>(o)) return c->gameObject();
    return nullptr;
}

// Counterpart of ObjectOf for components: accepts the component itself or a game object that
// carries one.
template <class T>
T* PartAs(engine::Object* o) {
    if (auto* t = dynamic_cast<T*>(o)) return t;
    if (auto* go = dynamic_cast<engine::GameObject*>(o)) return go->GetComponent<T>();
    return nullptr;
}

// Tolerates null and skips the call when the object's own flag already matches, so repeated calls
// cost nothing.
void SetActive(engine::GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}

}  // namespace

// A key that is absent or has the wrong type leaves the member as it was. WaitUI is kept as text
// here and looked up in Awake.
void WaitForDownloadButton::ApplyTemplateData(const nlohmann::json& j) {
    if (!j.is_object()) return;
    if (auto it = j.find("ButtonGUID"); it != j.end() && it->is_string()) ButtonGUID = it->get<std::string>();
    if (auto it = j.find("WaitAssetGUID"); it != j.end() && it->is_string()) WaitAssetGUID = it->get<std::string>();
    if (auto it = j.find("UIPanelId"); it != j.end() && it->is_number_integer()) UIPanelId = it->get<int32_t>();
    if (auto it = j.find("WaitUI"); it != j.end() && it->is_string()) {
        pendingWaitUI_ = it->get<std::string>();
        hasPendingWaitUI_ = true;
    }
}

void WaitForDownloadButton::Awake() {
    if (hasPendingWaitUI_) {
        hasPendingWaitUI_ = false;
        // An empty path is not looked up; it ends in the warning like an unknown one, and WaitUI
        // keeps its value.
        engine::Transform* t = pendingWaitUI_.empty() ? nullptr : transform()->Find(pendingWaitUI_);
        if (t) WaitUI = t->gameObject();
        else core::Logman::LogWarning("WaitForDownloadButton: WaitUI '" + pendingWaitUI_ + "' does not resolve");
    }
    awoke_ = true;
    InitUI();
    InitInfo();
}

void WaitForDownloadButton::OnEnable() {
    // Awake has just run InitUI for the first enable.
    if (awoke_) {
        awoke_ = false;
        return;
    }
    InitUI();
}

void WaitForDownloadButton::InitUI() {
    engine::GameObject* ui = WaitUI.get();
    if (!ui) return;
    // Hidden before the parts are looked up, so an indicator without a LuaBehaviour is hidden too.
    SetActive(ui, false);
    auto* lb = ui->GetComponent<ui::LuaBehaviour>();
    if (!lb) return;
    lb->ResolveTemplateRefs();  // the indicator may never have been active
    for (const auto& f : lb->aObjs) {
        engine::Object* o = f.obj.get();
        if (!o) continue;
        if (f.name == "Text") {
            waitText = PartAs<engine::ui::Text>(o);
            SetActive(ObjectOf(o), true);
        } else if (f.name == "SliImage") {
            waitImage = PartAs<engine::ui::Image>(o);
            SetActive(ObjectOf(o), true);
        } else if (f.name == "RetryG") {
            RetryG = ObjectOf(o);
            SetActive(RetryG.get(), false);
        } else if (f.name == "HiddenOnRetry") {
            HiddenOnRetryG = ObjectOf(o);
            SetActive(HiddenOnRetryG.get(), true);
        }
    }
}

// A tracker already registered under ButtonGUID takes precedence over building a new one.
// Finished, it is removed from the sync; ended with failures, the button waits in Fail for a
// click; otherwise Update follows it from here.
void WaitForDownloadButton::InitInfo() {
    content::DynAssetManager* mgr = content::DynAssetManager::Current();
    if (!IsBlank(WaitAssetGUID) && mgr)
        if (content::DynAssetInfo* info = mgr->GetDynAsset(WaitAssetGUID)) curAssetList.push_back(info);

    auto& sync = content::FileSync::Instance();
    if (auto running = sync.GetProgressTracker(ButtonGUID)) {
        progressTracker = running;
        if (running->IsFinish()) {
            curState = State::Finish;
            SetVisible(false);
            sync.RemoveProgressTracker(ButtonGUID);
        } else if (running->IsEnd() && running->GetFailCount() > 0) {
            curState = State::Fail;
            SetVisible(false);
        } else {
            curState = State::TrackProgress;
            SetUIRetry(false);
        }
        return;
    }
    // The new tracker stays private to the button until the first click registers it.
    if (!curAssetList.empty()) MakeTracker();
    curState = State::None;
}

void WaitForDownloadButton::MakeTracker() {
    std::vector<std::string> guids;
    // Keeps first occurrences only, as assets may share references. If A and B both refer to C,
    // the list becomes C, A, B.
    auto add = [&](const std::string& g) {
        if (std::find(guids.begin(), guids.end(), g) == guids.end()) guids.push_back(g);
    };
    for (content::DynAssetInfo* a : curAssetList) {
        if (a->RefDynAssetGUID)
            for (const auto& g : *a->RefDynAssetGUID) add(g);
        add(a->GUID);
    }
    progressTracker = content::ProgressTracker::FromGUIDList(guids);
    progressTracker->Key = ButtonGUID;
}

bool WaitForDownloadButton::InitButton(const std::string& id, const std::string& strPathList) {
    ButtonGUID = id;
    return SetAssetIdByPath(strPathList);
}

bool WaitForDownloadButton::SetAssetIdByPath(const std::string& strPathList) {
    // Must come before the clearing below, so that a blank text leaves the current assets and
    // tracker alone.
    if (IsBlank(strPathList)) return false;
    curAssetList.clear();
    progressTracker.reset();
    if (content::DynAssetManager* mgr = content::DynAssetManager::Current())
        for (const auto& path : SplitComma(strPathList))
            if (content::DynAssetInfo* info = mgr->GetDynAssetByPath(path)) curAssetList.push_back(info);
    InitInfo();
    // Read after InitInfo, so an asset found through WaitAssetGUID counts as well.
    return !curAssetList.empty();
}

bool WaitForDownloadButton::IsFinish() const { return !progressTracker || progressTracker->IsFinish(); }

void WaitForDownloadButton::OnClickDownload() {
    // Ignores clicks during a running download. IsFinish is also true without a tracker, so
    // progressTracker is non-null below.
    if (IsFinish() || curState == State::TrackProgress) return;
    if (WaitUI.get()) {
        SetVisible(true);
        SetProgress(0);
        SetUIRetry(false);
    }
    // Update returns to Fail while the ended tracker reports failures, so old ones are reset
    // before the files are queued again.
    if (curState == State::Fail) progressTracker->ResetFail();
    auto& sync = content::FileSync::Instance();
    // Copies: a file that is local already may answer inside Sync.
    const auto files = progressTracker->VFileList.value_or(std::vector<std::shared_ptr<content::VFile>>{});
    for (const auto& f : files) sync.Sync(f->Path(), ButtonGUID, {}, {}, true);
    // Only a first download registers the tracker; a retry goes on with the one already in use.
    if (curState == State::None) {
        // Dropped by the file sync in its second finished frame unless a
        // button removes it first.
        progressTracker->AutoRemoveFrame = 1;
        sync.AddProgressTracker(progressTracker);
    }
    curState = State::TrackProgress;
}

void WaitForDownloadButton::Update() {
    if (curState != State::TrackProgress || !progressTracker) return;
    if (!progressTracker->IsEnd()) {
        SetProgress(progressTracker->GetProgress());
        return;
    }
    // Having ended is not success: failures are checked first, and the tracker is kept for the
    // retry.
    if (progressTracker->GetFailCount() > 0) {
        curState = State::Fail;
        SetUIRetry(true);
        return;
    }
    curState = State::Finish;
    content::FileSync::Instance().RemoveProgressTracker(ButtonGUID);
    SetProgress(1);
    SetVisible(false);
}

void WaitForDownloadButton::UpdateState() {
    if (!IsFinish()) return;
    curState = State::Finish;
    // InitUI hides the indicator and puts its parts back to the non-retry look.
    if (WaitUI.get()) InitUI();
}

void WaitForDownloadButton::SetVisible(bool visible) { SetActive(WaitUI.get(), visible); }

void WaitForDownloadButton::SetUIRetry(bool isRetry) {
    if (!WaitUI.get()) return;
    // Both looks need the indicator visible, so this shows it even when isRetry is false.
    SetVisible(true);
    SetActive(RetryG.get(), isRetry);
    SetActive(HiddenOnRetryG.get(), !isRetry);
}

void WaitForDownloadButton::SetProgress(float step) {
    // Rounds down, so 0.379 reads "37%" and 0.999 still reads "99%".
    if (auto* t = waitText.get()) t->set_text(std::to_string(static_cast<int>(std::floor(step * 100.0f))) + "%");
    if (auto* i = waitImage.get()) i->set_fillAmount(step);
}

void RegisterWaitForDownloadButtonClass() { engine::ComponentFactory::Register<WaitForDownloadButton>(); }

}  // namespace vaskor::ui
