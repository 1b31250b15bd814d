#pragma once
// The drop-down list: options with a 0-based selected index. Show opens
// the list as objects: a "Dropdown List" as the last child of the root
// canvas (above everything else of it), its top-left corner at the
// drop-down's bottom-left, with one item per option named "Item <index>:
// <text>", each the drop-down's size and stacked downwards, its text in
// its child "Item Label". A click on an
// item chooses it (SelectOption) and closes the list; Hide closes it too,
// and so does switching the drop-down off.

#include <string>
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine::ui {

class Dropdown : public Selectable, public IPointerClickHandler, public ISubmitHandler, public ICancelHandler {
    ENGINE_CLASS("Engine.UI.Dropdown")
public:
    struct OptionData {
        std::string text;
        std::string imageName;
        Ref<Object> image;
    };

    UIEvent<int> onValueChanged;
    Ref<Text> captionText;
    Ref<Image> captionImage;

    const std::vector<OptionData>& options() const { return options_; }
    void set_options(std::vector<OptionData> o);
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(std::vector<OptionData> o);
    // Empties the list; the value becomes 0 without an event.
    void ClearOptions();

    int value() const { return value_; }
    // Clamped to the options; nothing happens without options or when the
    // index is the current one; otherwise the caption follows and
    // onValueChanged gets the new index.
    void set_value(int v) { Set(v, true); }
    void SetValueWithoutNotify(int v) { Set(v, false); }
    void RefreshShownValue();

    bool isExpanded() const { return static_cast<bool>(list_); }
    void Show();
    void Hide();
    // A click on item `index` of the open list.
    void SelectOption(int index);

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit(BaseEventData& e) override { Show(); }
    void OnCancel(BaseEventData& e) override { Hide(); }

    // Fields: Selectable's and "options" (array of texts, or of objects with
    // "text" and "image"), "value".
    void ApplySerializedFields(const nlohmann::json& j) override;

    // The open list's object; none while closed.
    GameObject* list() const { return list_.get(); }

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Set(int v, bool send);
    void BuildList();
    Ref<GameObject> list_;
    std::vector<OptionData> options_;
    int value_ = 0;
};

// An item of an open drop-down list: a click chooses its option.
class DropdownItem : public UIBehaviour, public IPointerClickHandler {
    ENGINE_CLASS("Engine.UI.DropdownItem")
public:
    Ref<Dropdown> owner;
    int index = 0;
    void OnPointerClick(PointerEventData& e) override {
        if (e.button == InputButton::Left && owner) owner->SelectOption(index);
    }
};

}  // namespace engine::ui
