#pragma once
// A text label with clickable links (the hypertext package's label, in its
// first form). Each link has a kind (`className`), its 0-based place among
// the label's links (`index`) and a `name`; ClickLink raises onLinkClick
// with the link's record. Finding the link under a pointer from the text
// layout comes with the package's full version; until then the host (or a
// test) reports which link was hit.
//
// A label may draw with a style sheet (HyperTextStyles): its font stands in
// when the label has none of its own, and its size and colour are the
// label's unless the label's overrides let its own win.

#include <string>
#include <vector>

#include "engine/ui/HyperTextStyles.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class HyperText : public Text {
    ENGINE_CLASS("Engine.UI.HyperText")
public:
    struct LinkInfo {
        std::string className;
        int index = 0;
        std::string name;
    };

    UIEvent<const LinkInfo&> onLinkClick;

    // The font of the label's style, drawn with when the label has no font
    // of its own.
    Ref<Font> styleFont;
    bool hasOwnFont() const { return ownFont() != nullptr; }
    Font* fontInUse() const override {
        if (Font* f = ownFont()) return f;
        if (Font* f = styleFont.get()) return f;
        return font();
    }
    // The style sheet, or none. Setting one makes its font the style font.
    HyperTextStyles* styleSheet() const { return styleSheet_.get(); }
    void set_styleSheet(HyperTextStyles* sheet) {
        styleSheet_ = Ref<HyperTextStyles>(sheet);
        styleFont = sheet ? sheet->font : Ref<Font>();
        SetAllDirty();
    }
    // Whether the label's own font colour / font size win over the sheet's.
    bool overrideFontColor() const { return overrideFontColor_; }
    void set_overrideFontColor(bool on) {
        overrideFontColor_ = on;
        SetAllDirty();
    }
    bool overrideFontSize() const { return overrideFontSize_; }
    void set_overrideFontSize(bool on) {
        overrideFontSize_ = on;
        SetAllDirty();
    }
    // What the label draws with: the sheet's size and colour unless
    // overridden (or without a sheet), else its own.
    int fontSizeInUse() const override {
        const HyperTextStyles* s = styleSheet_.get();
        return s && !overrideFontSize_ ? s->fontSize : fontSize();
    }
    Color colorInUse() const override {
        const HyperTextStyles* s = styleSheet_.get();
        return s && !overrideFontColor_ ? s->color : color();
    }

    // The font's texture was rebuilt: the glyphs are built again.
    void FontTextureChanged() {
        ++fontTextureChanges_;
        SetAllDirty();
    }
    int fontTextureChanges() const { return fontTextureChanges_; }

    // Appends a link and returns its index.
    int AddLink(std::string className, std::string name) {
        links_.push_back({std::move(className), static_cast<int>(links_.size()), std::move(name)});
        return links_.back().index;
    }
    void ClearLinks() { links_.clear(); }
    const std::vector<LinkInfo>& links() const { return links_; }

    // Raises onLinkClick for the link at index; false (and no event) when
    // there is no such link or the label is not active.
    bool ClickLink(int index) {
        if (index < 0 || static_cast<size_t>(index) >= links_.size() || !IsActive()) return false;
        const LinkInfo info = links_[static_cast<size_t>(index)];  // a listener may change the links
        onLinkClick.Invoke(info);
        return true;
    }

private:
    std::vector<LinkInfo> links_;
    Ref<HyperTextStyles> styleSheet_;
    bool overrideFontColor_ = false;
    bool overrideFontSize_ = false;
    int fontTextureChanges_ = 0;
};

}  // namespace engine::ui
