#pragma once
// The click sound of a button: the script click bindings read `audioID`
// once, when they bind the button, and post it with every accepted click.

#include <cstdint>

#include "engine/ui/UIBehaviour.h"

namespace vaskor::ui {

class BtnAudioComponent : public engine::ui::UIBehaviour {
    ENGINE_CLASS("Vaskor.BtnAudioComponent")
public:
    int32_t audioID = -1;  // -1: the default click sound

    // Fields: "enabled", "audioID".
    void ApplySerializedFields(const nlohmann::json& j) override {
        UIBehaviour::ApplySerializedFields(j);
        engine::ui::fields::Read(j, "audioID", audioID);
    }
};

}  // namespace vaskor::ui
