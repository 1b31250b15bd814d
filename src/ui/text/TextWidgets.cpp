/*
 * Drives three small components from the frame loop. TextWriter is started by Play(), reveals the
 * text step by step in Update() and reports through Finish(). TextScroll moves its scroll area in
 * Update() and, past the end, pauses until a delayed SetScroll() call. UIFontGarbled notes a font
 * rebuild in a listener and leaves the label refresh to LateUpdate().
 */
#include "ui/text/TextWidgets.h"

#include <algorithm>

#include "core/Logman.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/TextUnits.h"
#include "engine/Time.h"
#include "engine/ui/HyperText.h"
#include "engine/ui/ImmediateGui.h"
#include "ui/debug/DeviceConsole.h"

namespace vaskor::ui {

using engine::Vector2;

// ------------------------------------------------------------ TextWriter

void TextWriter::Awake() {
    auto* t = GetComponent<engine::ui::Text>();
    if (!t) t = gameObject()->AddComponent<engine::ui::Text>();
    text_ = engine::Ref<engine::ui::Text>(t);
    rectTrans = engine::Ref<engine::ui::RectTransform>(engine::ui::GetRectTransform(gameObject()));
}

void TextWriter::Play(const std::string* textStr, engine::lua::LuaFunction luaCallBack, engine::lua::LuaTable self) {
    DisposeAll();
    // The callback is kept when both the function and its self table are given; one without the
    // other is dropped.
    if (luaCallBack && self) {
        LuaCallBackFunc = std::move(luaCallBack);
        luaSelf = std::move(self);
    }
    engine::ui::Text* t = text_.get();
    if (!t) return;
    if (auto* rt = rectTrans.get()) rt->SetSizeDelta({0, 0});
    // The label's own text is read before it is emptied below, since a null textStr means typing
    // out what the label already shows.
    originText = textStr ? *textStr : t->text();
    t->set_text({});
    charArray = engine::Utf8ToUtf16(originText);
    timer = 0;
    curPos = 0;
    isPrint = true;
}

void TextWriter::Update() {
    if (!isPrint) return;
    timer += engine::Time::deltaTime();
    if (timer < speed) return;
    // The timer restarts from zero, so with a speed of 0.01 and frames of 0.016 seconds one unit
    // appears per frame and 100 units take 100 frames.
    timer = 0;
    engine::ui::Text* t = text_.get();
    if (curPos < charArray.size() && t) {
        // The shown text is the first curPos + 1 units; a pair's first half
        // shows as nothing until its second half comes.
        std::u16string shown = charArray.substr(0, curPos + 1);
        t->set_text(engine::Utf16ToUtf8(engine::IsHighSurrogate(shown.back()) ? std::u16string_view(shown).substr(0, curPos)
                                                                              : std::u16string_view(shown)));
        // The width is measured after the new text is set, so the rect fits what is shown now.
        if (auto* rt = rectTrans.get()) rt->SetSizeDelta({std::min(maxWidth, t->preferredWidth()), rt->rect().height});
        ++curPos;
    }
    // Tested after the step, so the run ends in the frame that shows the last unit. An empty text
    // finishes at its first step.
    if (curPos >= charArray.size()) Finish();
}

void TextWriter::Finish() {
    // State is reset before the callbacks, so a run started by onFinish isn't switched off here.
    // charArray stays, and a later Resume() types the same text from the start.
    isPrint = false;
    timer = 0;
    curPos = 0;
    if (LuaCallBackFunc) {
        // A script error is logged and goes no further, so onFinish still runs.
        try {
            LuaCallBackFunc.Call(luaSelf);
        } catch (const std::exception& e) {
            core::Logman::LogError(std::string("TextWriter callback: ") + e.what());
        }
    }
    if (onFinish) onFinish();
}

// Ends the run without calling the completion callbacks and leaves them registered; Clear()
// releases the script one as well.
void TextWriter::Stop() {
    isPrint = false;
    timer = 0;
    curPos = 0;
    if (auto* t = text_.get()) t->set_text({});
    if (auto* rt = rectTrans.get()) rt->SetSizeDelta({0, 0});
}

void TextWriter::DisposeAll() {
    LuaCallBackFunc.Dispose();
    luaSelf.Dispose();
    LuaCallBackFunc = {};
    luaSelf = {};
}

// ------------------------------------------------------------ TextScroll

void TextScroll::Start() {
    rect = engine::Ref<engine::ui::ScrollRect>(GetComponent<engine::ui::ScrollRect>());
    // Update() asks for the delayed restart by this name, so the two strings must match.
    RegisterMethod("SetScroll", [this] { SetScroll(); });
    isScroll = true;
}

void TextScroll::Update() {
    engine::ui::ScrollRect* r = rect.get();
    if (!isScroll || !r) return;
    if (r->horizontalNormalizedPosition() > 1) {
        // Switching off first keeps the following frames from scheduling further restarts during
        // the wait.
        isScroll = false;
        Invoke("SetScroll", 5);
        return;
    }
    r->set_horizontalNormalizedPosition(r->horizontalNormalizedPosition() + engine::Time::deltaTime() * 0.1f);
}

void TextScroll::SetScroll() {
    if (engine::ui::ScrollRect* r = rect.get()) r->set_horizontalNormalizedPosition(0);
    isScroll = true;
}

// --------------------------------------------------------- UIFontGarbled

void UIFontGarbled::Awake() {
    listener_ = engine::ui::Font::TextureRebuilt().AddListener([this](engine::ui::Font* f) {
        isGarbled_ = true;
        dirtyFont_ = engine::Ref<engine::ui::Font>(f);
    });
}

void UIFontGarbled::OnDestroy() {
    // The listener captures this, so it must be removed before the component goes away.
    if (listener_) engine::ui::Font::TextureRebuilt().RemoveListener(listener_);
    listener_ = 0;
}

void UIFontGarbled::RefreshLabels(bool withTexts) {
    engine::ui::Font* f = dirtyFont_.get();
    for (auto* label : engine::Engine::FindObjectsOfType<engine::ui::HyperText>()) {
        if (label->hasOwnFont() || label->fontInUse() != f) continue;
        if (withTexts)
            core::Logman::Log(label->gameObject()->name() +
                              "==============动态字主要的文本：============================================ " +
                              label->text());
        label->FontTextureChanged();
    }
    if (withTexts) {
        for (auto* t : engine::Engine::FindObjectsOfType<engine::ui::Text>()) {
            // Hypertext is left out here because the first loop deals with it.
            if (dynamic_cast<engine::ui::HyperText*>(t) || t->font() != f) continue;
            core::Logman::Log(t->gameObject()->name() +
                              "==============Text字主要的文本：============================================ " + t->text());
            t->SetAllDirty();
        }
    }
    dirtyFont_.reset();
}

// The headless engine has no GUI pass of its own: the button is drawn after
// the frame's updates, before the rebuilt font is handled (and forgotten), so
// a press in the frame of a rebuild sees that font.
void UIFontGarbled::LateUpdate() {
    OnGUI();
    if (isGarbled_) {
        isGarbled_ = false;
        RefreshLabels(false);
    }
}

void UIFontGarbled::OnGUI() {
    if (!DeviceConsole::isShowForceUpdateText) return;
    if (engine::ui::GUI::Button({30, 50, 200, 50}, kButtonLabel)) RefreshLabels(true);
}

}  // namespace vaskor::ui
