#pragma once
// The chat's hypertext label: a hypertext label (engine::ui::HyperText)
// whose style sheet is the shared chat sheet "Emoji/Icon/chatStyles.asset"
// of the on-demand bundle "emoji/icon.motor3d.bytes".
//
// When a label wakes (before the label's own wake) it applies the shared
// sheet if one is loaded; otherwise it loads the sheet itself, at once when
// the bundle is on the device, else after the file sync brought the bundle
// (key "-1"; a failed download leaves the label without the sheet). Applying
// makes the sheet the label's style sheet and turns on both overrides, so
// the label's own font colour and size win over the sheet's. Every label
// woken while the sheet is missing asks on its own; each completed request
// loads the sheet again and replaces the shared one.

#include <string_view>

#include "engine/ui/HyperText.h"
#include "engine/ui/HyperTextStyles.h"

namespace vaskor::content {

class DynHyperText : public engine::ui::HyperText {
    ENGINE_CLASS("GameCore.DynAsset.DynHyperText")
public:
    static constexpr std::string_view IconBundlePath = "emoji/icon.motor3d.bytes";
    static constexpr std::string_view TextStylesPath = "Emoji/Icon/chatStyles.asset";

    // The shared sheet, or none until one was loaded.
    static engine::ui::HyperTextStyles* HyperTextStyles() { return sStyles.get(); }
    // Forgets the shared sheet (tests; a new engine run).
    static void ResetStyles() { sStyles.reset(); }

protected:
    void Awake() override;

private:
    // Loads the sheet from the icon bundle into the shared slot and applies
    // it to `label` when that is still alive (it may be gone by the time a
    // download completes).
    static void Load(DynHyperText* label);
    void Apply();

    static inline engine::Ref<engine::ui::HyperTextStyles> sStyles;
};

}  // namespace vaskor::content
