// UI objects built from authored templates: the rect transform takes the
// object's transform's place and every component receives its fields.
#include <nlohmann/json.hpp>

#include "UiFixture.h"
#include "engine/Assets.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiClasses.h"

namespace {

using namespace engine;
using namespace engine::ui;

using TemplateBuildTest = vaskor::test::UiTest;

// The root and its child each carry a rect transform and one more component, so both the nesting
// and the delivery of fields are checked at two levels.
TEST_F(TemplateBuildTest, RectTransformReplacesTheTransformAndFieldsArrive) {
    // Comes before building, because the template names its components by class and the names have
    // to be known by then.
    RegisterUiClasses();
    const auto j = nlohmann::json::parse(R"({
        "name": "Panel",
        "components": [{"type": "Engine.RectTransform", "data": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
                       {"type": "Engine.Canvas", "data": {"sortingOrder": 22001}}],
        "children": [{"name": "txt", "components": [
            {"type": "Engine.RectTransform", "data": {"sizeDelta": [200, 40], "anchoredPosition": [10, -5]}},
            {"type": "Engine.UI.Text", "data": {"text": "hello", "fontSize": 30}}]}]
    })");
    TemplateNode node;
    std::string error;
    // An assertion and not an expectation, as the build below needs a filled node; on failure the
    // parser's message is printed.
    ASSERT_TRUE(TemplateNode::Parse(j, node, error)) << error;
    GameObject* root = BuildFromTemplate(node, nullptr);
    ASSERT_NE(root, nullptr);
    auto* rt = dynamic_cast<RectTransform*>(root->transform());
    ASSERT_NE(rt, nullptr) << "the rect transform is the object's transform";
    // A rect transform also counts as a Transform, so a plain one left behind would make this 2.
    EXPECT_EQ(root->GetComponents<Transform>().size(), 1u);
    EXPECT_EQ(root->GetComponent<Canvas>()->sortingOrder(), 22001);
    Transform* child = root->transform()->Find("txt");
    ASSERT_NE(child, nullptr);
    auto* crt = dynamic_cast<RectTransform*>(child);
    ASSERT_NE(crt, nullptr);
    // The child has to hang on the rect transform that took over, not on the one the root began
    // with.
    EXPECT_EQ(crt->parent(), rt);
    EXPECT_TRUE(vaskor::test::Near(crt->sizeDelta(), {200, 40})) << crt->sizeDelta().ToString() << " " << crt->anchoredPosition().ToString();
    auto* text = child->gameObject()->GetComponent<Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "hello");
}

}  // namespace
