/*
 * Finds a row's widgets once and binds its click. SetText does nothing before Awake has run, since
 * the text reference is still empty.
 */
#include "authoring/editorui/ListTextItem.h"

#include "engine/GameObject.h"

namespace vaskor::tools {

void ListTextItem::Awake() {
    btn = engine::Ref<engine::ui::Button>(gameObject()->GetComponent<engine::ui::Button>());
    txt = engine::Ref<engine::ui::Text>(gameObject()->GetComponentInChildren<engine::ui::Text>(true));
    if (engine::ui::Button* b = btn.get()) b->onClick.AddListener([this] { Select(); });
}

void ListTextItem::SetText(std::string text) {
    if (engine::ui::Text* t = txt.get()) t->set_text(std::move(text));
}

}  // namespace vaskor::tools
