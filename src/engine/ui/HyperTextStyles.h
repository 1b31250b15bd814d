#pragma once
// The hypertext package's style sheet: the font, font size and colour its
// labels draw with (HyperText::set_styleSheet), unless a label turns on its
// overrides for its own colour or size.
//
// As a bundle asset it is kind 20 "HyperTextStyles" (engine/AssetBundle.h),
// its metadata
//   {"font": {"$asset": "Assets/.../chat.ttf"}, "fontSize": 24,
//    "color": [r, g, b, a]}
// Every key is optional (no font, size 14, opaque white). A size outside 1
// to kMaxFontSize, a colour that is not four numbers or a font reference that
// is not a path makes the entry malformed; a font that does not resolve is
// left out.

#include <memory>

#include "engine/AssetBundle.h"
#include "engine/Assets.h"
#include "engine/Math.h"
#include "engine/ui/Font.h"

namespace engine::ui {

inline constexpr AssetKind kHyperTextStylesKind = static_cast<AssetKind>(20);

class HyperTextStyles final : public Asset {
    ENGINE_CLASS("Engine.UI.HyperTextStyles")
public:
    static constexpr int kMaxFontSize = 1000;

    Ref<Font> font;
    int fontSize = 14;
    Color color = Color::white();

    std::shared_ptr<Asset> Clone() const override;
    void CollectReferences(std::vector<const Object*>& out) const override;
};

// Registers the kind's decoder (once at start-up, with the UI classes).
void RegisterHyperTextStylesKind();

}  // namespace engine::ui
