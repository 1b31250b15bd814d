#pragma once
// Small text components: the typewriter (TextWriter), the marquee
// (TextScroll) and the keeper of hypertext labels after a font texture
// rebuild (UIFontGarbled).

#include <string>

#include "engine/Component.h"
#include "engine/lua/Lua.h"
#include "engine/ui/Font.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace vaskor::ui {

// Shows a text one UTF-16 unit per step (`speed` seconds per unit, at most
// one unit a frame, no time carried over), widening its rect up to
// `maxWidth` as the text grows, and calls the script callback when done.
class TextWriter : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.TextWriter")
public:
    float speed = 0.01f;
    float maxWidth = 990;

    void Play(const std::string* textStr, engine::lua::LuaFunction luaCallBack = {}, engine::lua::LuaTable luaSelf = {});
    void Play(const std::string& textStr) { Play(&textStr); }
    void SetPrintSpeed(float printSpeed) { speed = printSpeed; }
    void Stop();
    void Pause() { isPrint = false; }
    void Resume() { isPrint = true; }
    void Clear() {
        Stop();
        DisposeAll();
    }
    void DisposeAll();

    bool isPrinting() const { return isPrint; }
    engine::ui::Text* text() const { return text_.get(); }
    // A C++ completion hook (tests, hosts); run after the script callback.
    std::function<void()> onFinish;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override { DisposeAll(); }

private:
    void Finish();

    std::string originText;
    std::u16string charArray;
    engine::Ref<engine::ui::Text> text_;
    engine::Ref<engine::ui::RectTransform> rectTrans;
    bool isPrint = false;
    float timer = 0;
    size_t curPos = 0;
    engine::lua::LuaFunction LuaCallBackFunc;
    engine::lua::LuaTable luaSelf;
};

// Scrolls its scroll area's horizontal position from 0 past 1 in ten
// seconds, waits five seconds and starts again.
class TextScroll : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.TextScroll")
public:
    void SetScroll();
    bool isScrolling() const { return isScroll; }

protected:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::ui::ScrollRect> rect;
    bool isScroll = false;
};

// After a dynamic font's texture is rebuilt, hypertext labels that draw
// with their style's font (no font of their own) and use that font rebuild
// their glyphs; labels with their own font are refreshed by the engine.
// While the device console is open a debug button "Force Update Text"
// refreshes those labels and every engine text with that font.
class UIFontGarbled : public engine::MonoBehaviour {
    ENGINE_CLASS("UIFontGarbled")
public:
    static constexpr const char* kButtonLabel = "Force Update Text";
    bool isGarbled() const { return isGarbled_; }
    engine::ui::Font* dirtyFont() const { return dirtyFont_.get(); }

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void RefreshLabels(bool withTexts);
    void OnGUI();

    bool isGarbled_ = false;
    engine::Ref<engine::ui::Font> dirtyFont_;
    engine::ui::ListenerId listener_ = 0;
};

}  // namespace vaskor::ui
