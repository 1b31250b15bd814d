#pragma once
// Layout: elements report minimum, preferred and flexible sizes; groups place
// their children from those sizes; fitters size an object to its content.
//
// A rebuild is asked for with LayoutRebuilder::MarkLayoutForRebuild (graphics
// do it when their content changes) and runs at the next canvas update, or at
// once with ForceRebuildLayoutImmediate. A rebuild of a root works in two
// passes over its subtree: sizes bottom-up (a group's preferred size comes
// from its children), then placement top-down (a fitter sizes its object,
// then a group places its children, then the children's own groups run).
//
// Sizes an element reports (for one axis):
//   min, preferred   the largest of the element's components (a
//                    LayoutElement's value wins over the others when >= 0)
//   flexible         likewise; 0 when none says otherwise
// A child with an enabled LayoutElement whose ignoreLayout is set takes no
// part in its parent's group.

#include <vector>

#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual float minWidth() const { return 0; }
    virtual float preferredWidth() const { return 0; }
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return 0; }
    virtual float preferredHeight() const { return 0; }
    virtual float flexibleHeight() const { return -1; }
    // Higher wins when two components of an object report; 0 for graphics,
    // 1 for LayoutElement.
    virtual int layoutPriority() const { return 0; }
};

class LayoutElement : public UIBehaviour, public ILayoutElement {
    ENGINE_CLASS("Engine.UI.LayoutElement")
public:
    // -1 means "not set": the other components of the object decide.
    float minWidth_ = -1, minHeight_ = -1, preferredWidth_ = -1, preferredHeight_ = -1;
    float flexibleWidth_ = -1, flexibleHeight_ = -1;
    bool ignoreLayout = false;

    void SetPreferredHeight(float h) { preferredHeight_ = h; MarkDirty(); }
    void SetPreferredWidth(float w) { preferredWidth_ = w; MarkDirty(); }
    void SetMinWidth(float w) { minWidth_ = w; MarkDirty(); }
    void SetMinHeight(float h) { minHeight_ = h; MarkDirty(); }

    float minWidth() const override { return minWidth_; }
    float preferredWidth() const override { return preferredWidth_; }
    float flexibleWidth() const override { return flexibleWidth_; }
    float minHeight() const override { return minHeight_; }
    float preferredHeight() const override { return preferredHeight_; }
    float flexibleHeight() const override { return flexibleHeight_; }
    int layoutPriority() const override { return 1; }

    // Fields: "minWidth", "minHeight", "preferredWidth", "preferredHeight",
    // "flexibleWidth", "flexibleHeight", "ignoreLayout".
    void ApplySerializedFields(const nlohmann::json& j) override;

private:
    void MarkDirty();
};

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

enum class TextAnchor {
    UpperLeft = 0, UpperCenter = 1, UpperRight = 2,
    MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
    LowerLeft = 6, LowerCenter = 7, LowerRight = 8
};

// A horizontal or vertical list layout. Children are placed in sibling order
// (left to right, or top to bottom) from the padding inward, `spacing` apart.
// On each axis a child's size is, when the group controls that axis, its
// preferred size plus a share of the spare room by its flexible size (every
// child counts as flexible 1 when the group force-expands that axis and none
// is flexible), at least its minimum; otherwise the child keeps its size. On
// the main axis the leftover room (if any) positions the run by
// childAlignment; on the cross axis each child is aligned in the padded room
// (and with force-expand on that axis and control, stretched to fill it).
class HorizontalOrVerticalLayoutGroup : public UIBehaviour, public ILayoutElement {
public:
    RectOffset padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    bool isVertical() const { return vertical_; }
    // The children that take part, in sibling order.
    std::vector<RectTransform*> rectChildren() const;

    // Sizes from the children (padding and spacing included).
    float minWidth() const override;
    float preferredWidth() const override;
    float flexibleWidth() const override { return 0; }
    float minHeight() const override;
    float preferredHeight() const override;
    float flexibleHeight() const override { return 0; }

    // Places the children in the current rect.
    void SetLayout();

    // Fields: "padding" [left, right, top, bottom], "spacing",
    // "childAlignment", "childControlWidth", "childControlHeight",
    // "childForceExpandWidth", "childForceExpandHeight".
    void ApplySerializedFields(const nlohmann::json& j) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    void OnEnable() override;
    void OnDisable() override;

private:
    float Total(int axis, bool preferred) const;
    bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    ENGINE_CLASS("Engine.UI.HorizontalLayoutGroup")
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    ENGINE_CLASS("Engine.UI.VerticalLayoutGroup")
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

// Sizes its own rect (keeping the anchors) to the layout sizes of its object.
class ContentSizeFitter : public UIBehaviour {
    ENGINE_CLASS("Engine.UI.ContentSizeFitter")
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    void SetHorizontalFit(FitMode m);
    void SetVerticalFit(FitMode m);
    void SetLayout();

    // Fields: "horizontalFit", "verticalFit".
    void ApplySerializedFields(const nlohmann::json& j) override;

protected:
    void OnEnable() override;
};

// Layout sizes of an object on one axis (0 horizontal, 1 vertical), from all
// its enabled layout element components (see the header comment).
struct LayoutSizes {
    float min = 0, preferred = 0, flexible = 0;
};
LayoutSizes GetLayoutSizes(const RectTransform* rt, int axis);

class LayoutRebuilder {
public:
    // Queues the nearest layout root above (or at) rt for the next canvas update.
    static void MarkLayoutForRebuild(RectTransform* rt);
    // Rebuilds the layout of rt's subtree now (both passes).
    static void ForceRebuildLayoutImmediate(RectTransform* rt);
    // Runs every queued rebuild; called by Canvas::ForceUpdateCanvases.
    static void RunPending();
    static size_t PendingCount();
    // Raised after each rebuild of a root, with the root.
    static UIEvent<RectTransform*>& onRebuilt();
};

}  // namespace engine::ui
