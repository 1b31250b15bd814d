/*
 * Follows characters from a font's atlas to the quads of a text. A Font places requested glyphs in
 * a texture and reports their boxes and corners, a TextGenerator lays out a string with that font,
 * and a Text has to build again when the atlas changes under it. The UTF-8 and UTF-16 helpers are
 * checked on the way. Expected sizes follow from the font's estimated metrics, where a letter
 * advances half the font size.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/Assets.h"
#include "engine/TextUnits.h"
#include "engine/ui/Text.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextGenerator.h"

namespace {

using namespace engine::ui;
using engine::ui::Font;  // the UI font, not the engine asset of the same name
using engine::Vector2;

TEST(FontTest, EstimateBoxesAndAtlasCorners) {
    Font f("Estimate");
    CharacterInfo ci;
    // Looking a glyph up does not place it in the atlas; a request at the same size has to come
    // first.
    EXPECT_FALSE(f.GetCharacterInfo(U'a', ci, 20)) << "not requested yet";
    f.RequestCharactersInTexture("a_ \n", 20);
    ASSERT_TRUE(f.GetCharacterInfo(U'a', ci, 20));
    EXPECT_EQ(ci.advance, 10);
    EXPECT_EQ(ci.minY, -4);
    EXPECT_EQ(ci.maxY, 16);
    EXPECT_TRUE(ci.flipped) << "taller than wide: stored turned";
    // Turned: the glyph's top edge runs up the atlas (u fixed, v grows).
    EXPECT_FLOAT_EQ(ci.uvTopLeft.x, ci.uvTopRight.x);
    EXPECT_GT(ci.uvTopRight.y, ci.uvTopLeft.y);
    // The glyph is 16 + 4 = 20 high, and since it lies on its side that height runs along u,
    // giving 20 texels.
    EXPECT_FLOAT_EQ((ci.uvTopLeft.x - ci.uvBottomLeft.x) * f.textureWidth(), 20);
    ASSERT_TRUE(f.GetCharacterInfo(U'_', ci, 20));
    EXPECT_EQ(ci.maxY - ci.minY, 2);
    EXPECT_FALSE(ci.flipped);
    EXPECT_FLOAT_EQ((ci.uvTopRight.x - ci.uvTopLeft.x) * f.textureWidth(), 10);
    ASSERT_TRUE(f.GetCharacterInfo(U' ', ci, 20));
    // A space is known to the font and has an entry, but its box is empty.
    EXPECT_EQ(ci.glyphWidth(), 0);
    EXPECT_FALSE(f.GetCharacterInfo(U'\n', ci, 20)) << "controls are not in the font";
    EXPECT_FALSE(f.HasCharacter(U'\t'));
    // True without any request, so this asks about the font and not about what the atlas holds.
    EXPECT_TRUE(f.HasCharacter(U'\u57CE'));
}

TEST(FontTest, AFullAtlasGrowsAndTellsListenersOnce) {
    Font f("Grow");
    int heard = 0;
    // The event is shared by all fonts, so the listener counts calls for this one alone.
    const ListenerId id = Font::TextureRebuilt().AddListener([&](Font* which) { heard += which == &f; });
    f.RequestCharactersInTexture("abc", 40);
    CharacterInfo before;
    ASSERT_TRUE(f.GetCharacterInfo(U'a', before, 40));
    EXPECT_EQ(heard, 0);
    std::string wide;
    for (char32_t c = 0x4E00; c < 0x4E00 + 200; ++c) wide += engine::Utf16ToUtf8(std::u16string(1, static_cast<char16_t>(c)));
    // A row of 256 holds 6 such glyphs, so 36 fill the texture. The request needs over five times
    // that area and must still be announced once.
    f.RequestCharactersInTexture(wide, 40);  // 200 glyphs of 41 x 41 texels do not fit 256 x 256
    EXPECT_EQ(heard, 1);
    EXPECT_GT(f.textureWidth() * f.textureHeight(), 256 * 256);
    CharacterInfo after;
    ASSERT_TRUE(f.GetCharacterInfo(U'a', after, 40)) << "earlier glyphs are kept";
    EXPECT_NE(after.uvTopLeft.x, before.uvTopLeft.x) << "placed again in the larger texture";
    // The listener refers to locals of this test, so it must be gone before they are.
    Font::TextureRebuilt().RemoveListener(id);
}

TEST(TextUnitsTest, CountsAndCutsWithoutSplittingPairs) {
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // escape before it.
    const std::string s = "a\xF0\x9F\x98\x80" "b";  // a, U+1F600, b
    EXPECT_EQ(engine::Utf16Length(s), 4u);
    // The emoji takes units 2 and 3. A cut at 2 would leave half of it, so it is dropped whole; a
    // cut at 3 keeps it.
    EXPECT_EQ(engine::CutUtf8ToUtf16Units(s, 2), "a");
    EXPECT_EQ(engine::CutUtf8ToUtf16Units(s, 3), "a\xF0\x9F\x98\x80");
    std::u16string u = engine::Utf8ToUtf16(s);
    engine::CutUtf16(u, 2);
    EXPECT_EQ(u, u"a");
    EXPECT_EQ(engine::Utf16ToUtf8(u"\xD83D"), "\xEF\xBF\xBD") << "a lone half";
    EXPECT_EQ(engine::Utf8ToUtf16("\xC0\xAF"), u"\xFFFD\xFFFD") << "an overlong form";
}

class TextGeneratorTest : public vaskor::test::UiTest {};

TEST_F(TextGeneratorTest, RecordsBestFitAndPreferredSizes) {
    Font f("Gen");
    TextGenerator g;
    TextGenerationSettings st;
    st.font = &f;
    st.fontSize = 10;
    st.generationExtents = {40, 20};
    st.pivot = {0, 1};
    ASSERT_TRUE(g.Populate("ab cd<b>e</b>\nf", st));
    ASSERT_EQ(g.lineCount(), 2);
    // Tags count as characters: the break is at index 13, so f starts the second line at 14.
    EXPECT_EQ(g.lines()[1].startCharIdx, 14);
    EXPECT_EQ(g.vertexCount(), 6 * 4) << "tags, the space and the break have no quad";
    EXPECT_EQ(g.characterCount(), 15);
    // Two letters of 5 and a space of 3 come before c.
    EXPECT_FLOAT_EQ(g.characters()[3].cursorPos.x, 13);
    EXPECT_FLOAT_EQ(g.verts()[0].position.y, 0) << "top of the first line";
    EXPECT_FLOAT_EQ(g.verts()[3].position.y, -10);
    EXPECT_FLOAT_EQ(g.GetPreferredWidth("ab cd", st), 23);
    EXPECT_FLOAT_EQ(g.GetPreferredHeight("abcdefghij", st), 20) << "wrapped to 40";

    st.horizontalOverflow = HorizontalWrapMode::Wrap;
    st.verticalOverflow = VerticalWrapMode::Truncate;
    ASSERT_TRUE(g.Populate("abcdefghij", st));  // 50 wide: 2 lines of 10 fit 20
    EXPECT_EQ(g.characterCountVisible(), 10);
    st.generationExtents = {40, 10};
    ASSERT_TRUE(g.Populate("abcdefghij", st));
    // At size 10 a letter is 5 wide, so 8 fill the width of 40.
    EXPECT_EQ(g.characterCountVisible(), 8) << "truncated to one line";

    st.resizeTextForBestFit = true;
    st.resizeTextMinSize = 4;
    st.resizeTextMaxSize = 30;
    ASSERT_TRUE(g.Populate("abcdefghij", st));
    // At size 8 a letter is 4 wide and ten of them fill the 40 exactly, on one line that fits the
    // height of 10.
    EXPECT_EQ(g.fontSizeUsedForBestFit(), 8) << "the largest size that places all ten in 40 x 10";
    EXPECT_EQ(g.characterCountVisible(), 10);

    st.font = nullptr;
    EXPECT_FALSE(g.Populate("a", st));
    // A failed Populate also drops the quads of the one before.
    EXPECT_EQ(g.vertexCount(), 0);
}

TEST_F(TextGeneratorTest, ATextWithTheRebuiltFontBuildsAgain) {
    auto* font = static_cast<Font*>(engine::KeepAsset(std::make_shared<Font>("Label")));
    Canvas* c = MakeCanvas("Root");
    auto* t = CreateUIObject("T", c->transform())->AddComponent<Text>();
    t->set_font(font);
    t->set_text("abc");
    t->Rebuild();
    // Has to be clean at this point, or the last check would prove nothing.
    ASSERT_FALSE(t->meshDirty());
    // Every new size adds ten more glyphs until the atlas has to be rebuilt. The bound of 400
    // keeps the loop finite, and the assert after it catches a font that never got there.
    for (int size = 1; font->textureRebuildCount() == 0 && size < 400; ++size) font->RequestCharactersInTexture("abcdefghij", size);
    ASSERT_GT(font->textureRebuildCount(), 0);
    EXPECT_TRUE(t->meshDirty()) << "its glyphs moved in the atlas";
}

}  // namespace
