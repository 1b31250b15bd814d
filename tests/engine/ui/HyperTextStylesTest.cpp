// The hypertext labels' style sheet: its bundle entry and what a label draws
// with under it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "UiFixture.h"
#include "engine/AssetDecoder.h"
#include "engine/ui/HyperText.h"
#include "engine/ui/HyperTextStyles.h"
#include "engine/ui/UiClasses.h"

namespace {

using namespace engine::ui;
using nlohmann::json;

// Gives the tests one kept font and a way to run the style sheet's decoder on a piece of JSON
// without a bundle.
class HyperTextStylesTest : public vaskor::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        RegisterUiClasses();
        // KeepAsset takes over the shared pointer, so the plain one stays valid and can be
        // compared by address.
        font_ = static_cast<Font*>(engine::KeepAsset(std::make_shared<Font>("Chat")));
    }
    // Returns null when decoding fails and passes the decoder's message out through error.
    std::shared_ptr<HyperTextStyles> Decode(const char* meta, std::string* error) {
        const engine::AssetDecoder* d = engine::FindAssetDecoder(kHyperTextStylesKind);
        EXPECT_NE(d, nullptr);
        // A function that returns a value cannot use the ASSERT macros, so a missing decoder is
        // reported above and left here by hand.
        if (!d) return nullptr;
        const json j = json::parse(meta);
        // Stays empty: all the entries come from the JSON.
        std::string blob;
        engine::AssetDecodeInput in{"Assets/Emoji/Icon/chatStyles.asset", j, blob,
                                    [this](const std::string& path, engine::Type) -> engine::Object* {
                                        // Stands in for the asset lookup and knows a single path;
                                        // any other gives null, which is how the missing font case
                                        // comes about.
                                        return path == "Assets/chat.ttf" ? font_ : nullptr;
                                    },
                                    {}, {}};
        auto out = d->decode(in);
        *error = in.error;
        // Null both for a failed decode and for an object of another type.
        return std::dynamic_pointer_cast<HyperTextStyles>(out);
    }
    Font* font_ = nullptr;
};

TEST_F(HyperTextStylesTest, EntriesDecodeWithTheirDefaultsAndMalformedOnesFail) {
    struct Case {
        const char* meta;
        // Rows with false stop here. Their other fields are zero and are never compared.
        bool ok;
        int size;
        engine::Color color;
        bool font;
    } cases[] = {
        {R"({"font": {"$asset": "Assets/chat.ttf"}, "fontSize": 24, "color": [1, 0, 0, 0.5]})", true, 24, {1, 0, 0, 0.5f}, true},
        {R"({})", true, 14, engine::Color::white(), false},
        {R"({"font": {"$asset": "Assets/missing.ttf"}})", true, 14, engine::Color::white(), false},
        {R"({"fontSize": 0})", false},
        {R"({"fontSize": 1001})", false},
        {R"({"fontSize": 2.5})", false},
        {R"({"color": [1, 0]})", false},
        {R"({"font": "Assets/chat.ttf"})", false},
    };
    for (const Case& c : cases) {
        // Adds the row's JSON to any failure message, since all rows share the same checks.
        SCOPED_TRACE(c.meta);
        std::string error;
        auto s = Decode(c.meta, &error);
        // Must be an assert, because the lines below use the decoded sheet without testing it
        // again.
        ASSERT_EQ(s != nullptr, c.ok) << error;
        if (!c.ok) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(s->fontSize, c.size);
        EXPECT_EQ(s->color, c.color);
        // A font that cannot be found is no error: the sheet decodes with a null font, whereas a
        // font given as a bare string fails.
        EXPECT_EQ(s->font.get(), c.font ? font_ : nullptr);
    }
}

TEST_F(HyperTextStylesTest, ALabelDrawsWithItsSheetUnlessItsOverridesLetItsOwnValuesWin) {
    auto* label = CreateUIObject("Chat")->AddComponent<HyperText>();
    // Size 18 and blue here against 30 and red in the sheet, so each check shows which side won.
    label->set_fontSize(18);
    label->set_color({0, 0, 1, 1});
    EXPECT_EQ(label->fontSizeInUse(), 18) << "no sheet: its own values";
    auto sheet = std::make_shared<HyperTextStyles>();
    sheet->font = engine::Ref<Font>(font_);
    sheet->fontSize = 30;
    sheet->color = {1, 0, 0, 1};
    engine::KeepAsset(sheet);
    label->set_styleSheet(sheet.get());
    EXPECT_EQ(label->styleFont.get(), font_);
    EXPECT_EQ(label->fontInUse(), font_) << "the sheet's font stands in for a missing own font";
    EXPECT_EQ(label->fontSizeInUse(), 30);
    EXPECT_EQ(label->colorInUse(), (engine::Color{1, 0, 0, 1}));
    // The layout and the mesh use what is in use, not the label's fields.
    auto* plain30 = CreateUIObject("Plain")->AddComponent<Text>();
    // Supplies the reference measures. A label that still measured with its own 18 would come out
    // narrower than this one.
    plain30->set_fontSize(30);
    label->set_text("abc");
    plain30->set_text("abc");
    EXPECT_EQ(label->GlyphAdvance(U'W'), plain30->GlyphAdvance(U'W'));
    EXPECT_FLOAT_EQ(label->Layout("abc", {0, 0}).width, plain30->Layout("abc", {0, 0}).width);
    TextGenerationSettings drawn = label->GetGenerationSettings({200, 40});
    EXPECT_EQ(drawn.font, font_);
    EXPECT_EQ(drawn.fontSize, 30);
    EXPECT_EQ(drawn.color, (engine::Color{1, 0, 0, 1}));
    label->set_overrideFontSize(true);
    EXPECT_EQ(label->fontSizeInUse(), 18);
    // The size override leaves the color with the sheet; each override acts on its own value.
    EXPECT_EQ(label->colorInUse(), (engine::Color{1, 0, 0, 1}));
    label->set_overrideFontColor(true);
    EXPECT_EQ(label->colorInUse(), (engine::Color{0, 0, 1, 1}));
    // Fetched again, as the settings are a copy from before the overrides.
    drawn = label->GetGenerationSettings({200, 40});
    EXPECT_EQ(drawn.font, font_) << "the overrides leave the sheet's font";
    EXPECT_EQ(drawn.fontSize, 18);
    EXPECT_EQ(drawn.color, (engine::Color{0, 0, 1, 1}));
    label->set_styleSheet(nullptr);
    // Taking the sheet away also clears the font it had lent to the label.
    EXPECT_EQ(label->styleFont.get(), nullptr);
}

}  // namespace
