#pragma once
// The drop-down list: options with a 0-based selected index. The open list
// is not built as objects here: Show and Hide only flip isExpanded, and a
// choice is made with SelectOption (what a click on a list item does).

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

    bool isExpanded() const { return expanded_; }
    void Show();
    void Hide() { expanded_ = false; }
    // A click on item `index` of the open list.
    void SelectOption(int index);

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit(BaseEventData& e) override { Show(); }
    void OnCancel(BaseEventData& e) override { Hide(); }

    // Fields: Selectable's and "options" (array of texts, or of objects with
    // "text" and "image"), "value".
    void ApplySerializedFields(const nlohmann::json& j) override;

private:
    void Set(int v, bool send);
    std::vector<OptionData> options_;
    int value_ = 0;
    bool expanded_ = false;
};

}  // namespace engine::ui
