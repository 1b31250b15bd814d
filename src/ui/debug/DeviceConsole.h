#pragma once
// The on-device log viewer of test builds. While it lives, every main-thread
// console message is written to a per-run file
//   <persistent>/zandorLocalData/EditorLogs/<yyyy-MM-dd>/<yyyy-MM-dd HH-mm-ss>.txt
// and a SocketLog runs on the same object. The FPS button opens the viewer:
// the file's entries, filtered by three type toggles, in a recycling list,
// with a detail view of the entry clicked. Entries logged while it is open
// show after it is opened again.
//
// Entry form (UTF-8, one per message):
//   <type>_log= yyyy-MM-dd HH:mm:ss:ffff <message>
//   ["\r\n" <stack trace>]            types 0 (error) and 4 (exception) only
//   "\r\n" + 67 '-' + "\r\n"          the separator
// Type numbers are the engine's: 0 error, 1 assert, 2 warning, 3 info,
// 4 exception. The warning toggle rules type 2, the error toggle type 0,
// the info toggle every other type.
//
// Template fields (paths below this object; "" is the object itself):
// "FPS", "btnExit", "btnClear" (buttons), "btnInfo", "btnError",
// "btnWarning" (toggles), "panel" (the object with the UILoopList),
// "consolePanel", "detailText" (a text), "detailContent" (a rect with a
// child "Text"). Cells have a button, a child "select" (the selection mark)
// and a child "Text".
//
// A write that fails is reported once on the console (the hook does not
// bring that report back here) and the entry is lost; the next writer that
// opens reports again. Main thread only.

#include <cstdint>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Console.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/TemplateRefs.h"

namespace engine {
class Transform;
}
namespace engine::ui {
class Button;
class RectTransform;
class Text;
class Toggle;
}  // namespace engine::ui

namespace vaskor::ui {

class UILoopList;

class DeviceConsole : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.DeviceConsole")
public:
    static constexpr std::string_view LogMarker = "_log=";
    static constexpr size_t SeparatorDashes = 67;

    engine::Ref<engine::ui::Button> FPS;
    engine::Ref<engine::ui::Button> btnExit;
    engine::Ref<engine::ui::Button> btnClear;
    engine::Ref<engine::ui::Toggle> btnInfo;
    engine::Ref<engine::ui::Toggle> btnError;
    engine::Ref<engine::ui::Toggle> btnWarning;
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::GameObject> consolePanel;
    engine::Ref<engine::ui::Text> detailText;
    engine::Ref<engine::ui::RectTransform> detailContent;

    // True while a console is open (the font-texture fixer shows its manual
    // button only then).
    static inline bool isShowForceUpdateText = false;
    static engine::Color LogTypeColor(int type);
    static std::string_view Separator();

    // The fill callback of the list: a cell and a 1-based index.
    void CallBack(engine::GameObject* cell, int index);
    void handleLog(const std::string& message, const std::string& stackTrace, engine::LogType type);

    bool visible() const { return visible_; }
    int selectedIndex() const { return selectedIndex_; }
    const std::string& path() const { return path_; }
    const std::vector<std::string>& allLogs() const { return allLogs_; }
    const std::vector<std::string>& showLogs() const { return showLogs_; }
    float oneRowHeight() const { return oneRowHeight_; }
    float maxTextWidth() const { return maxTextWidth_; }

    void ApplyTemplateData(const nlohmann::json& fields) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    struct Split {
        int type = 3;
        std::string text;
    };
    static Split SplitEntry(std::string_view entry);
    void OpenConsole();
    void CloseConsole();
    void ClearConsole();
    void Refilter();
    void InsertShowLog(const std::string& log);
    void ShowCount(int count);
    void SelectCell(engine::GameObject* cell);
    // Opens the writer on path_; append keeps what the file holds.
    void OpenWriter(bool append);
    void ReportWriteFailure(const std::string& what);

    bool visible_ = false;
    int selectedIndex_ = -1;
    UILoopList* list_ = nullptr;
    engine::Ref<engine::GameObject> lastCell_;
    engine::Ref<engine::ui::Text> oneRowText_;
    float maxTextWidth_ = 0;
    float oneRowHeight_ = 0;
    std::ofstream streamWrite_;
    std::string path_;
    std::vector<std::string> allLogs_;
    std::vector<std::string> showLogs_;
    std::map<const engine::GameObject*, bool> cellList_;
    uint64_t hook_ = 0;
    bool inHandleLog_ = false;
    bool failureReported_ = false;
    std::string entry_;  // reused by every write
    engine::TemplateRefs refs_;
};

}  // namespace vaskor::ui
