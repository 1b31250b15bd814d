/*
 * Binds a row to its button and text on waking; without a text, reading gives an empty string and
 * writing does nothing.
 */
#include "authoring/editorui/TextListItem.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace vaskor::tools {

void TextListItem::Awake() {
    btn = engine::Ref<engine::ui::Button>(gameObject()->GetComponent<engine::ui::Button>());
    // Just the first child is looked at, so a text on a later child is not found.
    engine::Transform* first = transform()->childCount() > 0 ? transform()->GetChild(0) : nullptr;
    txt = engine::Ref<engine::ui::Text>(first ? first->gameObject()->GetComponent<engine::ui::Text>() : nullptr);
    if (engine::ui::Button* b = btn.get()) b->onClick.AddListener([this] { Select(); });
}

std::string TextListItem::text() const {
    const engine::ui::Text* t = txt.get();
    return t ? t->text() : std::string();
}

void TextListItem::SetText(std::string text) {
    if (engine::ui::Text* t = txt.get()) t->set_text(std::move(text));
}

}  // namespace vaskor::tools
