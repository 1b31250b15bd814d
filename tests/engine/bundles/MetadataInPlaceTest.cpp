// Templates and materials are decoded from their metadata text in place.
// A template read in place equals the one read from a document of the same
// text, errors included; a material from a bundle carries what its text
// says, with a document's answers for repeated keys and property order.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

#include "BundleFixture.h"
#include "engine/AssetBundle.h"
#include "engine/Assets.h"
#include "engine/JsonScan.h"

namespace {

using namespace engine;

// Floats are compared exactly, so both readers must convert and normalise numbers by the same
// arithmetic, with no tolerance for rounding.
void ExpectSameNode(const TemplateNode& a, const TemplateNode& b) {
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.tag, b.tag);
    EXPECT_EQ(a.layer, b.layer);
    EXPECT_EQ(a.active, b.active);
    EXPECT_EQ(a.position, b.position);
    EXPECT_EQ(a.rotation.x, b.rotation.x);
    EXPECT_EQ(a.rotation.y, b.rotation.y);
    EXPECT_EQ(a.rotation.z, b.rotation.z);
    EXPECT_EQ(a.rotation.w, b.rotation.w);
    EXPECT_EQ(a.scale, b.scale);
    // The counts are asserted because the loops index both lists by the size of the first.
    ASSERT_EQ(a.components.size(), b.components.size());
    for (size_t i = 0; i < a.components.size(); ++i) {
        EXPECT_EQ(a.components[i].type, b.components[i].type);
        EXPECT_EQ(a.components[i].enabled, b.components[i].enabled);
        // Compares the contents behind the pointers, not the pointers themselves. Both must be
        // set, even for a component whose text has no "data" member.
        EXPECT_EQ(*a.components[i].data, *b.components[i].data);
    }
    ASSERT_EQ(a.children.size(), b.children.size());
    for (size_t i = 0; i < a.children.size(); ++i) ExpectSameNode(a.children[i], b.children[i]);
}

TEST(MetadataInPlace, ATemplateReadsAsFromItsDocument) {
    // Nests 70 "children" lists round an empty object, which gives 71 nodes in one chain and tests
    // the recursion of both readers.
    const std::string deep = [] {
        std::string s;
        for (int i = 0; i < 70; ++i) s += R"({"children":[)";
        s += "{}";
        for (int i = 0; i < 70; ++i) s += "]}";
        return s;
    }();
    // No verdicts are written here: the reader that works from a document decides what is
    // accepted. Pairs such as layer 31 and 32 sit on both sides of a limit, and a repeated layer
    // shows which value is judged.
    const std::string texts[] = {
        R"({"kind":"template","name":"P","components":[{"type":"X","data":{"v":1,"v":2}}],"children":[{"name":"c"}]})",
        R"({"name":"A","name":"B","tag":"T","layer":31,"active":false,"position":[1,2.5,-3],"euler":[0,90,0],"scale":[2,2,2]})",
        R"({"rotation":[0,0,0,2],"euler":[0,90,0]})",           // rotation wins over euler, normalised
        R"({"euler":[10,20,30],"rotation":[0,0.7071,0,0.7071]})",
        R"({"n\u0061me":"esc\u00e9","components":[{"type":"Y","enabled":false},{"type":"Z","enabled":true,"data":{}}]})",
        R"({"name":1})", R"({"tag":null})", R"({"layer":32})", R"({"layer":-1})", R"({"layer":3.0})",
        R"({"layer":18446744073709551615})", R"({"active":1})", R"({"position":[1,2]})", R"({"position":[1,2,"3"]})",
        R"({"rotation":[1,2,3]})", R"({"euler":{}})", R"({"scale":[1,2,3,4]})", R"({"components":{}})",
        R"({"components":[{"enabled":true}]})", R"({"components":[{"type":5}]})", R"({"components":[3]})",
        R"({"components":[{"type":"X","enabled":"yes"}]})", R"({"components":[{"type":"X","data":[1]}]})",
        R"({"children":{}})", R"({"children":[{"name":2}]})", R"({"children":[1]})", R"({"layer":3,"layer":40})",
        deep,
    };
    for (const std::string& text : texts) {
        // The deep text runs to many hundreds of characters, so the trace shows just its start.
        SCOPED_TRACE(text.substr(0, 120));
        TemplateNode fromDoc, inPlace;
        std::string docError, inPlaceError;
        // The document is parsed from the same text, so a repeated key is already reduced to its
        // last value here, while the reader in place meets both.
        const bool docOk = TemplateNode::Parse(nlohmann::json::parse(text), fromDoc, docError);
        JsonValueText v;
        ASSERT_TRUE(JsonValueText::Document(text, v));
        const bool inPlaceOk = TemplateNode::ParseInPlace(v, inPlace, inPlaceError);
        ASSERT_EQ(inPlaceOk, docOk);
        // Compared on success too, so neither reader may leave a message behind when it accepts a
        // text that the other accepts silently.
        EXPECT_EQ(inPlaceError, docError);
        // After an error the nodes may be partly filled, so they are compared just when both
        // readers succeed.
        if (docOk) ExpectSameNode(inPlace, fromDoc);
    }
}

class MaterialsInPlace : public vaskor::test::BundleTest {
protected:
    // The writer's bundle, written to a file of its own name and opened.
    AssetBundle* Open(const AssetBundleWriter& w, const std::string& name) {
        std::string error;
        const std::string bytes = w.Build(&error);
        // A fatal assertion can't be used in a function that returns a value, so an empty build is
        // noted here and the tests assert the returned pointer.
        EXPECT_FALSE(bytes.empty()) << error;
        const std::string file = (dir_.path() / name).string();
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before it is opened for loading.
        std::ofstream(file, std::ios::binary) << bytes;
        return AssetBundle::LoadFromFile(file);
    }
};

TEST_F(MaterialsInPlace, AMaterialCarriesWhatItsTextSays) {
    const std::string texture = R"({"width":1,"height":1})";
    struct Case {
        const char* meta;
        const char* error;  // expected malformed message, or nullptr
    };
    // The first case is the valid one and repeats "_A", first as a color and then as 0.5, so the
    // last value must also decide the type. Each other case breaks one rule and names the exact
    // message, including the property at fault.
    const Case cases[] = {
        {R"({"shader":"s","renderQueue":3000,"keywords":["K1","K2"],"properties":{"_B":2,"_A":{"color":[1,0,0,1]},"_V":{"vector":[1,2,3,4]},"_T":{"$asset":"Assets/t.tex"},"_A":0.5}})", nullptr},
        {R"({"shader":3})", "shader is not a name"},
        {R"({"renderQueue":1.5})", "renderQueue is not a whole number"},
        {R"({"keywords":"K"})", "keywords is not a list"},
        {R"({"keywords":["K",1]})", "a keyword is not a text"},
        {R"({"properties":[]})", "properties is not an object"},
        {R"({"properties":{"_C":{"color":[1,2,3]}}})", "color _C needs 4 numbers"},
        {R"({"properties":{"_C":{"vector":[1,2,3,4,5,6,7,8]}}})", "vector _C needs 4 numbers"},
        {R"({"properties":{"_B":{"color":[1,1,1,1]},"_A":{"x":1}}})", "property _A has an unknown form"},
        {R"({"properties":{"_E":{"$asset":""}}})", "property _E has an unknown form"},
        {R"({"properties":{"_S":"text"}})", "property _S has an unknown form"},
    };
    AssetBundleWriter w("mats.motor3d.bytes");
    // The texture has to be in the bundle for the "_T" reference of the first case to resolve.
    w.Add("Assets/t.tex", AssetKind::Texture, texture);
    // The index in the asset name ties each material to its case. All share one bundle, so a
    // malformed material must not keep the others from loading.
    for (size_t i = 0; i < std::size(cases); ++i) w.Add("Assets/m" + std::to_string(i) + ".mat", AssetKind::Material, cases[i].meta);
    AssetBundle* b = Open(w, "mats.motor3d.bytes");
    ASSERT_NE(b, nullptr);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].meta);
        // Without clearing, a message logged for an earlier case could satisfy the search for this
        // one.
        console_->Clear();
        auto* m = b->LoadAsset<Material>("Assets/m" + std::to_string(i) + ".mat");
        if (cases[i].error) {
            EXPECT_EQ(m, nullptr);
            // The expected text follows the fixed words of the log line, so a load that fails for
            // another reason doesn't pass.
            EXPECT_TRUE(console_->Contains(std::string("is malformed: ") + cases[i].error));
            continue;
        }
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->shaderName(), "s");
        EXPECT_EQ(m->renderQueue, 3000);
        EXPECT_TRUE(m->IsKeywordEnabled("K1"));
        EXPECT_TRUE(m->IsKeywordEnabled("K2"));
        EXPECT_EQ(m->GetFloat("_B"), 2.0f);
        EXPECT_EQ(m->GetFloat("_A"), 0.5f);  // the last "_A" of the text
        EXPECT_EQ(m->GetVector("_V"), (Vector4{1, 2, 3, 4}));
        EXPECT_NE(m->GetTexture("_T"), nullptr);
    }
}

// Names with escapes and materials with many properties: each name by its
// last value in the text, as a document reads it.
TEST_F(MaterialsInPlace, EscapedAndManyPropertyNamesReadByTheirLastValue) {
    // Each entry begins with a comma, so the list can follow directly after the "_B" member:
    // ,"_P0":0 and so on up to ,"_P19":19.
    std::string many;
    for (int i = 0; i < 20; ++i) many += ",\"_P" + std::to_string(i) + "\":" + std::to_string(i);
    // The escapes spell "_A" and "_B". In the first text an escaped "_A" precedes the plain one
    // and a plain "_B" precedes the escaped one, so both orders are covered. The second has 24
    // members but 22 different names.
    const std::string metas[] = {
        R"({"properties":{"_\u0041":1,"_B":2,"_A":3,"_\u0042":4}})",
        R"({"properties":{"_A":3,"_\u0042":2,"_B":4)" + many + R"(,"_P3":99}})",
    };
    AssetBundleWriter w("names.motor3d.bytes");
    for (size_t i = 0; i < std::size(metas); ++i) w.Add("Assets/n" + std::to_string(i) + ".mat", AssetKind::Material, metas[i]);
    AssetBundle* b = Open(w, "names.motor3d.bytes");
    ASSERT_NE(b, nullptr);
    for (size_t i = 0; i < std::size(metas); ++i) {
        SCOPED_TRACE(metas[i]);
        auto* m = b->LoadAsset<Material>("Assets/n" + std::to_string(i) + ".mat");
        ASSERT_NE(m, nullptr);
        // Both texts are built to end with the same two values, 3 and 4, so one pair of checks
        // serves the whole loop.
        EXPECT_EQ(m->GetFloat("_A"), 3.0f);
        EXPECT_EQ(m->GetFloat("_B"), 4.0f);
    }
    auto* m = b->LoadAsset<Material>("Assets/n1.mat");
    ASSERT_NE(m, nullptr);
    // "_P3" occurs as 3 and again at the very end as 99, and the later one must win even among
    // many properties.
    EXPECT_EQ(m->GetFloat("_P3"), 99.0f);
    EXPECT_EQ(m->GetFloat("_P0"), 0.0f);
    // Neighbours of the repeated name keep their own values, so replacing "_P3" must not shift or
    // drop other entries.
    EXPECT_EQ(m->GetFloat("_P19"), 19.0f);
    EXPECT_EQ(m->GetFloat("_P12"), 12.0f);
}

}  // namespace
