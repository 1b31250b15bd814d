/*
 * Checks rich text from markup to mesh. The parser tests call the parser directly and read back
 * its text, a mask with one entry per UTF-16 unit, and the tag arguments. The other tests set text
 * on a component in a 200 x 100 rect and read the lines, quads and vertices, which can be read
 * right after a setter; only a font atlas rebuild waits for the next frame. Expected numbers come
 * from the table font, whose letters are 10 wide and 10 tall, and from a rect centred on its
 * pivot, so an unaligned line starts at x -100 and y 50.
 */
#include <gtest/gtest.h>

#include "TextFixture.h"
#include "engine/TextUnits.h"
#include "engine/ui/EventData.h"
#include "ui/text/WukRichText.h"
#include "ui/text/WukRichTextParser.h"

namespace {

using namespace vaskor;
using engine::Color32;
using engine::Vector2;
using ui::WukRichText;
using ui::WukRichTextParser;
using CharType = WukRichText::CharType;

// A rich text with the table font: letter spacing 0, line height 10.
class RichTextTest : public test::TextTest {
protected:
    void SetUp() override {
        TextTest::SetUp();
        go_ = MakeUi("Rich", {200, 100});
        rich_ = go_->AddComponent<WukRichText>();
        rich_->set_font(font_);
        rich_->set_offCharX(0);
        rich_->set_lineHeght(10);
        Frame();  // start
    }
    void TearDown() override {
        // The font is detached before the base teardown, while the engine that the base class
        // booted is still up, because rich_ is a raw pointer.
        rich_->set_font(nullptr);
        TextTest::TearDown();
    }
    // Collects quads in line order, then in order within the line. The pointers lead into the
    // lines' own storage, so treat them as stale after any change that lays the text out again,
    // and fetch them anew.
    std::vector<const WukRichText::CharData*> Quads(CharType type) const {
        std::vector<const WukRichText::CharData*> out;
        for (const auto& l : rich_->lines())
            for (const auto& d : l->charDatas)
                if (d.cType == type) out.push_back(&d);
        return out;
    }
    // Underline bars sit in charDatas next to the glyphs, so counting glyphs has to go by type.
    size_t Glyphs() const { return Quads(CharType::Normal).size(); }

    engine::GameObject* go_ = nullptr;
    WukRichText* rich_ = nullptr;
};

TEST(WukRichTextParserTest, MasksTagStartsWithCodeAndLength) {
    WukRichTextParser p;
    WukRichTextParser::Result r;
    p.Parse(u"<color=#ff0000>a</color><r><icon=x>y><res=a.png>.png>", {"e{0}", "a{0}", "Icons/{0}.png"}, true, r);
    EXPECT_EQ(r.text, u"<color=#ff0000>a</color>\n<icon=x>y><res=a.png>.png>\n");
    ASSERT_EQ(r.mask.size(), r.text.size());
    // The entry at a tag's first unit is the tag's code plus its length: "<color=#ff0000>" is 15
    // units long, which gives 20015. The argument is stored under the same index, without its "#".
    EXPECT_EQ(r.mask[0], 20000 + 15);
    EXPECT_EQ(r.params[0], "ff0000");
    // The "a" is unit 15, so "</color>" starts at 16 and ends before 24, where "<r>" has become a
    // line break. The icon tag therefore starts at 25.
    EXPECT_EQ(r.mask[16], 20400 + 8);
    EXPECT_EQ(r.mask[25], 10300 + 26) << "the icon's name runs to the line's last >";
    EXPECT_EQ(r.params[25], "x>y><res=a.png>.png");
    // An asset to preload is keyed by its path with the argument put in place of {0}, and its
    // value is the bare code without the length.
    EXPECT_EQ(r.preLoadAsset.at("Icons/x>y><res=a.png>.png.png"), 10300);
    EXPECT_EQ(r.mask[1], 0);

    p.Parse(u"<emote=007><emote=512><res=p/q.png><u>", {"e{0}", "a{0}", ""}, true, r);
    EXPECT_EQ(r.preLoadAsset.at("e007"), 10000);
    EXPECT_EQ(r.preLoadAsset.at("a512"), 10100);
    EXPECT_EQ(r.preLoadAsset.at("p/q.png"), 10200);
    // The two emote tags take 11 units each and the res tag 13, so "<u>" starts at 11 + 11 + 13 =
    // 35.
    EXPECT_EQ(r.mask[35], 20200 + 3);
    EXPECT_EQ(r.params[35], "<u>") << "a tag without a group has itself as argument";

    p.Parse(u"<b><r>", {}, false, r);
    EXPECT_EQ(r.text, u"<b><r>\n") << "rich text off: no tags, <r> as written";
    // Seven entries: three units for each of the two tags left as text, and one for the line break
    // that the parser appends.
    EXPECT_EQ(r.mask, std::vector<int>(7, 0));
}

// Each case looks at one mask entry. In the first text the match runs from unit 0 to the ">" at
// 16, 17 units in all, so the icon that starts at 9 is already used up and its entry stays 0. The
// line break at 17 ends the search, and the third icon at 18 matches by itself.
TEST(WukRichTextParserTest, GreedyTagsEndAtTheLastMarkOfTheirOwnLine) {
    struct Case {
        const char16_t* text;
        size_t at;
        int mask;
        const char* arg;
    } cases[] = {
        // The second icon lies inside the first one's match.
        {u"<icon=a>x<icon=b>\n<icon=c>", 0, 10300 + 17, "a>x<icon=b"},
        {u"<icon=a>x<icon=b>\n<icon=c>", 9, 0, nullptr},
        {u"<icon=a>x<icon=b>\n<icon=c>", 18, 10300 + 8, "c"},
        // A later line has later marks of its own.
        {u"<icon=a>\n<icon=b>y>", 9, 10300 + 10, "b>y"},
        {u"<res=a.png>\n<res=b.png>c.png>", 0, 10200 + 11, "a.png"},
        {u"<res=a.png>\n<res=b.png>c.png>", 12, 10200 + 17, "b.png>c.png"},
        // "<r>" breaks the line before the marks are looked for.
        {u"<icon=a><r>b>", 0, 10300 + 8, "a"},
        {u"<icon=a<r>>", 0, 0, nullptr},
    };
    WukRichTextParser p;
    WukRichTextParser::Result r;
    for (const Case& c : cases) {
        p.Parse(c.text, {"", "", "{0}"}, true, r);
        ASSERT_LT(c.at, r.mask.size());
        EXPECT_EQ(r.mask[c.at], c.mask) << engine::Utf16ToUtf8(c.text) << " at " << c.at;
        // A null arg marks a unit where no tag starts, so there is no argument to compare.
        if (c.arg) EXPECT_EQ(r.params[static_cast<int>(c.at)], c.arg) << engine::Utf16ToUtf8(c.text);
    }
}

// The codes seen here are multiples of 100, so only lengths up to 99 can share one number with
// them. A 100 unit url tag would give 20100 + 100 = 20200, which is the code of "<u>".
TEST(WukRichTextParserTest, ATagOfAHundredUnitsOrMoreStaysText) {
    WukRichTextParser p;
    WukRichTextParser::Result r;
    const std::u16string arg(94, u'x');
    p.Parse(u"<url=" + arg + u">", {}, true, r);  // 100 units
    EXPECT_EQ(r.mask[0], 0);
    EXPECT_TRUE(r.params.empty());
    p.Parse(u"<url=" + arg.substr(1) + u">", {}, true, r);  // 99 units
    EXPECT_EQ(r.mask[0], 20100 + 99);
}

// A tag that is taken adds no glyph, while a refused one is drawn unit by unit.
// "<size=99999999999>a" shows 18 units of tag and the "a", 19 glyphs.
TEST_F(RichTextTest, LinesOfTheTable) {
    struct Case {
        const char* text;
        size_t lines;
        size_t glyphs;
    } cases[] = {
        {"", 0, 0},
        {"A", 1, 1},
        {"A<r>B", 2, 2},
        {"A\nB", 2, 2},
        {"</u>", 1, 4},              // no open underline: text
        {"</url>", 1, 6},            // no open link: text
        {"</d>", 1, 0},              // taken
        {"</b></i></size></color>", 1, 0},
        {"<emote=007>", 1, 11},      // empty asset table: its own text
        {"<size=99999999999>a", 1, 19},  // does not fit 32 bits: text
    };
    for (const Case& c : cases) {
        rich_->set_text(c.text);
        EXPECT_EQ(rich_->lines().size(), c.lines) << c.text;
        EXPECT_EQ(Glyphs(), c.glyphs) << c.text;
    }
    // Clearing the text must also bring the measured size back to 0, not leave that of the last
    // case.
    rich_->set_text("");
    EXPECT_EQ(rich_->preferredWidth(), 0);
    EXPECT_EQ(rich_->preferredHeight(), 0);
}

TEST_F(RichTextTest, ALayoutKeepsNothingOfTheTextBefore) {
    rich_->set_isCustomWidthToNewLine(true);
    rich_->set_customWidthToNewLine(30);
    // At width 30 a third glyph would end exactly on the limit and wraps, so seven letters fill
    // four lines: ab, cd, ef, g. Link, underline and "<d>" all leave state behind that the next
    // text must not inherit.
    rich_->set_text("<url=7><u><d>abcdefg</d></u></url>");
    ASSERT_EQ(rich_->lines().size(), 4u);
    rich_->set_text("xy");
    ASSERT_EQ(rich_->lines().size(), 1u);
    const auto& line = *rich_->lines()[0];
    EXPECT_EQ(line.charDatas.size(), 2u) << "only the new glyphs, no bars";
    EXPECT_TRUE(line.linkDatas.empty());
    EXPECT_FLOAT_EQ(line.width, 20);
    EXPECT_FLOAT_EQ(line.height, 10);
    EXPECT_FLOAT_EQ(line.charMinY, -2);
    EXPECT_FLOAT_EQ(line.charMaxY, 8);
    rich_->Rebuild();
    // Four vertices for each of the two glyphs; leftover bars would raise the count.
    EXPECT_EQ(rich_->mesh().currentVertCount(), 2 * 4);
}

TEST_F(RichTextTest, WrapsWithoutWordsAndAtTheExactWidth) {
    rich_->set_isCustomWidthToNewLine(true);
    rich_->set_customWidthToNewLine(5);  // narrower than a glyph
    rich_->set_text("ab");
    ASSERT_EQ(rich_->lines().size(), 3u);
    EXPECT_TRUE(rich_->lines()[0]->charDatas.empty());
    EXPECT_EQ(rich_->lines()[1]->charDatas.size(), 1u);
    EXPECT_EQ(rich_->lines()[2]->charDatas.size(), 1u);

    rich_->set_customWidthToNewLine(20);
    rich_->set_text("ab");  // b ends exactly at 20
    ASSERT_EQ(rich_->lines().size(), 2u);
    EXPECT_EQ(rich_->lines()[0]->charDatas.size(), 1u);
    EXPECT_FLOAT_EQ(rich_->lines()[0]->width, 10);
    // "b" ends at 20, inside 25, and "c" would end at 30, so the break comes after two glyphs and
    // the widest line is 20.
    rich_->set_customWidthToNewLine(25);
    rich_->set_text("abc");
    ASSERT_EQ(rich_->lines().size(), 2u);
    EXPECT_EQ(rich_->lines()[0]->charDatas.size(), 2u);
    EXPECT_FLOAT_EQ(rich_->preferredWidth(), 20);
}

// Quad vertices run top left, top right, bottom right, bottom left. One colour goes to all four,
// while sixteen hex digits give two colours, the first for vertices 0 and 1 and the second for 2
// and 3.
TEST_F(RichTextTest, ColoursAndGradients) {
    rich_->set_text("<color=#FF0000>red</color>x");
    auto q = Quads(CharType::Normal);
    ASSERT_EQ(q.size(), 4u);
    for (int k = 0; k < 3; ++k)
        for (const auto& v : q[k]->vertices) EXPECT_EQ(v.color, (Color32{255, 0, 0, 255}));
    EXPECT_EQ(q[3]->vertices[0].color, (Color32{0, 0, 0, 255})) << "back to the base colour";

    rich_->set_text("<color=FF000000FF0000FF>g");
    q = Quads(CharType::Normal);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0]->vertices[0].color, (Color32{255, 0, 0, 0}));
    EXPECT_EQ(q[0]->vertices[1].color, (Color32{255, 0, 0, 0}));
    EXPECT_EQ(q[0]->vertices[2].color, (Color32{255, 0, 0, 255}));
    EXPECT_EQ(q[0]->vertices[3].color, (Color32{255, 0, 0, 255}));

    // Eight digits are a single colour with alpha: 80 hex is 128.
    rich_->set_text("<color=ff000080>h");
    EXPECT_EQ(Quads(CharType::Normal)[0]->vertices[0].color, (Color32{255, 0, 0, 128}));
}

// A colour change closes the running bar and starts another at the same x. "ab" covers -100 to -80
// and "cd" -80 to -60, each bar in the colour of its own glyphs.
TEST_F(RichTextTest, UnderlinesSplitAtColoursAndContinueOnTheNextLine) {
    rich_->set_text("<u>ab<color=00FF00>cd</color></u>");
    auto w = Quads(CharType::UnderWire);
    ASSERT_GE(w.size(), 2u);
    // Line x is -100 (left column, pivot 0.5 of a 200 wide rect).
    EXPECT_FLOAT_EQ(w[0]->vertices[0].position.x, -100);
    EXPECT_FLOAT_EQ(w[0]->vertices[1].position.x, -80);
    EXPECT_EQ(w[0]->vertices[0].color, (Color32{0, 0, 0, 255}));
    EXPECT_FLOAT_EQ(w[1]->vertices[0].position.x, -80) << "the green bar meets the first";
    EXPECT_FLOAT_EQ(w[1]->vertices[1].position.x, -60);
    EXPECT_EQ(w[1]->vertices[0].color, (Color32{0, 255, 0, 255}));
    // Bar: "_" thickness 2, resting on the line's bottom (top 50, height 10).
    EXPECT_FLOAT_EQ(w[0]->vertices[0].position.y, 42);
    EXPECT_FLOAT_EQ(w[0]->vertices[3].position.y, 40);

    rich_->set_isCustomWidthToNewLine(true);
    rich_->set_customWidthToNewLine(30);
    rich_->set_text("<u>abcd</u>");
    ASSERT_EQ(rich_->lines().size(), 2u);
    const auto& l1 = *rich_->lines()[1];
    bool barFromZero = false;
    for (const auto& d : l1.charDatas)
        if (d.cType == CharType::UnderWire && d.vertices[0].position.x == -100) barFromZero = true;
    EXPECT_TRUE(barFromZero) << "the bar goes on from x 0 of the next line";
    rich_->set_text("<url=7>abcd</url>");
    ASSERT_EQ(rich_->lines().size(), 2u);
    int links = 0;
    for (const auto& l : rich_->lines())
        for (const auto& link : l->linkDatas) {
            EXPECT_EQ(link.arg, "7");
            ++links;
        }
    EXPECT_EQ(links, 2) << "one hit rectangle on each line the link covers";
}

// Bold and italic combine into one style, but there is no stack of open tags: after "<i><b><b>"
// the glyph is requested as plain bold.
TEST_F(RichTextTest, StylesDoNotNest) {
    // A fresh font's atlas shows the styles the glyphs were asked for.
    engine::ui::Font* own = test::MakeFont("Styles");
    rich_->set_font(own);
    engine::ui::CharacterInfo ci;
    rich_->set_text("<b><i>x</i></b>");
    EXPECT_TRUE(own->GetCharacterInfo(U'x', ci, 28, engine::ui::FontStyle::BoldAndItalic));
    engine::ui::Font* own2 = test::MakeFont("Styles2");
    rich_->set_text("<i><b><b>x");
    // Changing the font lays out the text already set, so the new font receives the glyph requests
    // without another set_text.
    rich_->set_font(own2);
    EXPECT_TRUE(own2->GetCharacterInfo(U'x', ci, 28, engine::ui::FontStyle::Bold));
    EXPECT_FALSE(own2->GetCharacterInfo(U'x', ci, 28, engine::ui::FontStyle::BoldAndItalic));
    rich_->set_font(font_);
}

// The limit counts UTF-16 units and leaves out the appended line break. "a" with the emoji is 1 +
// 2 = 3 units and just fits.
TEST_F(RichTextTest, ChatInputIsBounded) {
    rich_->set_maxChars(3);
    rich_->set_text("abcdef");
    EXPECT_EQ(rich_->parsedText(), u"abc\n");
    rich_->set_text("a\xF0\x9F\x98\x80");  // a pair would be split at 2 units
    EXPECT_EQ(rich_->parsedText(), u"a\xD83D\xDE00\n");
    rich_->set_maxChars(2);
    // The new limit applies to the text already set. Cutting at 2 would leave half a surrogate
    // pair, so the whole pair goes.
    EXPECT_EQ(rich_->parsedText(), u"a\n");

    rich_->set_maxChars(1000);
    engine::ui::Font* own = test::MakeFont("Sizes");
    rich_->set_font(own);
    rich_->set_text("<size=100000>a");
    engine::ui::CharacterInfo ci;
    // A size above the limit is clamped rather than refused, so the glyph is requested at
    // maxTagFontSize.
    EXPECT_TRUE(own->GetCharacterInfo(U'a', ci, WukRichText::maxTagFontSize));
    EXPECT_FALSE(own->GetCharacterInfo(U'a', ci, 100000));
    rich_->set_font(font_);
}

// The rect is 20 high and holds two lines of 10. The third is not kept, but preferredHeight still
// includes it, 3 x 10.
TEST_F(RichTextTest, TruncationStopsAtTheRectButCountsTheLine) {
    engine::ui::GetRectTransform(go_)->SetSizeDelta({200, 20});
    rich_->set_text("a\nb\nc");
    EXPECT_EQ(rich_->lines().size(), 2u);
    EXPECT_FLOAT_EQ(rich_->preferredHeight(), 30);
    rich_->set_verticalOverflow(1);
    EXPECT_EQ(rich_->lines().size(), 3u);
}

TEST_F(RichTextTest, MiddleCentreAlignment) {
    rich_->set_alignment(4);
    rich_->set_text("a");
    auto q = Quads(CharType::Normal);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_FLOAT_EQ(q[0]->vertices[0].position.x, -5);
    EXPECT_FLOAT_EQ(q[0]->vertices[0].position.y, 5) << "centred: top at (100 - 10) / 2 below 50";
    EXPECT_FLOAT_EQ(q[0]->vertices[2].position.y, -5);

    // Centring 110 in 100 would put the top at 55, above the rect's edge at 50, so the offset must
    // not go negative.
    rich_->set_verticalOverflow(1);
    rich_->set_text("a\na\na\na\na\na\na\na\na\na\na");  // 110 tall in a 100 rect
    EXPECT_FLOAT_EQ(Quads(CharType::Normal)[0]->vertices[0].position.y, 50) << "taller than the rect: from the top";
}

TEST_F(RichTextTest, MeshCopiesTheQuadsWithTheOutlineFirst) {
    rich_->set_text("ab<u>c</u>");
    rich_->Rebuild();
    EXPECT_EQ(rich_->mesh().currentVertCount(), 4 * 4);
    rich_->set_outLineColor({255, 255, 255, 255});
    rich_->set_isNeedOutLine(true);
    rich_->Rebuild();
    const auto& v = rich_->mesh().vertices();
    // Each of the three glyphs becomes four outline quads and itself, and the bar stays single: 16
    // quads, 64 vertices. Copies come before their glyph because later triangles are drawn on top.
    ASSERT_EQ(v.size(), (3 * 5 + 1) * 4u) << "four outline copies per glyph, none for the bar";
    EXPECT_FLOAT_EQ(v[0].position.x, -100 + 1);
    EXPECT_FLOAT_EQ(v[0].position.y, 50 + 1);
    EXPECT_EQ(v[0].color, (Color32{255, 255, 255, 255}));
    EXPECT_FLOAT_EQ(v[16].position.x, -100) << "then the glyph itself";
    // Six indices per quad, so the fifth quad starts at index 24 and refers to vertex 16.
    EXPECT_EQ(rich_->mesh().indices()[6 * 4], 16);
}

TEST_F(RichTextTest, LinkTapsOutsideADrag) {
    std::vector<std::string> taps;
    rich_->onLinkClick = [&](std::string arg) { taps.push_back(std::move(arg)); };
    rich_->set_text("<url=42>ab</url>cd");
    // Link: x -100..-80, y 40..50 in the rect; the canvas is the screen, its
    // centre (960, 540) the rect's pivot.
    engine::ui::PointerEventData e;
    // Screen point (870, 585) is (-90, 45) from the pivot, inside the link.
    e.position = {960 - 90, 540 + 45};
    rich_->OnBeginDrag(e);
    rich_->OnPointerClick(e);
    EXPECT_TRUE(taps.empty()) << "a drag in progress";
    rich_->OnEndDrag(e);
    rich_->OnPointerClick(e);
    e.position = {960 - 70, 540 + 45};  // on "c"
    rich_->OnPointerClick(e);
    // A click without event data must add no tap and do no harm.
    rich_->OnPointerClick(nullptr);
    EXPECT_EQ(taps, (std::vector<std::string>{"42"}));
}

TEST_F(RichTextTest, AFontRebuildLaysTheTextOutAgain) {
    rich_->set_text("abc");
    // Taken after set_text, so the difference below counts just the layout that the rebuild
    // causes.
    const int passes = rich_->layoutPasses();
    // Fill the atlas until it has to grow.
    const int rebuilds = font_->textureRebuildCount();
    // The loop stops at the first rebuild. The bound of 400 keeps it from running forever, and the
    // assertion after it reports an atlas that never grew.
    for (int size = 1; font_->textureRebuildCount() == rebuilds && size < 400; ++size)
        font_->RequestCharactersInTexture("abcdefghijklmnopqrstuvwxyz", size);
    ASSERT_GT(font_->textureRebuildCount(), rebuilds);
    // The rebuild only marks the text; the layout follows in the next frame, as a single pass.
    EXPECT_TRUE(rich_->isFontTextureDirty());
    Frame();
    EXPECT_FALSE(rich_->isFontTextureDirty());
    EXPECT_EQ(rich_->layoutPasses(), passes + 1);
    engine::ui::CharacterInfo ci;
    ASSERT_TRUE(font_->GetCharacterInfo(U'a', ci, 28));
    EXPECT_EQ(rich_->lines()[0]->charDatas[0].vertices[0].uv0.x, ci.uvTopLeft.x) << "the new atlas places";
}

}  // namespace
