// LuaUtil: UI layout rectangles, layout components, canvases, images and
// texts.

#include <algorithm>

#include "core/Logman.h"
#include "engine/Console.h"
#include "engine/GameObject.h"
#include "engine/lua/LuaException.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "root/LuaUtil.h"
#include "ui/TextUnits.h"
#include "ui/VInputField.h"

namespace vaskor::root {

using engine::GameObject;
using engine::Vector2;
using engine::ui::RectTransform;
using engine::ui::Text;

namespace {

// StripTextWithSuffix sets aside the width of this suffix before it measures the text.
constexpr const char* kEllipsis = "...";

// The object's layout rectangle; an object without one fails the call.
RectTransform& R(GameObject& obj) {
    // Callers of R need no null check of their own, and the error names the object.
    // GetRectTransformRect does its own lookup and answers 0 by 0 instead of failing.
    RectTransform* rt = engine::ui::GetRectTransform(&obj);
    if (!rt) throw engine::lua::ScriptError(obj.name() + " has no layout rectangle");
    return *rt;
}

// Looks for the common base type, so a horizontal and a vertical group are both found; null
// without either.
engine::ui::HorizontalOrVerticalLayoutGroup* ListLayout(const GameObject& go) {
    return go.GetComponent<engine::ui::HorizontalOrVerticalLayoutGroup>();
}

// Changes one axis and leaves the other alone. An object without a fitter is skipped silently, so
// AddContentSizeFitter has to come first where one may be missing.
void SetFit(GameObject& obj, bool horizontal, bool enable) {
    using Fit = engine::ui::ContentSizeFitter::FitMode;
    auto* fitter = obj.GetComponent<engine::ui::ContentSizeFitter>();
    if (!fitter) return;
    Fit mode = enable ? Fit::PreferredSize : Fit::Unconstrained;
    if (horizontal) fitter->SetHorizontalFit(mode);
    else fitter->SetVerticalFit(mode);
}

// Rebuilds an object before its children. An inactive object ends the walk for its whole subtree,
// and an object without a layout rectangle is passed over while its children are still visited.
void RebuildDepthFirst(GameObject& go) {
    if (!go.activeInHierarchy()) return;
    if (RectTransform* rt = engine::ui::GetRectTransform(&go)) engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
    for (engine::Transform* child : go.transform()->children()) RebuildDepthFirst(*child->gameObject());
}

// Integer advances of the code points of `input` in the label's font, in
// text order, with the UTF-16 units each one takes.
struct Glyph {
    int advance;
    // 1 for code points up to U+FFFF and 2 beyond, where UTF-16 needs a surrogate pair.
    size_t units;
};
std::vector<Glyph> Glyphs(const std::string& input, const Text& text) {
    std::vector<Glyph> out;
    // The font is asked about one code point at a time, so widths summed from this list take no
    // account of neighbouring letters or line breaks.
    for (char32_t c : engine::ui::DecodeUtf8(input)) out.push_back({text.GlyphAdvance(c), ui::Utf16Units(c)});
    return out;
}

}  // namespace

// ---- Layout rectangle ----------------------------------------------------

Vector2 LuaUtil::GetSizeDelta(GameObject& child) { return R(child).sizeDelta(); }
// sizeDelta is measured against the span of the anchors. With the anchors together it is the size
// itself; stretched across a parent 300 wide, an x of -20 means 280 wide.
float LuaUtil::GetSizeDeltaX(GameObject& child) { return R(child).sizeDelta().x; }
float LuaUtil::GetSizeDeltaY(GameObject& child) { return R(child).sizeDelta().y; }
void LuaUtil::SetSizeDelta(GameObject& child, float x, float y) { R(child).SetSizeDelta({x, y}); }

void LuaUtil::SetSizeDeltaX(GameObject& child, float x) {
    RectTransform& rt = R(child);
    rt.SetSizeDelta({x, rt.rect().height});
}

void LuaUtil::SetSizeDeltaY(GameObject& child, float y) {
    RectTransform& rt = R(child);
    rt.SetSizeDelta({rt.rect().width, y});
}

void LuaUtil::AddSizeDeltaX(GameObject& child, float x) {
    RectTransform& rt = R(child);
    // Works on the actual width whatever the anchors are: 200 with x 30 becomes 230, and a
    // negative x shrinks it.
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, rt.rect().width + x);
}

void LuaUtil::AddSizeDeltaY(GameObject& child, float y) {
    RectTransform& rt = R(child);
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, rt.rect().height + y);
}

void LuaUtil::GetRectTransformRect(GameObject& obj, float& width, float& height) {
    // Zeroed first, so an object without a layout rectangle answers 0 by 0.
    width = height = 0;
    if (RectTransform* rt = engine::ui::GetRectTransform(&obj)) {
        width = rt->rect().width;
        height = rt->rect().height;
    }
}

void LuaUtil::GetAnchoredPosition(GameObject& child, float& x, float& y) {
    Vector2 p = R(child).anchoredPosition();
    x = p.x;
    y = p.y;
}
float LuaUtil::GetAnchoredPositionX(GameObject& child) { return R(child).anchoredPosition().x; }
float LuaUtil::GetAnchoredPositionY(GameObject& child) { return R(child).anchoredPosition().y; }
void LuaUtil::SetAnchoredPosition(GameObject& child, float x, float y) { R(child).SetAnchoredPosition({x, y}); }

void LuaUtil::SetAnchoredPositionX(GameObject& child, float x) {
    RectTransform& rt = R(child);
    // The setter takes both coordinates, so the one that stays is read and written back.
    rt.SetAnchoredPosition({x, rt.anchoredPosition().y});
}

void LuaUtil::SetAnchoredPositionY(GameObject& child, float y) {
    RectTransform& rt = R(child);
    rt.SetAnchoredPosition({rt.anchoredPosition().x, y});
}

void LuaUtil::AddAnchoredPositionX(GameObject& child, float x) {
    RectTransform& rt = R(child);
    // Relative to the current position: two calls with 10 move the object by 20, where
    // SetAnchoredPositionX would give the same place twice.
    rt.SetAnchoredPosition(rt.anchoredPosition() + Vector2{x, 0});
}

void LuaUtil::AddAnchoredPositionY(GameObject& child, float y) {
    RectTransform& rt = R(child);
    rt.SetAnchoredPosition(rt.anchoredPosition() + Vector2{0, y});
}

void LuaUtil::SetOffsetMin(GameObject& child, float left, float bottom) { R(child).SetOffsetMin({left, bottom}); }
// The upper right corner is measured from the upper right anchor, so a margin inside the parent is
// negative: right -10 leaves 10 units free. For SetOffsetMin such a margin is positive.
void LuaUtil::SetOffsetMax(GameObject& child, float right, float top) { R(child).SetOffsetMax({right, top}); }

void LuaUtil::SetBottom(GameObject& child, float bottom) {
    RectTransform& rt = R(child);
    // Moves the bottom edge alone. The top edge stays, so raising bottom from 0 to 20 makes the
    // rectangle 20 lower in height.
    rt.SetOffsetMin({rt.offsetMin().x, bottom});
}

float LuaUtil::GetBottom(GameObject& obj) { return R(obj).offsetMin().y; }

// The four values are offsets from the anchors, not screen or world coordinates, and compare
// between two objects only if their anchors match.
void LuaUtil::GetUIPosition(GameObject& obj, float& minX, float& minY, float& maxX, float& maxY) {
    RectTransform& rt = R(obj);
    minX = rt.offsetMin().x;
    minY = rt.offsetMin().y;
    maxX = rt.offsetMax().x;
    maxY = rt.offsetMax().y;
}

void LuaUtil::SetPivotMiddle(GameObject& go) { R(go).SetPivot({0.5f, 0.5f}); }

void LuaUtil::InitRectTransform(GameObject& obj) {
    RectTransform* rt = engine::ui::AddRectTransform(&obj);
    rt->SetAnchoredPosition3D({0, 0, 0});
    rt->SetOffsetMax({0, 0});
    rt->SetOffsetMin({0, 0});
    // Anchors on the parent's opposite corners together with the zero offsets above make the
    // rectangle fill its parent and follow it when it is resized.
    rt->SetAnchorMax({1, 1});
    rt->SetAnchorMin({0, 0});
    rt->SetLocalScale(engine::Vector3::one());
}

// ---- Layout components ---------------------------------------------------

void LuaUtil::SetLayoutElementPHeight(GameObject& obj, float height) {
    if (auto* e = obj.GetComponent<engine::ui::LayoutElement>()) e->SetPreferredHeight(height);
}

void LuaUtil::GetLayoutElementPHeight(GameObject& obj, float& height) {
    auto* e = obj.GetComponent<engine::ui::LayoutElement>();
    // 0 stands for a missing layout element as well as for a preferred height of 0.
    height = e ? e->preferredHeight() : 0;
}

void LuaUtil::SetLayoutElementMinWidth(GameObject& obj, float width) {
    if (auto* e = obj.GetComponent<engine::ui::LayoutElement>()) e->SetMinWidth(width);
}

void LuaUtil::SetLayoutElementMinHeight(GameObject& obj, float height) {
    if (auto* e = obj.GetComponent<engine::ui::LayoutElement>()) e->SetMinHeight(height);
}

engine::Component* LuaUtil::GetVerticalLayoutGroup(GameObject* obj) {
    // Null, a dead object and an object without the group all answer null. Unlike ListLayout this
    // accepts the vertical kind alone.
    return engine::IsAlive(obj) ? obj->GetComponent<engine::ui::VerticalLayoutGroup>() : nullptr;
}

engine::Component* LuaUtil::GetHorizontalLayoutGroup(GameObject* obj) {
    return engine::IsAlive(obj) ? obj->GetComponent<engine::ui::HorizontalLayoutGroup>() : nullptr;
}

float LuaUtil::GetHorizontalOrVerticalLayoutGroupSpacing(GameObject& gameObject) {
    auto* group = ListLayout(gameObject);
    return group ? group->spacing : 0;
}

void LuaUtil::AddContentSizeFitter(GameObject& obj) {
    using Fit = engine::ui::ContentSizeFitter::FitMode;
    // A fitter that is already there keeps its modes; preferred size on both axes is set on a new
    // one only.
    if (obj.GetComponent<engine::ui::ContentSizeFitter>()) return;
    auto* fitter = obj.AddComponent<engine::ui::ContentSizeFitter>();
    fitter->SetHorizontalFit(Fit::PreferredSize);
    fitter->SetVerticalFit(Fit::PreferredSize);
}

void LuaUtil::SetContentSizeFitterHorizontal(GameObject& obj, bool enable) {
    core::Logman::Log("SetContentSizeFitterHorizontal");
    SetFit(obj, true, enable);
}

void LuaUtil::SetContentSizeFitterVertical(GameObject& obj, bool enable) {
    core::Logman::Log("SetContentSizeFitterVertical");
    SetFit(obj, false, enable);
}

void LuaUtil::ForceRebuildLayout(GameObject* root) {
    if (!engine::IsAlive(root)) return;
    RebuildDepthFirst(*root);
    // The walk rebuilt the root before its children, whose sizes may have changed since, so the
    // root is laid out once more with the final ones.
    if (RectTransform* rt = engine::ui::GetRectTransform(root)) engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
}

void LuaUtil::ScrollToIndex(GameObject& gameObject, int index) {
    auto* sr = gameObject.GetComponent<engine::ui::ScrollRect>();
    if (!sr) throw engine::lua::ScriptError(gameObject.name() + " has no scroll view");
    RectTransform* content = sr->content.get();
    if (!content) {
        // Missing content is logged and ignored, while a missing scroll view, an empty content or
        // an unsuitable first item fails the script's call.
        engine::Debug::LogError("ScrollRect没有指定content");
        return;
    }
    auto* group = ListLayout(*content->gameObject());
    float spacing = group ? group->spacing : 0;
    if (content->childCount() == 0) throw engine::lua::ScriptError("the scroll view's content has no item");
    // The first item stands for the rest: its size plus the group's spacing is taken as the step
    // between items, so the position is exact only for items of equal size.
    RectTransform* item = dynamic_cast<RectTransform*>(content->GetChild(0));
    if (!item) throw engine::lua::ScriptError("the scroll view's first item has no layout rectangle");
    RectTransform* view = sr->viewport.get();
    // Without a viewport the scroll view's own object is taken as the visible window. Either way
    // it must carry a RectMask2D, or the call does nothing.
    GameObject* maskObject = view ? view->gameObject() : &gameObject;
    auto* mask = maskObject->GetComponent<engine::ui::RectMask2D>();
    if (!mask) return;
    engine::Rect maskRect = R(*maskObject).rect();
    // index counts from 1, so item 1 is zero steps from the start.
    float steps = static_cast<float>(index - 1);
    if (sr->horizontal) {
        // The length that can be scrolled. With items 100 wide, spacing 10, content 1100 and
        // window 500, index 4 gives 110 * 3 / 600 = 0.55. The clamp holds an index past the end at
        // 1 and one below 1 at 0.
        float a = content->rect().width - maskRect.width;
        // Content exactly as wide as the window leaves nothing to scroll and would divide by zero.
        if (a == 0) return;
        sr->set_horizontalNormalizedPosition(std::clamp((spacing + item->rect().width) * steps / a, 0.0f, 1.0f));
    }
    if (sr->vertical) {
        float a = content->rect().height - maskRect.height;
        if (a == 0) return;
        sr->set_verticalNormalizedPosition(std::clamp((spacing + item->rect().height) * steps / a, 0.0f, 1.0f));
    }
}

// ---- Canvases and ray-cast receivers -------------------------------------

void LuaUtil::SetUIActive(GameObject& obj, bool active) {
    // The object itself stays active; its canvas alone is switched, so its other components are
    // not touched.
    if (auto* canvas = obj.GetComponent<engine::ui::Canvas>()) canvas->set_enabled(active);
}

void LuaUtil::SetUIRaycasterActive(GameObject& obj, bool active) {
    auto* raycaster = obj.GetComponent<engine::ui::GraphicRaycaster>();
    // Writes only on a real change, so repeated calls with the same value leave the component
    // alone.
    if (raycaster && raycaster->enabled() != active) raycaster->set_enabled(active);
}

void LuaUtil::UpdateCanvasEnabled(GameObject& go, bool enabled) {
    // Skips inactive descendants; SetAllCanvasActive reaches those too.
    for (auto* canvas : go.GetComponentsInChildren<engine::ui::Canvas>(false)) canvas->set_enabled(enabled);
}

void LuaUtil::SetAllCanvasActive(GameObject& go, bool isActive) {
    for (auto* canvas : go.GetComponentsInChildren<engine::ui::Canvas>(true)) canvas->set_enabled(isActive);
    for (auto* raycaster : go.GetComponentsInChildren<engine::ui::GraphicRaycaster>(true)) raycaster->set_enabled(isActive);
    // Renderers are moved to another layer instead of being disabled, which keeps their enabled
    // flags. Their former layer is not remembered: showing puts them all on SHOW_UI(), whatever
    // they had before.
    int layer = isActive ? SHOW_UI() : HIDE_UI();
    for (auto* renderer : go.GetComponentsInChildren<engine::Renderer>(true)) renderer->gameObject()->set_layer(layer);
}

// ---- Images, input fields and texts --------------------------------------

void LuaUtil::SetImageType(engine::ui::Image& img, int t) {
    using Type = engine::ui::Image::Type;
    switch (t) {
        case 1: img.set_type(Type::Sliced); break;
        case 2: img.set_type(Type::Tiled); break;
        case 3:
            img.set_type(Type::Filled);
            // The filled type also needs a direction, which is fixed to horizontal here. Numbers
            // other than 1, 2 and 3 give a simple image.
            img.fillMethod = engine::ui::Image::FillMethod::Horizontal;
            break;
        default: img.set_type(Type::Simple); break;
    }
}

void LuaUtil::SetVkInputFieldCharLimit(ui::VInputField& input, int count) { input.charLimit = count; }

void LuaUtil::SetTextLowerCenter(Text* text) {
    if (engine::IsAlive(text)) text->alignment = engine::ui::TextAnchor::LowerCenter;
}

void LuaUtil::SetTextMiddleCenter(Text* text) {
    if (engine::IsAlive(text)) text->alignment = engine::ui::TextAnchor::MiddleCenter;
}

bool LuaUtil::CheckTextOverflow(Text* text, const std::optional<std::string>& content) {
    if (!engine::IsAlive(text)) return false;
    // No content and empty content mean the same: judge the text the label shows now. Otherwise
    // the given string is laid out in the label's rectangle, without set_text being called.
    if (!content || content->empty())
        return static_cast<size_t>(text->CurrentLayout().characterCountVisible) < ui::Utf16Length(text->text());
    engine::Rect r = text->rectTransform() ? text->rectTransform()->rect() : engine::Rect{};
    engine::ui::TextLayoutResult laid = text->Layout(*content, {r.width, r.height});
    // Fewer visible characters than UTF-16 units means something was cut off: 9 visible of 12
    // answers true.
    return static_cast<size_t>(laid.characterCountVisible) < ui::Utf16Length(*content);
}

int LuaUtil::CalcTextLength(const std::string& input, const Text& text) {
    int width = 0;
    for (const Glyph& g : Glyphs(input, text)) width += g.advance;
    return width;
}

void LuaUtil::StripTextWithSuffix(Text& text, const std::string& input, float maxWidth) {
    // Text is measured against what remains beside the suffix: maxWidth 100 and an ellipsis of 12
    // leave 88.
    const float limit = maxWidth - static_cast<float>(CalcTextLength(kEllipsis, text));
    // Walk code point by code point, counting UTF-16 units: k is the unit at
    // which the width first exceeds the limit, always the first unit of a
    // code point, so the cut never splits a surrogate pair.
    size_t units = 0, k = 0;
    bool exceeds = false;
    int sum = 0;
    for (const Glyph& g : Glyphs(input, text)) {
        sum += g.advance;
        if (!exceeds && static_cast<float>(sum) > limit) {
            exceeds = true;
            k = units;
        }
        // Added after the test, so that k is the count of units before the glyph that went over.
        units += g.units;
    }
    // Text that fits, or that goes over only at its last unit, is shown whole. With limit 88 and
    // letters of 10, the ninth goes over and k is 8: nine letters stay whole, ten become eight and
    // the ellipsis.
    if (!exceeds || k + 1 >= units) {
        text.set_text(input);
        return;
    }
    std::u32string cps = engine::ui::DecodeUtf8(input);
    ui::CutToUtf16(cps, k);
    text.set_text(engine::ui::EncodeUtf8(cps) + kEllipsis);
}

void LuaUtil::ShowReqCost(GameObject* button, bool show) {
    if (!engine::IsAlive(button)) return;
    auto* layout = button->GetComponentInChildren<engine::ui::VerticalLayoutGroup>(false);
    if (!layout) return;
    engine::Transform* t = layout->transform();
    // The group is expected to hold the cost first and the label second.
    if (t->childCount() < 2) return;
    GameObject* cost = t->GetChild(0)->gameObject();
    // Guards the font step below: without it, showing twice would take 26 to 22 and then on to 20.
    if (cost->activeSelf() == show) return;
    cost->SetActive(show);
    auto* label = t->GetChild(1)->gameObject()->GetComponent<Text>();
    if (!label) throw engine::lua::ScriptError("the cost button's label has no text component");
    int size = label->fontSize();
    // The sizes go in pairs, so hiding undoes showing: 26 to 22 and back, 22 to 20 and back. Other
    // sizes stay as they are.
    if (show) size = size == 22 ? 20 : size == 26 ? 22 : size;
    else size = size == 20 ? 22 : size == 22 ? 26 : size;
    label->set_fontSize(size);
    // The upper bound for automatic sizing follows, so a label that fits its text does not grow
    // past the new size.
    label->resizeTextMaxSize = size;
}

}  // namespace vaskor::root
