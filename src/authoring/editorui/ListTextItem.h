#pragma once
// A list row that is one button with a text: when it wakes it takes its own
// button and its first child text, and a click hands the row to its view's
// select handler. Rows of the editor's lists derive it and draw the text.

#include <string_view>

#include "authoring/editorui/RecyclingListView.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace vaskor::tools {

class ListTextItem : public ListItem {
public:
    engine::Ref<engine::ui::Button> btn;
    engine::Ref<engine::ui::Text> txt;

protected:
    void Awake() override;
    void SetText(std::string text);
};

}  // namespace vaskor::tools
