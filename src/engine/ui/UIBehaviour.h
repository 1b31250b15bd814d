#pragma once
// Base of the UI components: a behaviour whose object carries a rect
// transform, and that templates can fill from serialized fields.

#include "engine/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SerializedFields.h"

namespace engine::ui {

class UIBehaviour : public MonoBehaviour, public ISerializedFields {
public:
    static constexpr std::string_view kClassName = "Engine.EventSystems.UIBehaviour";
    std::string_view ClassName() const override { return kClassName; }

    // Active in the hierarchy and enabled.
    bool IsActive() const { return isActiveAndEnabled(); }
    RectTransform* rectTransform() const { return gameObject() ? GetRectTransform(gameObject()) : nullptr; }
    // "enabled" (bool) for every UI behaviour; classes add their own fields.
    void ApplySerializedFields(const nlohmann::json& j) override {
        bool e = enabled();
        if (fields::Read(j, "enabled", e)) set_enabled(e);
    }
    // Templates hand every component its fields through this hook.
    void ApplyTemplateData(const nlohmann::json& j) override { ApplySerializedFields(j); }
};

}  // namespace engine::ui
