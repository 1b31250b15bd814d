#pragma once
// The launcher's own panels, opened by numeric id (UIDefine) from a fixed
// table of template paths and panel classes, under the launch screen's UI
// root, each handed a map of named parameters (PanelParams).
//
// Templates are copied through the installed template loader (the asset
// loader installs itself in the environment step); without one, or when it
// yields nothing, OpenUI logs "not load path:" and answers none. A copy whose
// panel class cannot be added is handed straight back to the loader.
//
// A panel's named objects come from its template's binding component
// (LuaBehaviour's authored list of (name, object) entries) through
// UIComponent::NamedObjectsProvider, which RegisterPanelComponents installs
// (the component also lays the panel out for the safe screen); tests may
// install their own. Unset: panels have no named objects.
//
// PanelParams values: "PanelId" int32_t; texts std::string (const char* and
// numbers are read as their text too); callbacks std::function<void()>;
// "CloseToOK" any value (only its presence counts).
//
// Downloaded texts (tips, dialog texts) are shown as they are: the progress
// tip's "{0}" and "{1}" are replaced literally by the numbers and nothing
// else in a text is interpreted.

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/AssemblyLinker.h"
#include "engine/Component.h"
#include "engine/GameObject.h"

namespace engine {
class Camera;
class RenderTexture;
namespace ui {
class Button;
class RawImage;
class Slider;
class Text;
}  // namespace ui
}  // namespace engine

namespace vaskor::launcher {

enum class UIDefine : int32_t {
    eNone = 0,
    eConfirmPanel = 1,
    eOkPanel = 2,
    eProgressPanel = 3,
    eLaunchPanel = 4,
    eFPSPanel = 5,
    eBlackPanel = 6,
    eDownloadView = 7,
};

// The id's name ("eProgressPanel"), or its number when it has none.
std::string UIDefineName(UIDefine id);

// Named parameters of a panel: text key to any value.
using PanelParams = std::map<std::string, std::any, std::less<>>;

// Typed reads of a parameter map.
struct PanelParam {
    static bool Has(const PanelParams* p, std::string_view key);
    // The value's text form; nullopt when absent or of no text form.
    static std::optional<std::string> Text(const PanelParams* p, std::string_view key);
    static std::function<void()> Callback(const PanelParams* p, std::string_view key);
    static int32_t Int(const PanelParams* p, std::string_view key);
};

struct UIData {
    std::string path;
    std::string className;  // full runtime class name of the panel component
};

class UIDataSetting {
public:
    static UIDataSetting& Instance();
    const std::map<UIDefine, UIData>& UIPrefabs() const { return _uiPrefabs; }

private:
    UIDataSetting() { SetupData(); }
    void SetupData();
    std::map<UIDefine, UIData> _uiPrefabs;
};

class UIComponent : public engine::MonoBehaviour {
    ENGINE_CLASS("UIComponent")
public:
    using NamedObjects = std::vector<std::pair<std::string, engine::Object*>>;
    // The named objects of a panel object's binding component.
    static inline std::function<NamedObjects(engine::GameObject* panelObject)> NamedObjectsProvider;

    UIDefine panelId = UIDefine::eNone;
    engine::Ref<engine::GameObject> uObj;
    std::map<std::string, engine::Ref<engine::Object>> member;
    bool IsHide = false;

    // Fills `member` (a later duplicate name replaces an earlier one); the
    // black panel's canvas goes to the sorting layer "Front".
    virtual void SetObj();
    // Moves the panel object and its direct children to the hidden layer (or
    // back to the UI layer); the panel stays active.
    void Hide(bool hide);
    void Close();
    virtual void OnInit(const PanelParams* param) {}

    // The named object, or its component T (on the object named, or the
    // named component's object); nullptr when missing (logged once per call).
    engine::GameObject* MemberObject(const std::string& name) const;
    template <class T>
    T* Member(const std::string& name) const {
        engine::GameObject* go = MemberObject(name);
        return go ? go->GetComponent<T>() : nullptr;
    }
};

class ConfirmPanel : public UIComponent {
    ENGINE_CLASS("ConfirmPanel")
public:
    std::function<void()> okCallBack;
    std::function<void()> cancelCallBack;
    void OnInit(const PanelParams* param) override;
    void OnOK();
    void OnCancel();
};

class OkPanel : public UIComponent {
    ENGINE_CLASS("OkPanel")
public:
    std::function<void()> okCallBack;
    void OnInit(const PanelParams* param) override;
    void OnOK();
};

class ProgressPanel : public UIComponent {
    ENGINE_CLASS("ProgressPanel")
public:
    engine::Ref<engine::ui::Slider> sliderDownload;
    engine::Ref<engine::ui::Text> sliderText;
    engine::Ref<engine::ui::Text> textDownload;
    engine::Ref<engine::GameObject> effect;

    void OnInit(const PanelParams* param) override;
    virtual void SetShowContent(int64_t current, int64_t total, const std::string& showText);
    virtual void HideSlider(bool hide);

    // What the panel was last asked to show (also without widgets).
    int64_t current() const { return current_; }
    int64_t total() const { return total_; }
    const std::string& text() const { return text_; }
    bool sliderHidden() const { return sliderHidden_; }
    int refreshes() const { return refreshes_; }

    // The tip with "{0}" / "{1}" replaced as the panel shows it.
    static std::string TipText(const std::string& showText, int64_t current, int64_t total);

private:
    int64_t current_ = -1;
    int64_t total_ = -1;
    std::string text_;
    bool sliderHidden_ = false;
    int refreshes_ = 0;
};

class LaunchPanel : public UIComponent {
    ENGINE_CLASS("LaunchPanel")
public:
    engine::Ref<engine::ui::Text> mVersionText;
    engine::Ref<engine::Camera> m_Camera;
    engine::Ref<engine::RenderTexture> m_RT;

    void OnInit(const PanelParams* param) override;
    void SetVersion(const std::string& version);
    void ShowTexture();
    void SetupSortOrder(int order) {}

protected:
    void Awake() override;
    void OnDestroy() override;
};

class UiManager {
public:
    using TemplateLoader = std::function<engine::GameObject*(const std::string& path)>;
    using TemplateUnloader = std::function<void(engine::GameObject*)>;
    // Puts a panel object on a script UI layer (the UI-layer helper's
    // AddChildByIndex(layer, object, 0)); unset: the object stays where it is.
    using LayerParenter = std::function<void(int layer, engine::GameObject* obj)>;
    // Told of every panel OpenUI opened, once its texts are set, with the
    // id's name ("eConfirmPanel").
    using PanelObserver = std::function<void(engine::GameObject* panel, std::string_view id)>;

    static UiManager& Instance();

    static int UILayer;
    static int UIHideLayer;

    void Init(engine::GameObject* uiRoot);
    bool IsInit() const { return static_cast<bool>(UIRoot); }
    UIComponent* OpenUI(UIDefine panelId, const PanelParams* param);
    void CloseUIById(UIDefine panelId);
    UIComponent* GetUI(UIDefine panelId) const;
    void ShowUIById(UIDefine panelId, bool show);
    void OpenLaunchPanelOnLayer(UIDefine panelId, int layer);
    void Reset();
    // The AssemblyLinker listener: OpenUI and CloseUI by "PanelId".
    void message(core::MessageDefine messageId, const core::MessageParams& param);

    // Installed by the asset loader; tests install their own.
    void SetTemplateLoader(TemplateLoader load, TemplateUnloader unload);
    static inline LayerParenter AddChildByIndex;

    engine::Ref<engine::GameObject> UIRoot;
    PanelObserver panelOpened;

private:
    UiManager() = default;
    std::map<UIDefine, engine::Ref<UIComponent>> mPanels;
    TemplateLoader load_;
    TemplateUnloader unload_;
};

void RegisterPanelComponents();

// The parameters of a confirmation dialog that offers to retry or to quit:
// the title "SYSTEMTIP_TITLE", the text `contentId`, the buttons "RETRY"
// (logs "用户重试", then `retry`) and "QUIT" (logs "用户退出了游戏" and ends the
// application), all launcher texts in the current language.
PanelParams RetryOrQuitParams(std::string_view contentId, std::function<void()> retry);

}  // namespace vaskor::launcher
