#pragma once
// The launcher's own panels, opened by numeric id from a fixed table of
// template paths and panel classes, under the launch screen's UI root.
//
// Templates are instantiated through the installed template loader (the asset
// loader installs itself at launch); without one, or when it yields nothing,
// OpenUI logs "not load path:" and answers none.

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/GameObject.h"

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
    UIDefine panelId = UIDefine::eNone;
    engine::Ref<engine::GameObject> uObj;
    std::map<std::string, engine::Ref<engine::Object>> member;
    bool IsHide = false;

    // Takes the panel's named objects (its binding component fills them once
    // that exists) and prepares the panel.
    virtual void SetObj();
    // Moves the panel object and its direct children to the hidden layer (or
    // back to the UI layer); the panel stays active.
    void Hide(bool hide);
    void Close();
    virtual void OnInit(const PanelParams* param) {}
};

class ProgressPanel : public UIComponent {
    ENGINE_CLASS("ProgressPanel")
public:
    virtual void SetShowContent(int64_t current, int64_t total, const std::string& showText);
    virtual void HideSlider(bool hide);

    // What the panel shows, for its widgets and for tests.
    int64_t current() const { return current_; }
    int64_t total() const { return total_; }
    const std::string& text() const { return text_; }
    bool sliderHidden() const { return sliderHidden_; }
    int refreshes() const { return refreshes_; }

private:
    int64_t current_ = -1;
    int64_t total_ = -1;
    std::string text_;
    bool sliderHidden_ = false;
    int refreshes_ = 0;
};

class UiManager {
public:
    using TemplateLoader = std::function<engine::GameObject*(const std::string& path)>;
    using TemplateUnloader = std::function<void(engine::GameObject*)>;

    static UiManager& Instance();

    static int UILayer;
    static int UIHideLayer;

    void Init(engine::GameObject* uiRoot);
    bool IsInit() const { return static_cast<bool>(UIRoot); }
    UIComponent* OpenUI(UIDefine panelId, const PanelParams* param);
    void CloseUIById(UIDefine panelId);
    UIComponent* GetUI(UIDefine panelId) const;
    void ShowUIById(UIDefine panelId, bool show);
    void Reset();

    // Installed by the asset loader; tests install their own.
    void SetTemplateLoader(TemplateLoader load, TemplateUnloader unload);

    engine::Ref<engine::GameObject> UIRoot;

private:
    UiManager() = default;
    std::map<UIDefine, engine::Ref<UIComponent>> mPanels;
    TemplateLoader load_;
    TemplateUnloader unload_;
};

void RegisterPanelComponents();

}  // namespace vaskor::launcher
