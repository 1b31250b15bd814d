/*
 * Parks the names and paths of the template data, turns them into live object references, and ties
 * UI controls to script functions. ApplyTemplateData fills pending_, and ResolveTemplateRefs
 * empties it into aObjs from Awake, RegisterTable or OnSafeScreen, whichever runs first. Apart
 * from the input fields, bindings pass through GETLuaDelegate, which decides by the control's
 * instance id whether the new pair is taken; a null result tells the caller to leave the control's
 * listeners alone. Listeners share the LuaDelegate and capture no pointer to the component, so
 * they can outlive it.
 */
#include "ui/binding/LuaBehaviour.h"

#include <nlohmann/json.hpp>

#include "core/Logman.h"
#include "script/NotificationCenter.h"
#include "engine/ComponentFactory.h"
#include "ui/layers/LuaHelper.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/HyperText.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/BtnAudioComponent.h"
#include "ui/NoviceGuideComponent.h"
#include "ui/UISafeScreen.h"
#include "ui/VkInputField.h"

namespace vaskor::ui {

using core::Logman;
using engine::lua::LuaFunction;
using engine::lua::LuaTable;

// Starting from 0 means that a click within the first clickDeltaTime seconds of the unscaled clock
// is refused as well.
float LuaBehaviour::clickTime = 0;
// Scripts can write this value too; a change applies to the buttons of all components at once.
float LuaBehaviour::clickDeltaTime = 0.1f;

namespace {

// Takes the common base, so it serves functions and tables alike, and an absent self needs no
// check at the call site.
void ReleaseIfAlive(engine::lua::LuaRef& r) {
    if (r.IsAlive()) r.Dispose();
}

// Both live and the same table, or both absent.
bool SameTable(const LuaTable& a, const LuaTable& b) {
    // Two absent tables count as equal, so binding a control twice without a self is a repeat and
    // keeps the first function. One live and one absent table differ, and the handles are compared
    // only when both are live.
    const bool la = a.IsAlive(), lb = b.IsAlive();
    if (!la && !lb) return true;
    return la && lb && a == b;
}

// A script error inside a listener stays inside that listener: the control's
// other listeners and the engine's event dispatch go on.
template <class F>
void Guard(const char* member, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Logman::LogErrorFormat("LuaBehaviour.{0}: {1}", member, e.what());
    }
}

}  // namespace

// ---------------------------------------------------------------- template

void LuaBehaviour::ApplyTemplateData(const nlohmann::json& j) {
    // The keys are read independently: one that is missing or of the wrong kind leaves its own
    // field as it was and doesn't stop the others.
    if (!j.is_object()) return;
    if (auto it = j.find("aObjs"); it != j.end() && it->is_array()) {
        // Applying data again before resolution replaces the parked entries instead of adding to
        // them. Entries already moved into aObjs are not touched.
        pending_.clear();
        for (const auto& e : *it) {
            // The limit counts accepted entries, not array positions, so skipped elements don't
            // use it up.
            if (pending_.size() >= kMaxTemplateEntries) {
                Logman::LogWarning("LuaBehaviour: more than " + std::to_string(kMaxTemplateEntries) +
                                          " aObjs entries; the rest are ignored");
                break;
            }
            if (!e.is_object()) continue;
            auto n = e.find("name");
            if (n == e.end() || !n->is_string()) continue;
            PendingEntry p;
            p.name = n->get<std::string>();
            // An absent path or type stays empty, which Resolve reads as the component's own
            // object and as the scene object itself.
            if (auto pa = e.find("path"); pa != e.end() && pa->is_string()) p.path = pa->get<std::string>();
            if (auto ty = e.find("type"); ty != e.end() && ty->is_string()) p.type = ty->get<std::string>();
            pending_.push_back(std::move(p));
        }
    }
    if (auto it = j.find("popupObj"); it != j.end() && it->is_string()) {
        pendingPopup_ = it->get<std::string>();
        // A separate flag is needed because an empty popup path is a valid request: it names the
        // component's own object.
        hasPendingPopup_ = true;
    }
    if (auto it = j.find("isPopup"); it != j.end() && it->is_boolean()) isPopup = it->get<bool>();
}

// Walks from the component's object to the child, then picks what to return by type. With
// "Panel/BtnOk" and "Engine.UI.Button" it finds the child BtnOk under Panel and returns its button
// component; with the same path and no type it returns the child object. A missing child gives
// null, which callers must expect.
engine::Object* LuaBehaviour::Resolve(const std::string& path, const std::string& type) const {
    engine::GameObject* go = gameObject();
    if (!go) return nullptr;
    if (!path.empty() && path != ".") {
        engine::Transform* t = go->transform()->Find(path);
        if (!t) return nullptr;
        go = t->gameObject();
    }
    if (type.empty() || type == "Engine.GameObject") return go;
    return go->GetComponent(type);
}

void LuaBehaviour::ResolveTemplateRefs() {
    // Resolution consumes the parked data, so this test makes repeated calls cheap and keeps aObjs
    // from being filled twice.
    if (pending_.empty() && !hasPendingPopup_) return;
    for (const PendingEntry& p : pending_) {
        engine::Object* o = Resolve(p.path, p.type);
        if (!o) {
            Logman::LogWarning("LuaBehaviour on " + (gameObject() ? gameObject()->name() : std::string()) +
                                      ": aObjs entry '" + p.name + "' does not resolve (path '" + p.path +
                                      "', type '" + p.type + "')");
        }
        // Reached for unresolved entries too: the name is kept with a null reference, so aObjs has
        // one element per parked entry, in authored order.
        aObjs.push_back({p.name, engine::Ref<engine::Object>(o)});
    }
    pending_.clear();
    if (hasPendingPopup_) {
        hasPendingPopup_ = false;
        // The empty type makes Resolve return the scene object, which is what the cast expects. A
        // path that leads nowhere leaves popupObj null without a warning.
        popupObj = dynamic_cast<engine::GameObject*>(Resolve(pendingPopup_, ""));
    }
}

// ---------------------------------------------------------------- lifecycle

void LuaBehaviour::Awake() {
    // From here on CheckAwake stays silent for bindings made on this component.
    awake_ = true;
    ResolveTemplateRefs();
}

// The destructor calls ClearAll again; by then the map is empty and the second pass does nothing.
void LuaBehaviour::OnDestroy() { ClearAll(); }

void LuaBehaviour::CheckAwake() const {
    // Reports only. The Add methods call it first and carry on with the binding whatever it finds.
    if (awake_) return;
    Logman::LogErrorFormat("This GameObject({0}) is not activated", gameObject() ? gameObject()->name() : std::string());
}

// ---------------------------------------------------------------- table

void LuaBehaviour::RegisterTable(LuaTable member) {
    // Lets a script register its table before the component has woken. The call inside
    // OnSafeScreen then finds nothing pending and returns at once.
    ResolveTemplateRefs();
    // Runs before the table is looked at, so the safe-area layout is applied even when the handle
    // passed in is not live.
    OnSafeScreen();
    if (member.IsAlive()) {
        // When two entries share a name, the later one overwrites the earlier in the table.
        for (const LuaObjFeild& f : aObjs) member.Set(f.name, f.obj.get());
        // Set after the loop, so the popup wins over an entry that is itself named "PopupAnim".
        if (isPopup)
            if (engine::GameObject* p = popupObj.get()) member.Set("PopupAnim", p);
    }
    ReleaseIfAlive(member);
}

void LuaBehaviour::OnSafeScreen() {
    ResolveTemplateRefs();
    engine::ui::RectTransform* safeArea = nullptr;
    engine::ui::RectTransform* safeBg = nullptr;
    for (const LuaObjFeild& f : aObjs) {
        // The last entry with a matching name decides. One that is missing, or is not a
        // RectTransform, passes null on to SetSafeScreen.
        if (f.name == "SafeArea") safeArea = dynamic_cast<engine::ui::RectTransform*>(f.obj.get());
        else if (f.name == "SafeBG") safeBg = dynamic_cast<engine::ui::RectTransform*>(f.obj.get());
    }
    ui::UISafeScreen::SetSafeScreen(gameObject(), safeArea, safeBg);
}

// ---------------------------------------------------------------- bindings

std::shared_ptr<script::LuaDelegate> LuaBehaviour::GETLuaDelegate(engine::Object* obj, LuaFunction luaFunc, LuaTable self) {
    // Tested before the control, so a call without a function ends quietly and leaves an existing
    // binding in force, while a live function with a dead control is logged.
    if (!luaFunc.IsAlive()) {
        ReleaseIfAlive(self);
        return nullptr;
    }
    if (!engine::IsAlive(obj)) {
        Logman::LogErrorFormat("LuaBehaviour({0}): the control to bind is null",
                               gameObject() ? gameObject()->name() : std::string());
        ReleaseIfAlive(self);
        ReleaseIfAlive(luaFunc);
        return nullptr;
    }
    const int32_t key = obj->GetInstanceID();
    auto it = interactives.find(key);
    if (it == interactives.end()) {
        // Both references move into the holder, which the map and the caller's listener then
        // share.
        auto d = std::make_shared<script::LuaDelegate>(std::move(luaFunc), std::move(self));
        interactives.emplace(key, d);
        return d;
    }
    script::LuaDelegate& d = *it->second;
    // Returning null makes the caller stop before RemoveAllListeners. For example, AddClick(btn,
    // f1, t) followed by AddClick(btn, f2, t) leaves f1 answering clicks, and f2 is released. To
    // change the function under the same table, ClearAll has to come first.
    if (SameTable(d.self, self)) {
        // The first binding stays in force with its own function.
        ReleaseIfAlive(self);
        ReleaseIfAlive(luaFunc);
        return nullptr;
    }
    // The existing holder is refilled rather than replaced, so a listener that already shares it
    // calls the new pair from now on. Dispose comes first to let go of the old references before
    // they are overwritten.
    d.Dispose();
    d.func = std::move(luaFunc);
    d.self = std::move(self);
    return it->second;
}

void LuaBehaviour::AddClick(engine::ui::Button* button, LuaFunction luaFunc, LuaTable self) {
    CheckAwake();
    auto d = GETLuaDelegate(button, std::move(luaFunc), std::move(self));
    if (!d) return;
    // Read once at binding time: a later change to audioID doesn't reach this listener. Without
    // the component, -1 is posted as the sound id.
    int32_t audioId = -1;
    if (auto* a = button->GetComponent<ui::BtnAudioComponent>()) audioId = a->audioID;
    engine::Ref<engine::ui::Button> ref(button);
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([d, ref, audioId] {
        const float now = static_cast<float>(engine::Time::unscaledTime());
        // A refused click doesn't move clickTime, so rapid tapping can't extend the wait. With 0.1
        // s, after a click accepted at 10.00 one at 10.05 is dropped, and one at 10.20 passes even
        // though it comes 0.15 s after the dropped one.
        if (now - clickTime < clickDeltaTime) return;
        clickTime = now;
        // Posted ahead of the download gate, so a click that only starts a download is heard too.
        // It has a Guard of its own so that a failing sound handler doesn't cost the script its
        // click.
        Guard("AddClick", [&] { script::NotificationCenter::Instance().Dispatcher("PlayClickAudio", audioId); });
        // Read after the sound dispatch, so a button destroyed by one of its handlers is noticed
        // here.
        engine::ui::Button* b = ref.get();
        if (!b) return;
        // While the gate is unfinished, neither the script nor the tutorial marker sees the click.
        if (auto* gate = b->GetComponent<IDownloadGatedButton>(); gate && !gate->IsFinish()) {
            gate->OnClickDownload();
            Logman::LogFormat("[WaitForDownload] Button Skip {0}", b->gameObject()->name());
            return;
        }
        Guard("AddClick", [&] { d->Call(d->self, b); });
        // Guarded apart from the script call, so the marker still gets the click when the script
        // function fails. Ids of 0 or less are not forwarded.
        if (auto* guide = b->GetComponent<ui::NoviceGuideComponent>(); guide && guide->componentId > 0)
            Guard("AddClick", [&] { guide->OnPointerClick(); });
    });
}

void LuaBehaviour::AddTextClick(engine::ui::Text* text, LuaFunction luaFunc, LuaTable self) {
    // Checked here and not left to AddClick, because the text is dereferenced below to reach its
    // object.
    if (!engine::IsAlive(text) || !luaFunc.IsAlive()) {
        Logman::LogError("AddTextClick text is null or luafunc is null");
        ReleaseIfAlive(self);
        ReleaseIfAlive(luaFunc);
        return;
    }
    engine::GameObject* go = text->gameObject();
    auto* button = go->GetComponent<engine::ui::Button>();
    // The button added here is found again by the next call on the same text. The binding is keyed
    // by that button, not by the text, so the repeat rules of GETLuaDelegate hold for texts as
    // well.
    if (!button) button = go->AddComponent<engine::ui::Button>();
    AddClick(button, std::move(luaFunc), std::move(self));
}

void LuaBehaviour::AddHyperTextCallback(engine::ui::HyperText* label, LuaFunction luaFunc, LuaTable self) {
    CheckAwake();
    auto d = GETLuaDelegate(label, std::move(luaFunc), std::move(self));
    if (!d) return;
    engine::Ref<engine::ui::HyperText> ref(label);
    label->onLinkClick.RemoveAllListeners();
    label->onLinkClick.AddListener([d, ref](const engine::ui::HyperText::LinkInfo& link) {
        Guard("AddHyperTextCallback", [&] {
            lua_State* L = d->func.state();
            if (!L) return;  // released binding
            // Room for three named fields and no array part.
            lua_createtable(L, 0, 3);
            lua_pushlstring(L, link.className.data(), link.className.size());
            lua_setfield(L, -2, "className");
            lua_pushinteger(L, link.index);
            lua_setfield(L, -2, "index");
            lua_pushlstring(L, link.name.data(), link.name.size());
            lua_setfield(L, -2, "name");
            // Each lua_setfield pops the value it stores, so the new table is on top again at -1.
            // The pop below removes it, leaving the stack at the height it had on entry.
            LuaTable record = LuaTable::FromStack(L, -1);
            lua_pop(L, 1);
            d->Call(d->self, ref.get(), record);
        });
    });
}

void LuaBehaviour::AddSliderValueChangeEvent(engine::ui::Slider* slider, LuaFunction luaFunc, LuaTable self) {
    CheckAwake();
    auto d = GETLuaDelegate(slider, std::move(luaFunc), std::move(self));
    if (!d) return;
    engine::Ref<engine::ui::Slider> ref(slider);
    slider->onValueChanged.RemoveAllListeners();
    // The script gets the slider first and the value second; scroll rects and scrollbars follow
    // the same order.
    slider->onValueChanged.AddListener(
        [d, ref](float v) { Guard("AddSliderValueChangeEvent", [&] { d->Call(d->self, ref.get(), v); }); });
}

void LuaBehaviour::AddScrollRectValueChangeEvent(engine::ui::ScrollRect* scroll, LuaFunction luaFunc, LuaTable self) {
    CheckAwake();
    auto d = GETLuaDelegate(scroll, std::move(luaFunc), std::move(self));
    if (!d) return;
    engine::Ref<engine::ui::ScrollRect> ref(scroll);
    scroll->onValueChanged.RemoveAllListeners();
    scroll->onValueChanged.AddListener([d, ref](engine::Vector2 p) {
        Guard("AddScrollRectValueChangeEvent", [&] { d->Call(d->self, ref.get(), p); });
    });
}

void LuaBehaviour::AddScrollBarValueChangeEvent(engine::ui::Scrollbar* bar, LuaFunction luaFunc, LuaTable self) {
    CheckAwake();
    auto d = GETLuaDelegate(bar, std::move(luaFunc), std::move(self));
    if (!d) return;
    engine::Ref<engine::ui::Scrollbar> ref(bar);
    bar->onValueChanged.RemoveAllListeners();
    bar->onValueChanged.AddListener(
        [d, ref](float v) { Guard("AddScrollBarValueChangeEvent", [&] { d->Call(d->self, ref.get(), v); }); });
}

void LuaBehaviour::AddToggleValueChanged(engine::ui::Toggle* toggle, LuaFunction luaFunc, LuaTable self) {
    CheckAwake();
    auto d = GETLuaDelegate(toggle, std::move(luaFunc), std::move(self));
    if (!d) return;
    engine::Ref<engine::ui::Toggle> ref(toggle);
    toggle->onValueChanged.RemoveAllListeners();
    // Here the value comes before the control, the reverse of the slider's order. Scripts depend
    // on these positions.
    toggle->onValueChanged.AddListener(
        [d, ref](bool on) { Guard("AddToggleValueChanged", [&] { d->Call(d->self, on, ref.get()); }); });
}

void LuaBehaviour::AddDropdownValueChanged(engine::ui::Dropdown* dropdown, LuaFunction luaFunc, LuaTable self) {
    CheckAwake();
    auto d = GETLuaDelegate(dropdown, std::move(luaFunc), std::move(self));
    if (!d) return;
    dropdown->onValueChanged.RemoveAllListeners();
    // The engine's 0-based index, as it is.
    dropdown->onValueChanged.AddListener(
        [d](int index) { Guard("AddDropdownValueChanged", [&] { d->Call(d->self, static_cast<int32_t>(index)); }); });
}

// The input-field bindings make a new holder every time and hand it to the
// listener alone: binding the field's event again removes the old listener,
// which lets its holder (and the script references in it) go; ClearAll and
// the component's destruction leave them be, and they go with the field.
void LuaBehaviour::AddInputFieldEndEdit(engine::ui::InputField* field, LuaFunction luaFunc, LuaTable self) {
    CheckAwake();
    // A dead field ends the call without a log entry, unlike the controls that go through
    // GETLuaDelegate.
    if (!engine::IsAlive(field)) return;
    // Bypassing GETLuaDelegate also drops its same-table rule: binding again with the same self
    // does switch to the new function.
    auto d = std::make_shared<script::LuaDelegate>(std::move(luaFunc), std::move(self));
    engine::Ref<engine::ui::InputField> ref(field);
    field->onEndEdit.RemoveAllListeners();
    field->onEndEdit.AddListener([d, ref](const std::string& text) {
        Guard("AddInputFieldEndEdit", [&] { d->Call(d->self, text, ref.get()); });
    });
}

void LuaBehaviour::AddVkInputFieldEndEdit(ui::VkInputField* field, LuaFunction luaFunc, LuaTable self) {
    CheckAwake();
    if (!engine::IsAlive(field)) return;
    auto d = std::make_shared<script::LuaDelegate>(std::move(luaFunc), std::move(self));
    field->onEndEdit.RemoveAllListeners();
    field->onEndEdit.AddListener([d](const std::string& text, bool isFinish) {
        // The script gets the text and the finish flag; the field itself is not passed.
        Guard("AddVkInputFieldEndEdit", [&] { d->Call(d->self, text, isFinish); });
    });
}

void LuaBehaviour::AddInputFieldValueChanged(engine::ui::InputField* field, LuaFunction luaFunc, LuaTable self) {
    CheckAwake();
    if (!engine::IsAlive(field)) return;
    auto d = std::make_shared<script::LuaDelegate>(std::move(luaFunc), std::move(self));
    engine::Ref<engine::ui::InputField> ref(field);
    // Only this event's listeners are removed, so an end-edit binding on the same field stays. The
    // one slot per control in interactives couldn't hold both.
    field->onValueChanged.RemoveAllListeners();
    field->onValueChanged.AddListener([d, ref](const std::string& text) {
        Guard("AddInputFieldValueChanged", [&] { d->Call(d->self, text, ref.get()); });
    });
}

void RegisterScriptComponentClasses() {
    engine::ComponentFactory::Register<LuaBehaviour>();
    // Registered along with it, so one call covers both component classes.
    engine::ComponentFactory::Register<LuaHelper>();
}

void LuaBehaviour::ClearAll() {
    // Emptying the map alone would not release the script references, since listeners still share
    // the holders. Dispose drops them at once, and a control bound afterwards counts as bound for
    // the first time.
    for (auto& [key, d] : interactives) d->Dispose();
    interactives.clear();
}

}  // namespace vaskor::ui
