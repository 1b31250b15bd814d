/*
 * Checks that components can be created from a class name and filled from JSON, as authored data
 * needs. The classes are registered first; a helper then adds each component by name, passes it
 * the fields and returns it as its concrete type. The checks cover numbers that stand for enum
 * values, vectors and colours given as arrays, and input that has to be ignored or clamped.
 */
#include <nlohmann/json.hpp>

#include "UiFixture.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiClasses.h"

using namespace engine;
using namespace engine::ui;
using nlohmann::json;
using vaskor::test::Near;

namespace {

using SerializedFieldsTest = vaskor::test::UiTest;

// What a template builder does: add by class name, then hand over the fields.
template <class T>
T* Build(GameObject* go, const char* className, const json& fields) {
    // The name decides the class at run time, so both the fields interface and the concrete type
    // are reached by dynamic_cast. A null component passes through both casts as null, and so does
    // one of another type through the last, which a caller sees as a null result.
    auto* c = go->AddComponent(className);
    auto* s = dynamic_cast<ISerializedFields*>(c);
    if (s) s->ApplySerializedFields(fields);
    return dynamic_cast<T*>(c);
}

TEST_F(SerializedFieldsTest, TemplatesBuildUiComponentsByNameAndFields) {
    RegisterUiClasses();
    GameObject* canvasGo = CreateUIObject("Canvas");
    auto* canvas = Build<Canvas>(canvasGo, "Engine.Canvas", {{"sortingOrder", 22001}, {"overrideSorting", true}, {"sortingLayerName", "Front"}});
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->sortingOrder(), 22001);
    EXPECT_EQ(canvas->sortingLayerName(), "Front");
    auto* scaler = Build<CanvasScaler>(canvasGo, "Engine.UI.CanvasScaler",
                                       {{"uiScaleMode", 1}, {"referenceResolution", {1920, 1080}}, {"matchWidthOrHeight", 1}});
    EXPECT_EQ(scaler->uiScaleMode, CanvasScaler::ScaleMode::ScaleWithScreenSize);
    EXPECT_TRUE(Near(scaler->referenceResolution, {1920, 1080}));

    GameObject* go = CreateUIObject("Label", canvasGo->transform());
    // Mixes good fields with a pivot of the wrong type. The offsets must still arrive, and the
    // pivot must stay at its default of the centre.
    GetRectTransform(go)->ApplySerializedFields(
        {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"offsetMin", {10, 20}}, {"offsetMax", {-30, -40}}, {"pivot", "bad"}});
    EXPECT_TRUE(Near(GetRectTransform(go)->offsetMin(), {10, 20}));
    EXPECT_TRUE(Near(GetRectTransform(go)->offsetMax(), {-30, -40}));
    EXPECT_TRUE(Near(GetRectTransform(go)->pivot(), {0.5f, 0.5f})) << "a value of the wrong shape is ignored";
    // A colour of three numbers gets an alpha of 1, 4 stands for MiddleCenter, and a key the
    // component does not know is passed over.
    auto* text = Build<Text>(go, "Engine.UI.Text",
                             {{"text", "ver:1.0.3"}, {"fontSize", 26}, {"color", {1, 0, 0}}, {"alignment", 4}, {"unknown", 1}});
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "ver:1.0.3");
    EXPECT_EQ(text->fontSize(), 26);
    EXPECT_EQ(text->color(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(text->alignment, TextAnchor::MiddleCenter);

    GameObject* sliderGo = CreateUIObject("Slider", canvasGo->transform());
    auto* slider = Build<Slider>(sliderGo, "Engine.UI.Slider", {{"minValue", 1}, {"maxValue", 5}, {"wholeNumbers", true}, {"value", 9}});
    EXPECT_FLOAT_EQ(slider->value(), 5) << "the authored value is clamped to the authored range";
    GameObject* ddGo = CreateUIObject("Dropdown", canvasGo->transform());
    // An option may be a bare string or an object with text and image. In this brace syntax a list
    // made up only of pairs that start with a string becomes an object, so the options form an
    // array of "A" and one such object.
    auto* dd = Build<Dropdown>(ddGo, "Engine.UI.Dropdown", {{"options", {"A", {{"text", "B"}, {"image", "icon_b"}}}}, {"value", 1}});
    ASSERT_EQ(dd->options().size(), 2u);
    EXPECT_EQ(dd->options()[1].imageName, "icon_b");
    EXPECT_EQ(dd->value(), 1);
    auto* toggle = Build<Toggle>(CreateUIObject("Toggle", canvasGo->transform()), "Engine.UI.Toggle", {{"isOn", true}, {"interactable", false}});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_FALSE(toggle->IsInteractable());
}

}  // namespace
