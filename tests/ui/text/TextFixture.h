#pragma once
// Fixture of the text tests: a booted engine with a known screen, an overlay
// canvas at the screen's centre and a font with a fixed glyph table.
//
// Test font: every letter, digit and the marks used here advance 10 with a
// box x 0..10, y -2..8 (10 tall, 2 below the baseline); "_" is a bar from -2
// to 0; "▇" fills -2..8; the space advances 5 and has no box.

#include <gtest/gtest.h>

#include <string>
#include <unordered_map>

#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "../OverlayCanvasFixture.h"

namespace vaskor::test {

// A live font with the engine's estimate metrics.
inline engine::ui::Font* MakeFont(const char* name) {
    return static_cast<engine::ui::Font*>(engine::KeepAsset(std::make_shared<engine::ui::Font>(name)));
}

inline engine::ui::Font* MakeTableFont() {
    std::unordered_map<char32_t, engine::ui::GlyphBox> t;
    const std::u32string marks = U"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789<>/=#.,:;!?-+()[]\"'";
    for (char32_t c : marks) t[c] = {10, 0, 10, -2, 8};
    t[U'_'] = {10, 0, 10, -2, 0};
    t[U'\u2587'] = {10, 0, 10, -2, 8};
    t[U' '] = {5, 0, 0, 0, 0};
    auto f = std::make_shared<engine::ui::Font>("TableFont");
    f->SetGlyphTable(std::move(t));
    return static_cast<engine::ui::Font*>(engine::KeepAsset(f));
}

class TextTest : public OverlayCanvasTest {
protected:
    void SetUp() override {
        OverlayCanvasTest::SetUp();
        font_ = MakeTableFont();
    }

    engine::ui::Font* font_ = nullptr;
};

}  // namespace vaskor::test
