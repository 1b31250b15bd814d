#pragma once
// The component every scripted UI template object carries.
//
// It hands the template's named parts to the screen's script table
// (RegisterTable) and binds the template's controls to script functions. A
// binding is a (function, self table) pair in a LuaDelegate; the component
// keeps one per control (by the control's instance id) and releases them on
// ClearAll and when destroyed; input fields' bindings are the listeners' own
// and stay in force through both. Binding the same control again with the same
// table keeps the first pair and releases the new one; with another table the
// old pair is released and the new one takes its place.
//
// Every bound button click passes one process-wide debounce on the unscaled
// clock (clickTime / clickDeltaTime, shared by all components), so buttons
// answer while the game is paused at time scale 0, then posts
// "PlayClickAudio" with the button's click-sound id, then either starts the
// button's pending download (IDownloadGatedButton) or calls the script and
// forwards the click to the button's tutorial marker.
//
// Template data (the component's "data" object; every key optional):
//   {"aObjs": [{"name": "btnOk", "path": "Panel/BtnOk", "type": "Engine.UI.Button"},
//              {"name": "root"}],
//    "popupObj": "Panel/Anim",
//    "isPopup": true}
// "path" is a '/'-separated path of child names from the component's own
// object ("" or absent: the object itself); "type" is the full class name of
// a component on the object at that path (absent: the scene object itself).
// References are resolved once the template is built: when the component
// wakes, or on first use before that. An entry that does not resolve keeps
// its name with no object (and logs a warning). At most kMaxTemplateEntries
// entries are read; an entry without a text "name" is skipped.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/lua/Lua.h"
#include "script/LuaDelegate.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Dropdown;
class HyperText;
class InputField;
class Scrollbar;
class ScrollRect;
class Slider;
class Text;
class Toggle;
}  // namespace ui
}  // namespace engine

namespace vaskor::ui {
class VkInputField;
}

namespace vaskor::ui {

// A component on a button that holds the button's clicks back until its
// content is local (the download-gated button implements it).
class IDownloadGatedButton {
public:
    virtual ~IDownloadGatedButton() = default;
    virtual bool IsFinish() const = 0;
    virtual void OnClickDownload() = 0;
};

class LuaBehaviour : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.LuaBehaviour")
public:
    using LuaFunction = engine::lua::LuaFunction;
    using LuaTable = engine::lua::LuaTable;

    // One authored entry: the part `obj` goes into the script table as `name`.
    struct LuaObjFeild {
        std::string name;
        engine::Ref<engine::Object> obj;
    };

    static constexpr size_t kMaxTemplateEntries = 4096;

    // The engine calls OnDestroy only on a component that woke; one destroyed
    // before its object was ever active releases its bindings here.
    ~LuaBehaviour() override { ClearAll(); }

    std::vector<LuaObjFeild> aObjs;  // names need not be unique
    engine::Ref<engine::GameObject> popupObj;
    bool isPopup = false;
    // Bindings by the control's instance id; shared with the listeners that
    // call them, which outlive a ClearAll as harmless no-ops.
    std::map<int32_t, std::shared_ptr<script::LuaDelegate>> interactives;

    // Shared by every component; seconds on the unscaled clock.
    static float clickTime;
    static float clickDeltaTime;

    // member[name] = obj for each entry in order, then "PopupAnim" when
    // isPopup and popupObj is set; releases `member`.
    void RegisterTable(LuaTable member);
    // Lays out the parts named "SafeArea" and "SafeBG" for the safe screen.
    void OnSafeScreen();

    void AddClick(engine::ui::Button* button, LuaFunction luaFunc, LuaTable self);
    void AddTextClick(engine::ui::Text* text, LuaFunction luaFunc, LuaTable self);
    // The link record reaches the script as a table {className, index, name}.
    void AddHyperTextCallback(engine::ui::HyperText* label, LuaFunction luaFunc, LuaTable self);
    void AddSliderValueChangeEvent(engine::ui::Slider* slider, LuaFunction luaFunc, LuaTable self);
    void AddScrollRectValueChangeEvent(engine::ui::ScrollRect* scroll, LuaFunction luaFunc, LuaTable self);
    void AddScrollBarValueChangeEvent(engine::ui::Scrollbar* bar, LuaFunction luaFunc, LuaTable self);
    void AddToggleValueChanged(engine::ui::Toggle* toggle, LuaFunction luaFunc, LuaTable self);
    void AddDropdownValueChanged(engine::ui::Dropdown* dropdown, LuaFunction luaFunc, LuaTable self);
    // The three below make a new holder on every call and give it to the
    // listener they add (it is not kept in `interactives`): binding the
    // field's event again replaces the listener and releases its holder;
    // ClearAll and the component's destruction leave these bindings in
    // force, and they go with the field.
    void AddInputFieldEndEdit(engine::ui::InputField* field, LuaFunction luaFunc, LuaTable self);
    void AddVkInputFieldEndEdit(vaskor::ui::VkInputField* field, LuaFunction luaFunc, LuaTable self);
    void AddInputFieldValueChanged(engine::ui::InputField* field, LuaFunction luaFunc, LuaTable self);

    // Releases every binding kept in `interactives` and empties it (the
    // input-field bindings are not kept there and stay).
    void ClearAll();

    // The holder to bind to `obj`, or null when nothing is to be bound (the
    // references handed in that are not kept are released).
    std::shared_ptr<script::LuaDelegate> GETLuaDelegate(engine::Object* obj, LuaFunction luaFunc, LuaTable self);

    // Resolves the template's references (see the header comment); later
    // calls do nothing.
    void ResolveTemplateRefs();
    void ApplyTemplateData(const nlohmann::json& fields) override;

    bool awake() const { return awake_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct PendingEntry {
        std::string name, path, type;
    };
    // Logs that a binding arrived before the component woke (and goes on).
    void CheckAwake() const;
    engine::Object* Resolve(const std::string& path, const std::string& type) const;

    std::vector<PendingEntry> pending_;
    std::string pendingPopup_;
    bool hasPendingPopup_ = false;
    bool awake_ = false;
};

void RegisterScriptComponentsArea(engine::lua::Registry& r);
// Registers LuaBehaviour with the component factory (templates name it).
void RegisterScriptComponentClasses();

}  // namespace vaskor::ui
