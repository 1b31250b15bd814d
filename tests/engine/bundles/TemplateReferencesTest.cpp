// Template fields that reference objects of the same template and assets,
// lists of values, and the after-deserialise hook.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "BundleFixture.h"
#include "engine/Assets.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"

namespace {

using namespace engine;
using vaskor::test::BundleTest;

// Shared by the Linker objects of a build, so hooks that run on different objects land in one list
// and their order across the tree can be compared.
std::vector<std::string> gLog;

class Linker : public MonoBehaviour {
    ENGINE_CLASS("Test.Refs.Linker")
public:
    std::vector<Ref<Object>> objects;
    std::vector<int32_t> ints;
    std::vector<Vector2> points;
    std::vector<bool> flags;
    std::string error;
    using Component::ApplyTemplateData;
    // The data entry is logged before any list is read, so a refusal follows it. The reads are
    // chained with ||: the first list that fails leaves its reason in error and the lists after it
    // unread.
    void ApplyTemplateData(const nlohmann::json& f, const TemplateScope& scope) override {
        gLog.push_back("data " + gameObject()->name());
        if (!fields::ReadList(f, "Objects", objects, scope, error) || !fields::ReadList(f, "Ints", ints, error) ||
            !fields::ReadList(f, "Vector2s", points, error) || !fields::ReadList(f, "Bools", flags, error))
            gLog.push_back("refused " + gameObject()->name());
    }
    void OnAfterDeserialize() override { gLog.push_back("after " + gameObject()->name()); }

protected:
    void Awake() override { gLog.push_back("awake " + gameObject()->name()); }
};

class TemplateReferences : public BundleTest {
protected:
    void SetUp() override {
        BundleTest::SetUp();
        ComponentFactory::Register<Linker>();
        gLog.clear();
        Write("ui/Red.mat.m3d", R"({"kind":"material","shader":"s","properties":{"_Color":{"color":[1,0,0,1]}}})");
        BuildOk();
        // Must come before any Build, since $asset entries are looked up by path. The source
        // written as ui/Red.mat.m3d is asked for as Assets/ui/Red.mat.
        ASSERT_NE(AssetBundle::LoadFromFile(bundleFile("ui.motor3d.bytes")), nullptr);
    }
    // A template that does not parse is reported but does not end the test here, so the build
    // still runs on whatever the node holds.
    GameObject* Build(const char* text) {
        TemplateNode node;
        std::string error;
        EXPECT_TRUE(TemplateNode::Parse(nlohmann::json::parse(text), node, error)) << error;
        return BuildFromTemplate(node, nullptr);
    }
};

// Root gets its data before Late does, as the log below shows, yet its references to Late and
// Late/Leaf must still resolve.
TEST_F(TemplateReferences, FieldsReferenceLaterObjectsComponentsAndAssets) {
    GameObject* root = Build(R"({"name":"Root","components":[{"type":"Test.Refs.Linker","data":{
        "Objects":[null, {"$asset":"Assets/ui/Red.mat"}, {"$object":"Late/Leaf"}, {"$object":"Late","$component":"Linker"},
                   {"$object":""}, {"$object":"Nowhere"}, {"$object":"Late","$component":"Engine.Missing"}],
        "Ints":[1, -2147483648], "Vector2s":[[1, 2], {"y": 3}], "Bools":[true, false]}}],
      "children":[{"name":"Late","components":[{"type":"Test.Refs.Linker"}],"children":[{"name":"Leaf"}]}]})");
    auto* l = root->GetComponent<Linker>();
    ASSERT_NE(l, nullptr);
    // Entries that find nothing stay in the list as null, so seven go in, seven come out, and the
    // indexes below match the JSON.
    ASSERT_EQ(l->objects.size(), 7u) << l->error;
    GameObject* late = root->transform()->Find("Late")->gameObject();
    EXPECT_EQ(l->objects[0].get(), nullptr);
    ASSERT_NE(l->objects[1].get(), nullptr);
    EXPECT_EQ(l->objects[1]->ClassName(), "Engine.Material");
    EXPECT_EQ(l->objects[2].get(), root->transform()->Find("Late/Leaf")->gameObject());
    // The short name Linker finds the class registered as Test.Refs.Linker.
    EXPECT_EQ(l->objects[3].get(), late->GetComponent<Linker>());
    // An empty path gives Root, which here is both the top of the template and the component's own
    // object.
    EXPECT_EQ(l->objects[4].get(), root);
    EXPECT_EQ(l->objects[5].get(), nullptr);
    EXPECT_EQ(l->objects[6].get(), nullptr);
    // -2147483648 is the lowest int32 and is taken; 2147483648, one past the highest, is among the
    // refused cases of the next test.
    EXPECT_EQ(l->ints, (std::vector<int32_t>{1, INT32_MIN}));
    // An object may leave a coordinate out, so {"y": 3} reads as (0, 3), while an array with one
    // number is refused.
    EXPECT_EQ(l->points, (std::vector<Vector2>{{1, 2}, {0, 3}}));
    EXPECT_EQ(l->flags, (std::vector<bool>{true, false}));
    // Every component has its data before any hears it is in, and all of
    // that before the first wakes.
    EXPECT_EQ(gLog, (std::vector<std::string>{"data Root", "data Late", "after Root", "after Late", "awake Root",
                                              "awake Late"}));
}

TEST_F(TemplateReferences, MalformedListsAreNotTaken) {
    const char* cases[] = {
        R"({"Ints":[1.5]})", R"({"Ints":[2147483648]})", R"({"Ints":"1"})", R"({"Vector2s":[[1]]})",
        R"({"Bools":[1]})", R"({"Objects":[{"$object":3}]})", R"({"Objects":[{"path":"x"}]})", R"({"Objects":[7]})",
    };
    // Each case breaks one list. The object must still be built, with the refusal logged, a reason
    // set and no list filled in part.
    for (const char* data : cases) {
        gLog.clear();
        std::string text = std::string(R"({"name":"Bad","components":[{"type":"Test.Refs.Linker","data":)") + data + "}]}";
        GameObject* go = Build(text.c_str());
        auto* l = go->GetComponent<Linker>();
        EXPECT_NE(std::find(gLog.begin(), gLog.end(), "refused Bad"), gLog.end()) << data;
        EXPECT_FALSE(l->error.empty()) << data;
        EXPECT_TRUE(l->ints.empty() && l->points.empty() && l->flags.empty() && l->objects.empty()) << data;
    }
}

}  // namespace
