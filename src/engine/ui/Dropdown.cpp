#include "engine/ui/Dropdown.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace engine::ui {

void Dropdown::set_options(std::vector<OptionData> o) {
    options_ = std::move(o);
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
    const int nv = std::clamp(v, 0, static_cast<int>(options_.size()) - 1);
    if (nv == value_) return;
    value_ = nv;
    RefreshShownValue();
    if (send) onValueChanged.Invoke(nv);
}

void Dropdown::RefreshShownValue() {
    const OptionData* o = (value_ >= 0 && value_ < static_cast<int>(options_.size())) ? &options_[static_cast<size_t>(value_)] : nullptr;
    if (Text* t = captionText.get()) t->set_text(o ? o->text : std::string());
    if (Image* i = captionImage.get()) {
        if (o) i->SetSprite(o->image.get(), o->imageName);
        i->set_enabled(o && (o->image || !o->imageName.empty()));
    }
}

void Dropdown::Show() {
    if (!IsActive() || !IsInteractable()) return;
    expanded_ = true;
}

void Dropdown::SelectOption(int index) {
    if (!expanded_) return;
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
    int v = value_;
    fields::Read(j, "value", v);
    value_ = options_.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options_.size()) - 1);
    RefreshShownValue();
}

}  // namespace engine::ui
