// What scripts see of the text components: the rich text (WukRichText, its
// settings, link callback and layout sizes), the typewriter
// (Vaskor.TextWriter), the emoji tools (Vaskor.EmojiUtil, opened on require)
// and the three-colour gradient (TextGradient, opened on require).

#include "engine/lua/Lua.h"
#include "ui/text/EmojiUtil.h"
#include "ui/text/TextClasses.h"
#include "ui/text/TextGradient.h"
#include "ui/text/TextWidgets.h"
#include "ui/text/WukRichText.h"

namespace vaskor::ui {

using namespace engine::lua;

namespace {

using W = WukRichText;
using engine::Color;

// Dividing by 255.f keeps the fractions: 51 becomes 0.2 and 255 becomes 1. The outLineColor
// property reads through this and writes through ToColor32, so scripts see floats while the text's
// accessors deal in Color32.
Color ColorFloats(engine::Color32 c) { return {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f}; }

// The quoted strings are the names that scripts use. Renaming one, even to change the spelling of
// "lineHeght", breaks each script that uses the old name.
void RegisterRichText(Registry& r) {
    // The font setter below takes a pointer to this class, so its row is registered together with
    // the text's.
    r.Class<engine::ui::Font, engine::Object>("Engine.DynamicFont", RowKind::Lazy);
    auto b = r.Class<W, engine::Object>("WukRichText");
    // Properties given a single accessor have no setter here: mainTexture, width, height and the
    // layout sizes. The font getter ignores its object and calls the static W::font(), while the
    // setter goes to the object. OnPointerClick hands its event on even when it is null; the other
    // pointer and drag handlers take a reference, so their lambdas drop a null event instead of
    // dereferencing it. The path formats are static members, so a change to one applies to all
    // WukRichText objects.
    b.Property("text", [](const W& w) { return w.text(); }, [](W& w, std::string t) { w.set_text(std::move(t)); })
        .Property("font", [](const W&) { return W::font(); }, [](W& w, engine::ui::Font* f) { w.set_font(f); })
        .Property("TColor", [](const W& w) { return w.TColor(); }, [](W& w, Color c) { w.set_TColor(c); })
        .Property("fontSize", &W::fontSize, &W::set_fontSize)
        .Property("lineHeght", &W::lineHeght, &W::set_lineHeght)
        .Property("lineSpacing", &W::lineSpacing, &W::set_lineSpacing)
        .Property("offCharX", &W::offCharX, &W::set_offCharX)
        .Property("isAutoAdaptiveWidthHeight", &W::isAutoAdaptiveWidthHeight, &W::set_isAutoAdaptiveWidthHeight)
        .Property("isCustomWidthToNewLine", &W::isCustomWidthToNewLine, &W::set_isCustomWidthToNewLine)
        .Property("customWidthToNewLine", &W::customWidthToNewLine, &W::set_customWidthToNewLine)
        .Property("isNeedOutLine", &W::isNeedOutLine, &W::set_isNeedOutLine)
        .Property("horizontalOverflow", &W::horizontalOverflow, &W::set_horizontalOverflow)
        .Property("verticalOverflow", &W::verticalOverflow, &W::set_verticalOverflow)
        .Property("alignment", &W::alignment, &W::set_alignment)
        .Property("maxChars", &W::maxChars, &W::set_maxChars)
        .Property("enableRichText", &W::enableRichText, &W::set_enableRichText)
        .Property(
            "outLineColor", [](const W& w) { return ColorFloats(w.outLineColor()); },
            [](W& w, Color c) { w.set_outLineColor(engine::ui::ToColor32(c)); })
        .Property("mainTexture", [](const W& w) { return w.mainTexture(); })
        .Property("width", &W::width)
        .Property("height", &W::height)
        .Property("x", &W::x, &W::set_x)
        .Property("y", &W::y, &W::set_y)
        .Property("preferredWidth", [](const W& w) { return w.preferredWidth(); })
        .Property("preferredHeight", [](const W& w) { return w.preferredHeight(); })
        .Property("minWidth", [](const W& w) { return w.minWidth(); })
        .Property("minHeight", [](const W& w) { return w.minHeight(); })
        .Property("flexibleWidth", [](const W& w) { return w.flexibleWidth(); })
        .Property("flexibleHeight", [](const W& w) { return w.flexibleHeight(); })
        .Property("layoutPriority", [](const W& w) { return w.layoutPriority(); })
        .Method("CalculateLayoutInputHorizontal", &W::CalculateLayoutInputHorizontal)
        .Method("CalculateLayoutInputVertical", &W::CalculateLayoutInputVertical)
        .Method("OnPointerClick", [](W& w, engine::ui::PointerEventData* e) { w.OnPointerClick(e); })
        .Method("OnPointerDown", [](W& w, engine::ui::PointerEventData* e) { if (e) w.OnPointerDown(*e); })
        .Method("OnPointerUp", [](W& w, engine::ui::PointerEventData* e) { if (e) w.OnPointerUp(*e); })
        .Method("OnBeginDrag", [](W& w, engine::ui::PointerEventData* e) { if (e) w.OnBeginDrag(*e); })
        .Method("OnEndDrag", [](W& w, engine::ui::PointerEventData* e) { if (e) w.OnEndDrag(*e); })
        .Field("onLinkClick", &W::onLinkClick)
        .StaticVariable("emotePngPathFormat", &W::emotePngPathFormat)
        .StaticVariable("animEmotePrefabPathFormat", &W::animEmotePrefabPathFormat)
        .StaticVariable("cIconPngPathFormat", &W::cIconPngPathFormat);
}

void RegisterTextWriter(Registry& r) {
    using T = TextWriter;
    // Play is registered twice under one name: with the text alone, or with the text, a function
    // and a table. The second form passes the address of the lambda's own string, which is valid
    // only until the call returns. The speed field binds the data member itself, so a script's
    // write to it does not pass through SetPrintSpeed.
    r.Class<T, engine::Object>("Vaskor.TextWriter")
        .Method("Play", [](T& t, std::string s) { t.Play(s); })
        .Method("Play", [](T& t, std::string s, LuaFunction fn, LuaTable self) { t.Play(&s, std::move(fn), std::move(self)); })
        .Method("SetPrintSpeed", &T::SetPrintSpeed)
        .Method("Stop", &T::Stop)
        .Method("Pause", &T::Pause)
        .Method("Resume", &T::Resume)
        .Method("Clear", &T::Clear)
        .Method("DisposeAll", &T::DisposeAll)
        .Field("speed", &T::speed);
}

}  // namespace

// Registers the text classes through the two helpers above, then adds the two small classes
// directly.
void RegisterTextArea(Registry& r) {
    RegisterRichText(r);
    RegisterTextWriter(r);
    // Instance returns the address of the one shared object, so what a script writes to patten is
    // seen by all users of that object. Unlike the other classes here, this one is registered
    // without engine::Object as its base.
    r.Class<EmojiUtil>("Vaskor.EmojiUtil", RowKind::Lazy)
        .Static("Instance", [] { return &EmojiUtil::Instance(); })
        .Method("GetEmoji", [](EmojiUtil& e, std::string s) { return e.GetEmoji(s); })
        .Method("ReplaceEmoji", [](EmojiUtil& e, std::string s) { return e.ReplaceEmoji(s); })
        .Field("patten", &EmojiUtil::patten);
    // All five are bound as plain data members, so no setter of the class runs when a script
    // changes a colour or control value.
    r.Class<TextGradient, engine::Object>("TextGradient", RowKind::Lazy)
        .Field("control0", &TextGradient::control0)
        .Field("control1", &TextGradient::control1)
        .Field("top", &TextGradient::top)
        .Field("center", &TextGradient::center)
        .Field("bottom", &TextGradient::bottom);
}

}  // namespace vaskor::ui
