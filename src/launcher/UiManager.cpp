#include "launcher/UiManager.h"

#include "core/Logman.h"
#include "engine/ComponentFactory.h"

namespace vaskor::launcher {

using core::Logman;

std::string UIDefineName(UIDefine id) {
    switch (id) {
        case UIDefine::eNone: return "eNone";
        case UIDefine::eConfirmPanel: return "eConfirmPanel";
        case UIDefine::eOkPanel: return "eOkPanel";
        case UIDefine::eProgressPanel: return "eProgressPanel";
        case UIDefine::eLaunchPanel: return "eLaunchPanel";
        case UIDefine::eFPSPanel: return "eFPSPanel";
        case UIDefine::eBlackPanel: return "eBlackPanel";
        case UIDefine::eDownloadView: return "eDownloadView";
    }
    return std::to_string(static_cast<int>(id));
}

UIDataSetting& UIDataSetting::Instance() {
    static UIDataSetting s;
    return s;
}

void UIDataSetting::SetupData() {
    _uiPrefabs[UIDefine::eConfirmPanel] = {"Prefabs/ui/common/ConfirmPanel.prefab", "ConfirmPanel"};
    _uiPrefabs[UIDefine::eOkPanel] = {"Prefabs/ui/common/OkDialogPanel.prefab", "OkPanel"};
    _uiPrefabs[UIDefine::eProgressPanel] = {"Prefabs/ui/Loading/ProgressPanel/ProgressPanel.prefab", "ProgressPanel"};
    _uiPrefabs[UIDefine::eLaunchPanel] = {"Prefabs/ui/start/LauncherPanel/LauncherPanel.prefab", "LaunchPanel"};
    _uiPrefabs[UIDefine::eFPSPanel] = {"DebugRes/Prefab/FPS.prefab", "UIComponent"};
    _uiPrefabs[UIDefine::eBlackPanel] = {"Prefabs/ui/start/BlackPanel/BlackPanel.prefab", "UIComponent"};
    _uiPrefabs[UIDefine::eDownloadView] = {"DebugRes/Prefab/DownloadView.prefab", "UIComponent"};
}

void UIComponent::SetObj() {}

void UIComponent::Hide(bool hide) {
    engine::GameObject* go = uObj.get();
    if (!go) return;
    int layer = hide ? UiManager::UIHideLayer : UiManager::UILayer;
    go->set_layer(layer);
    for (engine::Transform* child : go->transform()->children()) child->gameObject()->set_layer(layer);
    IsHide = hide;
}

void UIComponent::Close() { UiManager::Instance().CloseUIById(panelId); }

void ProgressPanel::SetShowContent(int64_t current, int64_t total, const std::string& showText) {
    current_ = current;
    total_ = total;
    text_ = showText;
    ++refreshes_;
}

void ProgressPanel::HideSlider(bool hide) { sliderHidden_ = hide; }

int UiManager::UILayer = 5;
int UiManager::UIHideLayer = 13;

UiManager& UiManager::Instance() {
    static UiManager* m = new UiManager();
    return *m;
}

void UiManager::Init(engine::GameObject* uiRoot) { UIRoot = engine::Ref<engine::GameObject>(uiRoot); }

void UiManager::SetTemplateLoader(TemplateLoader load, TemplateUnloader unload) {
    load_ = std::move(load);
    unload_ = std::move(unload);
}

UIComponent* UiManager::OpenUI(UIDefine panelId, const PanelParams* param) {
    const std::string name(UIDefineName(panelId));
    if (auto it = mPanels.find(panelId); it != mPanels.end() && it->second) {
        Logman::Log("already open panelId:" + name + "," + name);
        return nullptr;
    }
    const auto& table = UIDataSetting::Instance().UIPrefabs();
    auto row = table.find(panelId);
    if (row == table.end()) {
        Logman::Log("not find panelId:" + name + "," + name);
        return nullptr;
    }
    engine::GameObject* obj = load_ ? load_(row->second.path) : nullptr;
    if (!obj) {
        Logman::Log("not load path:" + row->second.path);
        return nullptr;
    }
    auto* panel = dynamic_cast<UIComponent*>(obj->AddComponent(row->second.className));
    if (!panel) {
        Logman::Log("not instantiate class:" + row->second.className);
        return nullptr;
    }
    mPanels[panelId] = engine::Ref<UIComponent>(panel);
    if (engine::GameObject* root = UIRoot.get()) {
        engine::Transform* t = obj->transform();
        t->SetParent(root->transform(), false);
        obj->set_layer(root->layer());
        t->SetLocalPosition({});
        t->SetLocalRotation({});
        t->SetLocalScale(engine::Vector3::one());
    }
    panel->panelId = panelId;
    panel->uObj = engine::Ref<engine::GameObject>(obj);
    panel->SetObj();
    panel->OnInit(param);
    return panel;
}

void UiManager::CloseUIById(UIDefine panelId) {
    auto it = mPanels.find(panelId);
    if (it == mPanels.end()) return;
    UIComponent* panel = it->second.get();
    mPanels.erase(it);
    if (!panel) return;
    engine::GameObject* obj = panel->uObj.get();
    if (!obj) return;
    if (unload_) {
        unload_(obj);
    } else {
        engine::Object::Destroy(obj);
    }
}

UIComponent* UiManager::GetUI(UIDefine panelId) const {
    auto it = mPanels.find(panelId);
    return it == mPanels.end() ? nullptr : it->second.get();
}

void UiManager::ShowUIById(UIDefine panelId, bool show) {
    if (UIComponent* p = GetUI(panelId))
        if (auto* go = p->uObj.get()) go->SetActive(show);
}

void UiManager::Reset() {
    std::vector<UIDefine> ids;
    for (auto& [id, p] : mPanels) ids.push_back(id);
    for (UIDefine id : ids) CloseUIById(id);
    mPanels.clear();
}

void RegisterPanelComponents() {
    engine::ComponentFactory::Register<UIComponent>();
    engine::ComponentFactory::Register<ProgressPanel>();
}

}  // namespace vaskor::launcher
