/*
 * Opens, tracks and closes the launcher's panels, at most one per id. OpenUI looks up the prefab
 * and class in UIDataSetting, loads a copy, adds the component, collects its named objects and
 * then calls OnInit with the caller's parameters. Panels find their widgets by those names and
 * close themselves through UiManager. Open and close requests also arrive as bus messages once
 * Init has registered the listener. RegisterPanelComponents, SetupData and SetTemplateLoader must
 * have run before a panel can open.
 */
#include "launcher/UiManager.h"

#include "launcher/FpsUI.h"
#include "launcher/LauncherMultiLanguage.h"
#include "ui/binding/LuaBehaviour.h"

#include <cmath>

#include "content/GameLanguage.h"
#include "core/CommTools.h"
#include "core/Logman.h"
#include "engine/Application.h"
#include "engine/ComponentFactory.h"
#include "engine/Console.h"
#include "engine/Format.h"
#include "engine/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/LayerMask.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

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
    // Reached for a number outside the enum, which message() can produce by casting; the log then
    // shows the plain number.
    return std::to_string(static_cast<int>(id));
}

// ---- parameters ----

bool PanelParam::Has(const PanelParams* p, std::string_view key) { return p && p->find(key) != p->end(); }

// Reads a parameter as text from the types listed here. The pointer form of any_cast matches the
// exact type and gives null instead of throwing, so a float or an unsigned value reads as absent.
// A stored true gives "True", and a null char pointer gives an empty string.
std::optional<std::string> PanelParam::Text(const PanelParams* p, std::string_view key) {
    if (!p) return std::nullopt;
    auto it = p->find(key);
    if (it == p->end()) return std::nullopt;
    const std::any& v = it->second;
    if (auto* s = std::any_cast<std::string>(&v)) return *s;
    if (auto* c = std::any_cast<const char*>(&v)) return *c ? std::string(*c) : std::string();
    if (auto* sv = std::any_cast<std::string_view>(&v)) return std::string(*sv);
    if (auto* i = std::any_cast<int32_t>(&v)) return std::to_string(*i);
    if (auto* l = std::any_cast<int64_t>(&v)) return std::to_string(*l);
    if (auto* d = std::any_cast<double>(&v)) return engine::FormatV("{0}", *d);
    if (auto* b = std::any_cast<bool>(&v)) return std::string(*b ? "True" : "False");
    return std::nullopt;
}

std::function<void()> PanelParam::Callback(const PanelParams* p, std::string_view key) {
    if (!p) return {};
    auto it = p->find(key);
    if (it == p->end()) return {};
    // Only a stored std::function<void()> matches. A bare lambda put into the map has its own type
    // and would read as no callback.
    if (auto* f = std::any_cast<std::function<void()>>(&it->second)) return *f;
    return {};
}

// Accepts an int32_t or a UIDefine. A missing key, another type and a stored 0 all give 0, so
// callers that must tell them apart need Has.
int32_t PanelParam::Int(const PanelParams* p, std::string_view key) {
    if (!p) return 0;
    auto it = p->find(key);
    if (it == p->end()) return 0;
    if (auto* i = std::any_cast<int32_t>(&it->second)) return *i;
    if (auto* u = std::any_cast<UIDefine>(&it->second)) return static_cast<int32_t>(*u);
    return 0;
}

// ---- table ----

UIDataSetting& UIDataSetting::Instance() {
    static UIDataSetting s;
    return s;
}

// The second string is the component class OpenUI adds by name; it has to be a UIComponent, or the
// open fails and the copy is unloaded.
void UIDataSetting::SetupData() {
    _uiPrefabs[UIDefine::eConfirmPanel] = {"Prefabs/ui/common/ConfirmPanel.prefab", "ConfirmPanel"};
    _uiPrefabs[UIDefine::eOkPanel] = {"Prefabs/ui/common/OkDialogPanel.prefab", "OkPanel"};
    _uiPrefabs[UIDefine::eProgressPanel] = {"Prefabs/ui/Loading/ProgressPanel/ProgressPanel.prefab", "ProgressPanel"};
    _uiPrefabs[UIDefine::eLaunchPanel] = {"Prefabs/ui/start/LauncherPanel/LauncherPanel.prefab", "LaunchPanel"};
    _uiPrefabs[UIDefine::eFPSPanel] = {"DebugRes/Prefab/FPS.prefab", "UIComponent"};
    _uiPrefabs[UIDefine::eBlackPanel] = {"Prefabs/ui/start/BlackPanel/BlackPanel.prefab", "UIComponent"};
    _uiPrefabs[UIDefine::eDownloadView] = {"DebugRes/Prefab/DownloadView.prefab", "UIComponent"};
}

// ---- UIComponent ----

void UIComponent::SetObj() {
    engine::GameObject* go = gameObject();
    // Without a provider the member table stays empty and widget lookups find nothing. Of two
    // objects with the same name the later one wins.
    if (NamedObjectsProvider && go)
        for (auto& [name, obj] : NamedObjectsProvider(go)) member[name] = engine::Ref<engine::Object>(obj);
    // Depends on panelId, which OpenUI therefore sets before calling SetObj.
    if (panelId == UIDefine::eBlackPanel && go)
        if (auto* canvas = go->GetComponent<engine::ui::Canvas>()) canvas->set_sortingLayerName("Front");
}

// Gives the game object whether the entry holds the object itself or one of its components. An
// unknown name and an entry whose object is gone both log an error and give null.
engine::GameObject* UIComponent::MemberObject(const std::string& name) const {
    auto it = member.find(name);
    engine::Object* obj = it == member.end() ? nullptr : it->second.get();
    if (auto* go = dynamic_cast<engine::GameObject*>(obj)) return go;
    if (auto* c = dynamic_cast<engine::Component*>(obj)) return c->gameObject();
    Logman::LogError(std::string(ClassName()) + " has no named object " + name);
    return nullptr;
}

// Hides by moving the panel to another layer, so the objects stay active and keep running. Only
// the root and its direct children change layer; deeper objects keep theirs.
void UIComponent::Hide(bool hide) {
    engine::GameObject* go = uObj.get();
    if (!go) return;
    int layer = hide ? UiManager::UIHideLayer : UiManager::UILayer;
    go->set_layer(layer);
    for (engine::Transform* child : go->transform()->children()) child->gameObject()->set_layer(layer);
    IsHide = hide;
}

void UIComponent::Close() { UiManager::Instance().CloseUIById(panelId); }

namespace {
// No value leaves the text as the prefab has it, while an empty string clears it.
void SetText(engine::ui::Text* t, const std::optional<std::string>& v) {
    if (t && v) t->set_text(*v);
}
void OnClick(engine::ui::Button* b, std::function<void()> fn) {
    if (b) b->onClick.AddListener(std::move(fn));
}
}  // namespace

// ---- ConfirmPanel ----

void ConfirmPanel::OnInit(const PanelParams* param) {
    // The click handlers hold an engine reference, not a raw pointer, so a click arriving after
    // the panel is gone does nothing.
    engine::Ref<ConfirmPanel> self(this);
    auto ok = [self] { if (auto* p = self.get()) p->OnOK(); };
    auto cancel = [self] { if (auto* p = self.get()) p->OnCancel(); };
    OnClick(Member<engine::ui::Button>("BtnOK"), ok);
    OnClick(Member<engine::ui::Button>("BtnCancel"), cancel);
    // Only the presence of the key counts: "CloseToOK" stored as false still makes a click on the
    // background act as OK.
    if (PanelParam::Has(param, "CloseToOK")) OnClick(Member<engine::ui::Button>("Bg"), ok);
    else OnClick(Member<engine::ui::Button>("Bg"), cancel);
    if (auto* group = MemberObject("ToggleGroup")) group->SetActive(false);
    SetText(Member<engine::ui::Text>("TxtContent"), PanelParam::Text(param, "content"));
    SetText(Member<engine::ui::Text>("TxtOK"), PanelParam::Text(param, "ok"));
    SetText(Member<engine::ui::Text>("TxtCancel"), PanelParam::Text(param, "cancel"));
    if (PanelParam::Has(param, "okCallBack")) okCallBack = PanelParam::Callback(param, "okCallBack");
    if (PanelParam::Has(param, "cancelCallBack")) cancelCallBack = PanelParam::Callback(param, "cancelCallBack");
    // The cancel button shows only when the caller passed "cancelCallBack". Its parent object is
    // switched with it, so anything else under that parent follows. A background click still
    // closes the panel without it.
    const bool withCancel = PanelParam::Has(param, "cancelCallBack");
    if (auto* btn = MemberObject("BtnCancel")) {
        btn->SetActive(withCancel);
        if (engine::Transform* parent = btn->transform()->parent()) parent->gameObject()->SetActive(withCancel);
    }
    SetText(Member<engine::ui::Text>("TxtTitle"), PanelParam::Text(param, "txtTitle"));
    if (auto* canvas = gameObject()->GetComponent<engine::ui::Canvas>()) canvas->set_sortingOrder(22001);
}

// Closed first, so a callback may open the dialog again.
void ConfirmPanel::OnOK() {
    // Copied to a local first, since Close gives the panel's object away and no member may be read
    // after it.
    auto cb = okCallBack;
    Close();
    if (cb) cb();
}

void ConfirmPanel::OnCancel() {
    auto cb = cancelCallBack;
    Close();
    if (cb) cb();
}

// ---- OkPanel ----

void OkPanel::OnInit(const PanelParams* param) {
    engine::Ref<OkPanel> self(this);
    OnClick(Member<engine::ui::Button>("btnOk"), [self] { if (auto* p = self.get()) p->OnOK(); });
    SetText(Member<engine::ui::Text>("msg"), PanelParam::Text(param, "content"));
    SetText(Member<engine::ui::Text>("textOk"), PanelParam::Text(param, "ok"));
    if (PanelParam::Has(param, "okCallBack")) okCallBack = PanelParam::Callback(param, "okCallBack");
}

void OkPanel::OnOK() {
    auto cb = okCallBack;
    Close();
    if (cb) cb();
}

// ---- ProgressPanel ----

void ProgressPanel::OnInit(const PanelParams*) {
    // Widgets are looked up once and kept, so refreshes need no search by name; each use tests its
    // reference, and a panel lacking one still works with the rest.
    sliderDownload = engine::Ref<engine::ui::Slider>(Member<engine::ui::Slider>("SliderDownload"));
    sliderText = engine::Ref<engine::ui::Text>(Member<engine::ui::Text>("txt"));
    textDownload = engine::Ref<engine::ui::Text>(Member<engine::ui::Text>("TextDownload"));
    effect = engine::Ref<engine::GameObject>(MemberObject("effect"));
    if (auto* s = sliderDownload.get()) s->set_value(0);
    if (auto* t = textDownload.get()) t->set_text("");
    if (auto* e = effect.get()) e->SetActive(false);
}

namespace {
void ReplaceAll(std::string& s, std::string_view what, const std::string& with) {
    // The search goes on behind the inserted text, so a replacement containing the pattern is not
    // replaced again. The pattern must not be empty, as an empty one matches everywhere and the
    // loop would not end.
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + with.size())) s.replace(at, what.size(), with);
}
}  // namespace

std::string ProgressPanel::TipText(const std::string& showText, int64_t current, int64_t total) {
    // Literal replacement: the tip is downloaded text, never a format.
    const bool has0 = showText.find("{0}") != std::string::npos;
    const bool has1 = showText.find("{1}") != std::string::npos;
    // A tip without "{0}" is returned unchanged, even if it holds "{1}". With 3 and 10, "{0}/{1}"
    // becomes "3/10".
    if (!has0) return showText;
    std::string out = showText;
    ReplaceAll(out, "{0}", std::to_string(current));
    if (has1) ReplaceAll(out, "{1}", std::to_string(total));
    return out;
}

void ProgressPanel::SetShowContent(int64_t current, int64_t total, const std::string& showText) {
    // The last values are recorded before any widget is touched, so they are kept even when the
    // prefab lacks the slider or texts.
    current_ = current;
    total_ = total;
    text_ = showText;
    ++refreshes_;
    float ratio;
    // A total of 0 or less, such as LauncherStep's default of -1, means there is no amount to
    // measure: the bar shows full with "100%" and the division is avoided.
    if (total <= 0) {
        ratio = 1;
        if (auto* e = effect.get()) e->SetActive(true);
    } else {
        ratio = static_cast<float>(current) / static_cast<float>(total);
        if (ratio > 0)
            if (auto* e = effect.get()) e->SetActive(true);
    }
    if (auto* s = sliderDownload.get()) s->set_value(ratio);
    // The percentage is cut, not rounded: 2 of 3 gives 0.666 and shows "66%".
    if (auto* t = sliderText.get()) t->set_text(std::to_string(static_cast<int64_t>(ratio * 100)) + "%");
    if (auto* t = textDownload.get()) t->set_text(TipText(showText, current, total));
}

void ProgressPanel::HideSlider(bool hide) {
    sliderHidden_ = hide;
    if (auto* s = sliderDownload.get()) s->gameObject()->SetActive(!hide);
}

// ---- LaunchPanel ----

void LaunchPanel::Awake() {
    engine::Ref<LaunchPanel> self(this);
    // OnInit schedules ShowTexture by this string, so the two names must stay the same.
    RegisterMethod("ShowTexture", [self] { if (auto* p = self.get()) p->ShowTexture(); });
}

void LaunchPanel::OnInit(const PanelParams* param) {
    SetText(Member<engine::ui::Text>("txtDescEnglish"), PanelParam::Text(param, "copyright_pemry"));
    SetText(Member<engine::ui::Text>("txtDescChinese"), PanelParam::Text(param, "copyright_vaskor"));
    mVersionText = engine::Ref<engine::ui::Text>(Member<engine::ui::Text>("Version"));
    SetVersion(core::CommTools::Version());
    // This text is active only while the current language is exactly "Chinese"; it is filled in
    // either way.
    if (auto* zh = MemberObject("txtDescChinese"))
        zh->SetActive(content::GameLanguage::Instance().CurrentLanguage() == "Chinese");
    // Runs shortly after OnInit has returned; a panel closed before then is covered by the
    // reference held in Awake.
    Invoke("ShowTexture", 0.01f);
}

void LaunchPanel::SetVersion(const std::string& version) {
    if (auto* t = mVersionText.get()) t->set_text("ver:" + version);
}

void LaunchPanel::ShowTexture() {
    // Looks in the member table directly, so a missing camera or image gives a plain log line
    // instead of MemberObject's error. The key has to match the name authored in the prefab letter
    // for letter.
    auto it = member.find("LanuncherCamera");
    engine::GameObject* camObj = it == member.end() ? nullptr : dynamic_cast<engine::GameObject*>(it->second.get());
    if (!camObj)
        if (auto* c = it == member.end() ? nullptr : dynamic_cast<engine::Component*>(it->second.get())) camObj = c->gameObject();
    auto rit = member.find("RawImage");
    engine::ui::RawImage* raw = nullptr;
    if (rit != member.end()) {
        raw = dynamic_cast<engine::ui::RawImage*>(rit->second.get());
        if (!raw)
            if (auto* go = dynamic_cast<engine::GameObject*>(rit->second.get())) raw = go->GetComponent<engine::ui::RawImage>();
    }
    if (!camObj) {
        engine::Debug::Log("LanuncherCamera == null ");
        return;
    }
    if (!raw) {
        engine::Debug::Log("rawImage == null ");
        return;
    }
    m_Camera = engine::Ref<engine::Camera>(camObj->GetComponent<engine::Camera>());
    if (!m_Camera) {
        engine::Debug::Log("tmpCamera == null");
        return;
    }
    const int height = engine::Screen::currentResolution().height;
    engine::Rect r = raw->rectTransform() ? raw->rectTransform()->rect() : engine::Rect{};
    // The texture takes the screen's height and the image's proportions, so the camera picture is
    // not stretched. An image of 1600 by 900 on a screen 1080 high gives 1600 / 900 * 1080 = 1920
    // wide. A rect without height counts as square.
    const float aspect = r.height > 0 ? r.width / r.height : 1.0f;
    const int width = static_cast<int>(std::lround(aspect * static_cast<float>(height)));
    engine::RenderTexture* rt = engine::RenderTexture::GetTemporary(width, height, 16, engine::RenderTextureFormat::ARGB32,
                                                                    engine::RenderTextureReadWrite::Default, 1);
    // Kept because a temporary texture has to be handed back, which OnDestroy does.
    m_RT = engine::Ref<engine::RenderTexture>(rt);
    m_Camera->set_targetTexture(rt);
    raw->SetTexture(rt, {static_cast<float>(width), static_cast<float>(height)});
}

void LaunchPanel::OnDestroy() {
    // The camera lets go of the texture before it is released, otherwise it would still be aimed
    // at a texture that may be reused elsewhere.
    if (auto* cam = m_Camera.get()) cam->set_targetTexture(nullptr);
    if (auto* rt = m_RT.get()) engine::RenderTexture::ReleaseTemporary(rt);
    m_RT.reset();
    auto it = member.find("LauncherPanelAni");
    if (it != member.end()) {
        engine::Object* o = it->second.get();
        // A component entry is swapped for its game object, since destroying the component alone
        // would leave the object in the scene.
        if (auto* c = dynamic_cast<engine::Component*>(o)) o = c->gameObject();
        if (o) engine::Object::Destroy(o);
    }
}

// ---- UiManager ----

int UiManager::UILayer = 5;
// Both layer numbers are starting values that Init replaces with the layers found by name.
int UiManager::UIHideLayer = 8;

UiManager& UiManager::Instance() {
    // Allocated once and never deleted, so panels torn down late during exit can still reach it.
    static UiManager* m = new UiManager();
    return *m;
}

// A new root applies to panels opened from now on; those already open stay where they were
// attached.
void UiManager::Init(engine::GameObject* uiRoot) {
    UIRoot = engine::Ref<engine::GameObject>(uiRoot);
    UILayer = engine::LayerMask::NameToLayer("UI");
    UIHideLayer = engine::LayerMask::NameToLayer("UIHide");
    // Registered once: a restart's Init replaces the registration instead of
    // adding a second one, and puts it back if the bus was cleared meanwhile.
    const core::AssemblyMessage listener(this, &UiManager::message);
    core::AssemblyLinker::RemoveListener(listener);
    core::AssemblyLinker::AddListener(listener);
}

// Without a load function every OpenUI fails with a "not load path" line. The unload function may
// be empty, in which case closing destroys the object directly.
void UiManager::SetTemplateLoader(TemplateLoader load, TemplateUnloader unload) {
    load_ = std::move(load);
    unload_ = std::move(unload);
}

// Returns the new panel, or null on failure and also when the panel is already open. A caller that
// wants the open one has to ask GetUI.
UIComponent* UiManager::OpenUI(UIDefine panelId, const PanelParams* param) {
    const std::string name(UIDefineName(panelId));
    // The reference is tested as well as the key: a panel whose object was destroyed elsewhere
    // counts as closed and can be opened again.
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
        // The copy goes back to the loader rather than staying in the scene.
        if (unload_) unload_(obj);
        else engine::Object::Destroy(obj);
        return nullptr;
    }
    // Registered before OnInit runs, so code called from there already finds the panel through
    // GetUI and can close it.
    mPanels[panelId] = engine::Ref<UIComponent>(panel);
    if (engine::GameObject* root = UIRoot.get()) {
        engine::Transform* t = obj->transform();
        // Attached without keeping its world position; the local transform is then reset so the
        // panel sits at the root's origin at normal scale. With no root the copy stays where the
        // loader put it.
        t->SetParent(root->transform(), false);
        obj->set_layer(root->layer());
        t->SetLocalPosition({});
        t->SetLocalRotation({});
        t->SetLocalScale(engine::Vector3::one());
    }
    // The order matters: SetObj reads panelId and fills the named objects, and OnInit looks its
    // widgets up among them.
    panel->panelId = panelId;
    panel->uObj = engine::Ref<engine::GameObject>(obj);
    panel->SetObj();
    panel->OnInit(param);
    // The headless run shows its launch screen through these lines.
    Logman::Log("open panelId:" + name + " " + obj->name());
    if (panelOpened) panelOpened(obj, name);
    return panel;
}

void UiManager::CloseUIById(UIDefine panelId) {
    auto it = mPanels.find(panelId);
    if (it == mPanels.end()) return;
    UIComponent* panel = it->second.get();
    // The entry goes before the object is unloaded, so code running during the unload sees the id
    // as closed. Closing an id that is not open does nothing.
    mPanels.erase(it);
    if (!panel) return;
    engine::GameObject* obj = panel->uObj.get();
    if (!obj) return;
    if (unload_) unload_(obj);
    else engine::Object::Destroy(obj);
}

// Null both for a panel that is not open and for one whose object has been destroyed.
UIComponent* UiManager::GetUI(UIDefine panelId) const {
    auto it = mPanels.find(panelId);
    return it == mPanels.end() ? nullptr : it->second.get();
}

// Switches the whole object on or off, unlike UIComponent::Hide, which only changes layers. A
// panel that is not open is ignored.
void UiManager::ShowUIById(UIDefine panelId, bool show) {
    if (UIComponent* p = GetUI(panelId))
        if (auto* go = p->uObj.get()) go->SetActive(show);
}

void UiManager::OpenLaunchPanelOnLayer(UIDefine panelId, int layer) {
    UIComponent* panel = GetUI(panelId);
    if (!panel) {
        PanelParams p{{"copyright_pemry", std::string()}, {"copyright_vaskor", std::string()}};
        panel = OpenUI(UIDefine::eLaunchPanel, &p);
    }
    if (!panel) return;
    engine::GameObject* go = panel->uObj.get();
    if (!go) return;
    // An already open panel is moved to the layer too. If no function has been set, it keeps its
    // present parent and is only activated.
    if (AddChildByIndex) AddChildByIndex(layer, go);
    go->SetActive(true);
}

void UiManager::Reset() {
    // The ids are copied first because CloseUIById erases from mPanels, which would break a loop
    // running over the map itself.
    std::vector<UIDefine> ids;
    for (auto& [id, p] : mPanels) ids.push_back(id);
    for (UIDefine id : ids) CloseUIById(id);
    mPanels.clear();
}

void UiManager::message(core::MessageDefine messageId, const core::MessageParams& param) {
    if (messageId != core::MessageDefine::OpenUI && messageId != core::MessageDefine::CloseUI) return;
    const auto id = static_cast<UIDefine>(PanelParam::Int(&param, "PanelId"));
    // The message's parameters double as the panel's, so a sender puts "content" or "ok" beside
    // "PanelId" in the same map.
    if (messageId == core::MessageDefine::OpenUI) OpenUI(id, &param);
    else CloseUIById(id);
}

void RegisterPanelComponents() {
    // A panel's named objects are its binding component's authored list; the
    // component lays the panel out for the safe screen first.
    UIComponent::NamedObjectsProvider = [](engine::GameObject* go) {
        UIComponent::NamedObjects out;
        // An object without this component yields no names, so the panel opens but its widget
        // lookups come back empty.
        if (auto* lb = go->GetComponent<ui::LuaBehaviour>()) {
            lb->ResolveTemplateRefs();
            lb->OnSafeScreen();
            for (auto& e : lb->aObjs) out.emplace_back(e.name, e.obj.get());
        }
        return out;
    };
    // OpenUI adds components by the class names in UIDataSetting, so a new panel class named there
    // needs its registration here.
    engine::ComponentFactory::Register<UIComponent>();
    engine::ComponentFactory::Register<ConfirmPanel>();
    engine::ComponentFactory::Register<OkPanel>();
    engine::ComponentFactory::Register<ProgressPanel>();
    engine::ComponentFactory::Register<LaunchPanel>();
    engine::ComponentFactory::Register<FpsUI>();
}

// Builds the parameters ConfirmPanel::OnInit reads for a retry-or-quit question. The launcher
// texts should be loaded by then; otherwise the title, message and buttons come out blank.
PanelParams RetryOrQuitParams(std::string_view contentId, std::function<void()> retry) {
    LauncherMultiLanguage& texts = LauncherMultiLanguage::Instance();
    PanelParams p;
    p["txtTitle"] = texts.GetText("SYSTEMTIP_TITLE");
    p["content"] = texts.GetText(contentId);
    // Wrapped explicitly because PanelParam::Callback recognises only this type. The retry
    // function is moved into the closure and may be empty, in which case OK just closes the
    // dialog.
    p["okCallBack"] = std::function<void()>([retry = std::move(retry)] {
        core::Logman::Log("用户重试");
        if (retry) retry();
    });
    p["ok"] = texts.GetText("RETRY");
    // Having this key is also what makes ConfirmPanel show its cancel button.
    p["cancelCallBack"] = std::function<void()>([] {
        core::Logman::Log("用户退出了游戏");
        engine::Application::Quit();
    });
    p["cancel"] = texts.GetText("QUIT");
    return p;
}

}  // namespace vaskor::launcher
