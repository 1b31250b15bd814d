#pragma once
// A list row that is one button with a text: when it wakes it takes its own
// button (`btn`) and the text of its first child (`txt`), and a click on the
// button hands the row to its view's select handler. Rows that show one
// line per value derive it and write `txt` in OnDraw.

#include <string>
#include <string_view>

#include "authoring/editorui/RecyclingListView.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace vaskor::tools {

class TextListItem : public ListItem {
public:
    static constexpr std::string_view kClassName = "com.vaskor.tools.TextListItem";
    std::string_view ClassName() const override { return kClassName; }

    // The row's text; empty without a text.
    std::string text() const;

    engine::Ref<engine::ui::Button> btn;
    engine::Ref<engine::ui::Text> txt;

protected:
    void Awake() override;
    void SetText(std::string text);
};

}  // namespace vaskor::tools
