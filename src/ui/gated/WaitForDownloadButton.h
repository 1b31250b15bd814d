#pragma once
// A button whose screen needs on-demand assets that may not be on the device
// yet. While their bundles are missing the binding component sends the
// button's clicks here instead of to the script: the first click downloads
// the bundles with priority and shows the wait indicator (percentage and fill
// bar); a failed download shows the retry look and the next click retries.
// Once every bundle is local, clicks reach the script as usual.
//
// The download outlives the button: its progress tracker is registered with
// the file sync under ButtonGUID, and a button made again with that key picks
// the running download up (or its end).
//
// The wait indicator (WaitUI) carries a LuaBehaviour whose named parts are
// "Text" (a text label for the percentage), "SliImage" (an image whose fill
// shows the progress), "RetryG" (shown on failure) and "HiddenOnRetry"
// (hidden on failure); each is optional.
//
// Template data (the component's "data" object; every key optional):
//   {"ButtonGUID": "shop_btn", "WaitAssetGUID": "5f0c...", "WaitUI": "Wait",
//    "UIPanelId": 12}
// "WaitUI" is a '/'-separated path of child names from the button's own
// object, resolved when the component wakes.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/DynAssetInfo.h"
#include "content/ProgressTracker.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "ui/binding/LuaBehaviour.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace vaskor::ui {

class WaitForDownloadButton : public engine::MonoBehaviour, public ui::IDownloadGatedButton {
    ENGINE_CLASS("Vaskor.WaitForDownloadButton")
public:
    enum class State : int32_t { None = 0, TrackProgress = 1, Finish = 2, Fail = 3 };

    std::string ButtonGUID;
    std::string WaitAssetGUID;
    engine::Ref<engine::GameObject> WaitUI;
    int32_t UIPanelId = 0;  // for scripts; the client does not read it

    engine::Ref<engine::ui::Text> waitText;
    engine::Ref<engine::ui::Image> waitImage;
    engine::Ref<engine::GameObject> RetryG;
    engine::Ref<engine::GameObject> HiddenOnRetryG;
    std::vector<content::DynAssetInfo*> curAssetList;
    std::shared_ptr<content::ProgressTracker> progressTracker;
    State curState = State::None;

    // ButtonGUID = id, then SetAssetIdByPath(strPathList).
    bool InitButton(const std::string& id, const std::string& strPathList);
    // Assets to wait for from ","-separated asset paths; false (and nothing
    // changed) for a blank text; else whether at least one is known.
    bool SetAssetIdByPath(const std::string& strPathList);
    // Nothing to wait for, or every tracked bundle file is local.
    bool IsFinish() const override;
    // Starts or retries the download (a click while not finished).
    void OnClickDownload() override;
    // Marks the button finished when it is and hides the indicator.
    void UpdateState();
    // Finds the indicator's parts and hides the indicator.
    void InitUI();

    void ApplyTemplateData(const nlohmann::json& fields) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void InitInfo();
    void MakeTracker();
    void SetUIRetry(bool isRetry);
    void SetProgress(float step);
    void SetVisible(bool visible);

    std::string pendingWaitUI_;
    bool hasPendingWaitUI_ = false;
    bool awoke_ = false;
};

void RegisterWaitForDownloadButtonArea(engine::lua::Registry& r);
// Registers the component with the factory (templates name it).
void RegisterWaitForDownloadButtonClass();

}  // namespace vaskor::ui
