/*
 * Keeps a list of options with one chosen index, mirrors the choice in a caption, and builds the
 * open list as ordinary UI objects. A left click or a submit leads to Show, which builds the list.
 * A click on an item comes back through SelectOption, which stores the index, notifies listeners
 * and closes the list. The list_ reference doubles as the open/closed state.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Dropdown::set_options(std::vector<OptionData> o) {
    options_ = std::move(o);
    // Keeps the index valid for a shorter list without raising an event: index 5 with 3 new
    // options becomes 2.
    if (!options_.empty()) value_ = std::clamp(value_, 0, static_cast<int>(options_.size()) - 1);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (auto& t : texts) options_.push_back({t, {}, {}});
    RefreshShownValue();
}

void Dropdown::AddOptions(std::vector<OptionData> o) {
    for (auto& x : o) options_.push_back(std::move(x));
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options_.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::Set(int v, bool send) {
    if (options_.empty()) return;
    // Clamping comes before the comparison, so asking for -1 while option 0 is chosen changes
    // nothing and sends no event.
    const int nv = std::clamp(v, 0, static_cast<int>(options_.size()) - 1);
    if (nv == value_) return;
    value_ = nv;
    RefreshShownValue();
    if (send) onValueChanged.Invoke(nv);
}

void Dropdown::RefreshShownValue() {
    // An index outside the options blanks the caption text and switches the caption image off.
    const OptionData* o = (value_ >= 0 && value_ < static_cast<int>(options_.size())) ? &options_[static_cast<size_t>(value_)] : nullptr;
    if (Text* t = captionText.get()) t->set_text(o ? o->text : std::string());
    if (Image* i = captionImage.get()) {
        if (o) i->SetSprite(o->image.get(), o->imageName);
        i->set_enabled(o && (o->image || !o->imageName.empty()));
    }
}

void Dropdown::Show() {
    if (!IsActive() || !IsInteractable() || list_) return;
    BuildList();
}

void Dropdown::Hide() {
    if (GameObject* go = list_.get()) {
        // Off at once, so that nothing reaches it before it goes at the end of the frame.
        go->SetActive(false);
        Object::Destroy(go);
    }
    // Dropped now rather than when the object goes, so isExpanded is false at once and Show can
    // build a new list in the same frame.
    list_ = nullptr;
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}

void Dropdown::OnDestroy() {
    Hide();
    Selectable::OnDestroy();
}

void Dropdown::BuildList() {
    auto* own = GetRectTransform(gameObject());
    Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
    // Without a canvas above it, the list hangs under the drop-down itself.
    Transform* parent = canvas ? canvas->rootCanvas()->transform() : transform();
    GameObject* go = CreateUIObject("Dropdown List", parent);
    list_ = Ref<GameObject>(go);
    const Rect r = own ? own->rect() : Rect{};
    auto* rt = GetRectTransform(go);
    rt->SetAnchorMin({0.5f, 0.5f});
    rt->SetAnchorMax({0.5f, 0.5f});
    // With the pivot at the top left, SetPosition below places that corner of the list.
    rt->SetPivot({0, 1});
    rt->SetSizeDelta({r.width, r.height * static_cast<float>(options_.size())});
    if (own) rt->SetPosition(own->GetWorldCorners()[0]);
    for (size_t i = 0; i < options_.size(); ++i) {
        GameObject* item = CreateUIObject("Item " + std::to_string(i) + ": " + options_[i].text, go->transform());
        auto* irt = GetRectTransform(item);
        irt->SetAnchorMin({0, 1});
        irt->SetAnchorMax({0, 1});
        irt->SetPivot({0, 1});
        irt->SetSizeDelta({r.width, r.height});
        // For a drop-down 160 by 30 with 4 options the list is 160 by 120, and item 2 sits at y
        // -60.
        irt->SetAnchoredPosition({0, -r.height * static_cast<float>(i)});
        // Raycasts hit only graphics, so the item needs one to be clickable.
        item->AddComponent<Image>();
        GameObject* label = CreateUIObject("Item Label", item->transform());
        auto* lrt = GetRectTransform(label);
        lrt->SetAnchorMin({0, 0});
        lrt->SetAnchorMax({1, 1});
        lrt->SetSizeDelta({0, 0});
        auto* text = label->AddComponent<Text>();
        text->set_text(options_[i].text);
        text->raycastTarget = false;
        auto* pick = item->AddComponent<DropdownItem>();
        pick->owner = Ref<Dropdown>(this);
        pick->index = static_cast<int>(i);
    }
}

void Dropdown::SelectOption(int index) {
    if (!list_) return;
    // Listeners run while the list is still open. Picking the current option sends no event but
    // still closes the list.
    set_value(index);
    Hide();
}

void Dropdown::OnPointerClick(PointerEventData& e) {
    if (e.button == InputButton::Left) Show();
}

void Dropdown::ApplySerializedFields(const nlohmann::json& j) {
    Selectable::ApplySerializedFields(j);
    if (auto it = j.find("options"); it != j.end() && it->is_array()) {
        std::vector<OptionData> o;
        for (auto& e : *it) {
            if (e.is_string()) {
                o.push_back({e.get<std::string>(), {}, {}});
            } else if (e.is_object()) {
                OptionData d;
                fields::Read(e, "text", d.text);
                fields::Read(e, "image", d.imageName);
                o.push_back(std::move(d));
            }
        }
        options_ = std::move(o);
    }
    // Read after the options because it is clamped against them: 7 with 3 options gives 2. Loading
    // raises no onValueChanged.
    int v = value_;
    fields::Read(j, "value", v);
    value_ = options_.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options_.size()) - 1);
    RefreshShownValue();
}

}  // namespace engine::ui
