#pragma once
// The download panel of development builds: a collapsible window listing
// every bundle file somewhere in the download pipeline (Downloading,
// DownloadError, InLocalTemp, Moveing, MoveError) with its size, its state
// and the states it went through ("Downloading->InLocalTemp->Moveing"), and
// the measured download speed in KiB/s (-1 while nothing is measured).
//
// Template fields (paths below the component's object): "closeButton",
// "openButton" (buttons), "WindowG" (the window), "ItemG" (the row template;
// a row has children "Name", "State" and "HisState", each with a text),
// "ListT" (parent of the rows), "SpeedText", "NetDelayText" (texts).
//
// From its first showing until it is destroyed it follows the virtual-file
// cache's state event; closing the window only hides it. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "content/VFile.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/TemplateRefs.h"

namespace engine {
class Transform;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace vaskor::content {

class DownloadViewer : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.Download.DownloadViewer")
public:
    static constexpr std::string_view ObjectName = "DownloadViewer_";

    engine::Ref<engine::ui::Button> closeButton;
    engine::Ref<engine::ui::Button> openButton;
    engine::Ref<engine::GameObject> WindowG;
    engine::Ref<engine::GameObject> ItemG;
    engine::Ref<engine::Transform> ListT;
    engine::Ref<engine::ui::Text> SpeedText;
    engine::Ref<engine::ui::Text> NetDelayText;

    std::map<std::string, std::shared_ptr<VFile>, std::less<>> showVFiles;
    std::map<std::string, engine::Ref<engine::GameObject>, std::less<>> itemGDic;

    void OnOpen();
    void OnShow();
    void OnClose();
    static bool NeedShow(VFile::State state);
    void OnUpdateHeartDelay(double dealy);
    void On_VFileStateEvent(VFile& vFile, VFile::State oldState);

    // The cache subscription, taken on the first showing; 0 before.
    uint64_t subscription() const { return subscription_; }

    void ApplyTemplateData(const nlohmann::json& fields) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void InitVFiles();
    engine::GameObject* NewRow();
    void DestroyRows();
    static void updateItem(engine::GameObject* row, const VFile& vFile, bool isInit,
                           std::optional<VFile::State> oldState = std::nullopt);

    uint64_t subscription_ = 0;
    // The speed last written, so a steady frame leaves the text alone.
    int64_t shownSpeed_ = 0;
    bool speedShown_ = false;
    engine::TemplateRefs refs_;
};

}  // namespace vaskor::content
