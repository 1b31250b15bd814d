/*
 * Drives the text widgets through a small UI scene and compares the text or vertices they leave
 * behind. Widgets that need objects, time or the log run on the fixture, whose Frame call steps
 * the scene, by a given number of seconds where the timing matters; number formatting and emoji
 * lookup are called directly. Timed checks count frames, so the order of setting up, stepping and
 * reading matters. The thousand and decimal signs and the console flag are shared by the whole
 * process, so the tests that change them reset them before they end.
 */
#include <gtest/gtest.h>

#include "TextFixture.h"
#include "content/GameLanguage.h"
#include "engine/ui/HyperText.h"
#include "engine/ui/ImmediateGui.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "ui/debug/DeviceConsole.h"
#include "ui/text/EmojiUtil.h"
#include "ui/text/TextEllipsis.h"
#include "ui/text/TextWidgets.h"
#include "ui/text/ThousandsText.h"

namespace {

using namespace vaskor;
using ui::EmojiUtil;
using ui::ThousandsText;

class TextWidgetsTest : public test::TextTest {};

TEST_F(TextWidgetsTest, EllipsisStoresNoBreakSpacesAndCutsTheLastLine) {
    auto* e = MakeUi("E", {40, 10})->AddComponent<ui::TextEllipsis>();
    e->set_text("Hello world\u3000x");
    // Both the plain space and the wide U+3000 are stored as U+00A0, so the getter does not return
    // the string that was set.
    EXPECT_EQ(e->text(), "Hello\u00A0world\u00A0x");

    // Fits: drawn as the engine's text draws it.
    e->set_fontSize(10);  // narrow glyphs 5 wide, 10 tall
    e->set_text("abc");
    auto* plain = MakeUi("T", {40, 10})->AddComponent<engine::ui::Text>();
    plain->set_fontSize(10);
    plain->set_text("abc");
    e->Rebuild();
    plain->Rebuild();
    // Three glyphs at four vertices each. The check is fatal because the loop below indexes both
    // meshes up to 12.
    ASSERT_EQ(e->mesh().currentVertCount(), 12);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(e->mesh().vertices()[i].position, plain->mesh().vertices()[i].position);
        EXPECT_EQ(e->mesh().vertices()[i].uv0, plain->mesh().vertices()[i].uv0);
    }

    // Twelve glyphs in a one-line rect of 40: seven stay, then the suffix.
    e->set_text("abcdefghijkl");
    e->Rebuild();
    const auto& v = e->mesh().vertices();
    // Seven glyphs of 5 take 35 and the suffix takes the last 5 of the 40, which gives eight
    // quads.
    ASSERT_EQ(v.size(), 8u * 4);
    EXPECT_FLOAT_EQ(e->suffixWidth(), 5);
    // Vertex 28 opens the eighth quad, the suffix, and 24 the seventh glyph. Corner 3 of the one
    // must meet corner 2 of the other, with no gap or overlap.
    EXPECT_FLOAT_EQ(v[28 + 3].position.x, v[24 + 2].position.x) << "the suffix starts where the seventh glyph ends";
    EXPECT_FLOAT_EQ(v[28 + 3].position.y, v[24 + 2].position.y);

    engine::ui::GetRectTransform(e->gameObject())->SetSizeDelta({3, 10});
    e->Rebuild();
    EXPECT_EQ(e->mesh().currentVertCount(), 0) << "narrower than the suffix";

    e->set_text("");
    EXPECT_EQ(e->text(), "");
}

// Digits are grouped only in the whole part and only outside tags: 1000 inside <size=1000> stays,
// and 0.12345 keeps its fraction ungrouped. The input is read with a point as its decimal mark
// whatever signs are asked for, so the last case turns v1.2 into v1,2 and 1234.5 into 1 234,5.
TEST(ThousandsTextTest, FormatsNumbersOutsideTags) {
    struct Case {
        const char* in;
        const char* thousand;
        const char* decimal;
        const char* out;
    } cases[] = {
        {"12345", ",", ".", "12,345"},
        {"123", ",", ".", "123"},
        {"0.12345", ",", ".", "0.12345"},
        {"1234567.891", ",", ".", "1,234,567.891"},
        {"<size=1000>1000</size>", ",", ".", "<size=1000>1,000</size>"},
        {"gold 1000000 and 12", ",", ".", "gold 1,000,000 and 12"},
        {"1234567.891", ".", ",", "1.234.567,891"},
        {"v1.2 and 1234.5", " ", ",", "v1,2 and 1 234,5"},
    };
    for (const Case& c : cases) EXPECT_EQ(ThousandsText::ThousandsFormat(c.in, c.thousand, c.decimal), c.out) << c.in;
}

TEST_F(TextWidgetsTest, ThousandsTextDoesNotReadItsOwnSeparatorsAsDecimals) {
    // The signs are static, so they are saved here and restored at the end for the tests that
    // follow.
    const std::string keepT = content::GameLanguage::ThousandSign, keepD = content::GameLanguage::DecimalSign;
    content::GameLanguage::ThousandSign = ".";
    content::GameLanguage::DecimalSign = ",";
    auto* go = MakeUi("N", {200, 40});
    auto* text = go->AddComponent<engine::ui::Text>();
    text->set_text("1234567.891");
    go->AddComponent<ThousandsText>();
    Frame();
    EXPECT_EQ(text->text(), "1.234.567,891");
    // The shown text now holds points as thousand signs. Formatting it a second time would take
    // those points for decimal marks, so a redraw has to leave it as it is.
    text->set_color({1, 0, 0, 1});  // dirties the vertices again
    EXPECT_EQ(text->text(), "1.234.567,891");
    // A newly set text is formatted without a frame in between, unlike the first one, which was
    // there before the component.
    text->set_text("5000");
    EXPECT_EQ(text->text(), "5.000");
    content::GameLanguage::ThousandSign = keepT;
    content::GameLanguage::DecimalSign = keepD;
}

TEST(EmojiUtilTest, MarksKnownPairsAndSpacesUnknownOnes) {
    EmojiUtil e;
    const std::string face = "\xF0\x9F\x98\x80";  // U+1F600
    EXPECT_EQ(e.GetEmoji("a" + face + "b"), "a b") << "an empty table";
    // Keys are compared without regard to case, so the first two entries count as one, and the
    // entry without a key is skipped without failing the load.
    ASSERT_TRUE(e.LoadTable(R"([{"key":"1F600"},{"key":"1f600"},{"nokey":1}])"));
    EXPECT_EQ(e.keyCount(), 1u);
    EXPECT_EQ(e.GetEmoji("a" + face + "b"), "a\u250F1f600\u2513b");
    // Only {0} is filled in; {1} and the unclosed brace are copied through instead of raising a
    // format error.
    e.patten = "[{0}]{1}{";
    EXPECT_EQ(e.GetEmoji(face), "[1f600]{1}{") << "tolerant formatting";
    EXPECT_EQ(e.GetEmoji("x\xEF\xBF\xBF"), "x") << "a lone unit (U+FFFF) at the end is dropped";
    EXPECT_EQ(e.ReplaceEmoji("a\t" + face + "\nb"), "a\t\nb");
    EXPECT_EQ(EmojiUtil::GetUnicode(u"\xD83D\xDE00"), "1f600");
    // The low half of the number is the first unit, D83D, and the high half the second, DE00.
    // Together they give 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600.
    EXPECT_EQ(EmojiUtil::UTF16ToEmoji(0xDE00D83Du), "1f600");
    EXPECT_EQ(EmojiUtil::GetUnicode("abc"), "abc");
    EXPECT_TRUE(EmojiUtil::isNotEmojiCharacter(U'\t'));
    EXPECT_FALSE(EmojiUtil::isNotEmojiCharacter(0xFFFE));
}

TEST_F(TextWidgetsTest, AMalformedEmojiTableIsEmptyAndLogged) {
    EmojiUtil e;
    EXPECT_FALSE(e.LoadTable("{not json"));
    EXPECT_EQ(e.keyCount(), 0u);
    EXPECT_TRUE(console_->Contains("emoji table is not a JSON array"));
}

TEST_F(TextWidgetsTest, GetEmojiCodeTurnsTypedEmojiIntoQuadTags) {
    auto* go = MakeUi("E", {200, 40});
    auto* field = go->AddComponent<engine::ui::InputField>();
    auto* label = MakeUi("L", {200, 40})->AddComponent<engine::ui::HyperText>();
    auto* g = go->AddComponent<ui::GetEmojiCode>();
    auto table = std::make_shared<engine::TextAsset>(R"([{"key":"1F600","value":"smile"}])");
    g->table = engine::Ref<engine::TextAsset>(static_cast<engine::TextAsset*>(engine::KeepAsset(table)));
    g->inputField = engine::Ref<engine::ui::InputField>(field);
    g->label = engine::Ref<engine::ui::HyperText>(label);
    // The table is read during this frame, so the map can be checked only afterwards. Its key is
    // the lower-case form of 1F600.
    Frame();
    EXPECT_EQ(g->map().at("1f600"), "smile");
    // U+1F600 is in the table and becomes a tag; U+1F601 is not, so it stays in the text and is
    // logged.
    g->OnEndEdit("hi\xF0\x9F\x98\x80\xF0\x9F\x98\x81");
    EXPECT_EQ(label->text(), "hi<quad class=\"1f600\">\xF0\x9F\x98\x81");
    EXPECT_TRUE(console_->Contains("not find 1f601"));
}

TEST_F(TextWidgetsTest, TextWriterAtSpeedZeroShowsOneUnitAFrame) {
    // The rect starts with no width, so any width found later must come from the printed text.
    auto* w = MakeUi("W", {0, 40})->AddComponent<ui::TextWriter>();
    w->SetPrintSpeed(0);
    int finished = 0;
    w->onFinish = [&] { ++finished; };
    w->Play("abc");
    std::vector<std::string> shown;
    for (int i = 0; i < 4; ++i) {
        Frame();
        shown.push_back(w->text()->text());
    }
    // The fourth frame has nothing left to print: the text stays and the finish callback is not
    // called again.
    EXPECT_EQ(shown, (std::vector<std::string>{"a", "ab", "abc", "abc"}));
    EXPECT_EQ(finished, 1);
    EXPECT_GT(w->text()->rectTransform()->sizeDelta().x, 0) << "the rect grew with the text";

    w->Play("");
    Frame();
    EXPECT_EQ(finished, 2) << "an empty text finishes at its first step";
    w->Play("xy");
    Frame();
    w->Stop();
    EXPECT_EQ(w->text()->text(), "");
    EXPECT_FALSE(w->isPrinting());
}

TEST_F(TextWidgetsTest, TextScrollPassesInTenSecondsWaitsFiveAndStartsAgain) {
    engine::GameObject* view = MakeUi("Marquee", {100, 20});
    engine::GameObject* text = MakeUi("Text", {300, 20}, view->transform());
    auto* scroll = view->AddComponent<engine::ui::ScrollRect>();
    scroll->content = engine::Ref<engine::ui::RectTransform>(engine::ui::GetRectTransform(text));
    scroll->vertical = false;
    // The run has to carry the position past 1, so the content must be free to leave the view.
    scroll->movementType = engine::ui::ScrollRect::MovementType::Unrestricted;
    scroll->set_horizontalNormalizedPosition(0);
    auto* marquee = view->AddComponent<ui::TextScroll>();
    Frame(0);  // Start
    ASSERT_TRUE(marquee->isScrolling());

    // A tenth of the way a second: past 1 after ten seconds of quarter-second
    // frames (float sums land just below or above 1).
    int frames = 0;
    // Each frame adds 0.25 s * 0.1 = 0.025, so 1 is reached after about 40 frames. The limit of 60
    // turns a marquee that does not stop into a failure instead of an endless loop.
    while (marquee->isScrolling() && frames < 60) {
        const float before = scroll->horizontalNormalizedPosition();
        Frame(0.25);
        ++frames;
        if (marquee->isScrolling()) EXPECT_NEAR(scroll->horizontalNormalizedPosition() - before, 0.025f, 1e-4f);
    }
    EXPECT_GE(frames, 40);
    EXPECT_LE(frames, 42);
    const float stopped = scroll->horizontalNormalizedPosition();
    EXPECT_GT(stopped, 1);

    Frames(18, 0.25);  // 4.5 s of the wait: held where it stopped
    EXPECT_FALSE(marquee->isScrolling());
    EXPECT_EQ(scroll->horizontalNormalizedPosition(), stopped);
    // The wait is now 5.25 s, a frame more than needed, so the restarted marquee may already have
    // made one step of 0.025.
    Frames(3, 0.25);  // past 5 s: back to the start and scrolling again
    EXPECT_TRUE(marquee->isScrolling());
    EXPECT_LE(scroll->horizontalNormalizedPosition(), 0.025f + 1e-4f);
    Frame(0.25);
    EXPECT_GT(scroll->horizontalNormalizedPosition(), 0);
}

TEST_F(TextWidgetsTest, FontRebuildRefreshesLabelsWithoutTheirOwnFont) {
    MakeUi("Keeper", {1, 1})->AddComponent<ui::UIFontGarbled>();
    auto* styled = MakeUi("Styled", {100, 40})->AddComponent<engine::ui::HyperText>();
    styled->styleFont = engine::Ref<engine::ui::Font>(font_);
    auto* own = MakeUi("Own", {100, 40})->AddComponent<engine::ui::HyperText>();
    own->set_font(font_);
    auto* other = MakeUi("Other", {100, 40})->AddComponent<engine::ui::HyperText>();
    Frame();
    // Growing sizes fill the font texture until it has to be rebuilt. The limit ends the loop if
    // that does not happen, and the assertion below reports it.
    for (int size = 1; font_->textureRebuildCount() == 0 && size < 400; ++size)
        font_->RequestCharactersInTexture("abcdefghijklmnopqrstuvwxyz", size);
    ASSERT_GT(font_->textureRebuildCount(), 0);
    Frame();
    EXPECT_EQ(styled->fontTextureChanges(), 1);
    EXPECT_EQ(own->fontTextureChanges(), 0) << "refreshed by the engine";
    EXPECT_EQ(other->fontTextureChanges(), 0) << "another font";

    // The debug button while the console is open.
    ui::DeviceConsole::isShowForceUpdateText = true;
    // With a single glyph in use each size adds little to the texture, hence the higher limit for
    // the second rebuild.
    font_->SetGlyphTable({{U'a', {10, 0, 10, -2, 8}}});
    for (int size = 1; font_->textureRebuildCount() < 2 && size < 4000; ++size) font_->RequestCharactersInTexture("a", size);
    // The press is given before the frame that draws the button. That frame also sees the rebuild,
    // yet the count may rise only from 1 to 2.
    engine::ui::GUI::Press(ui::UIFontGarbled::kButtonLabel);
    Frame();
    ui::DeviceConsole::isShowForceUpdateText = false;
    EXPECT_EQ(styled->fontTextureChanges(), 2) << "the button took the rebuilt font, once";
    EXPECT_TRUE(console_->Contains("==============动态字主要的文本："));
    bool drawn = false;
    for (const auto& b : engine::ui::GUI::Drawn())
        if (b.label == ui::UIFontGarbled::kButtonLabel && b.rect.width == 200 && b.rect.x == 30) drawn = true;
    EXPECT_TRUE(drawn);
}

}  // namespace
