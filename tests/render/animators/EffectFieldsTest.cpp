#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/ComponentFactory.h"
#include "engine/TemplateFields.h"
#include "engine/GameObject.h"
#include "engine/render/Renderer.h"
#include "render/EffectHelpers.h"
#include "render/animators/AdditiveAlphaController.h"
#include "render/animators/Script_FadeInOut_new.h"
#include "render/animators/Vortex.h"
#include "render/cameras/CameraMove.h"
#include "render/order/AutoLayerOrder.h"
#include "support/EngineFixture.h"

namespace {

using nlohmann::json;
using namespace vaskor::render;

template <class T>
std::shared_ptr<T> Make() {
    RegisterEffectHelperComponents();
    return std::dynamic_pointer_cast<T>(engine::ComponentFactory::Create(T::kClassName));
}

TEST(EffectFieldsTest, ComponentsAreCreatableByNameAndTakeTheirAuthoredSettings) {
    auto vortex = Make<Vortex>();
    ASSERT_NE(vortex, nullptr);
    vortex->ApplyTemplateData(json::parse(R"({"direction": {"x": 1, "y": 0, "z": 0}, "strength": 2.5,
        "useCurve": true, "vortexOverLifetime": {"keys": [[0, 0], [1, 4]]}})"));
    EXPECT_EQ(vortex->direction, (engine::Vector3{1, 0, 0}));
    EXPECT_FLOAT_EQ(vortex->strength, 2.5f);
    EXPECT_TRUE(vortex->useCurve);
    EXPECT_FLOAT_EQ(vortex->vortexOverLifetime.Evaluate(0.5f), 2);

    auto fade = Make<Script_FadeInOut_new>();
    ASSERT_NE(fade, nullptr);
    fade->ApplyTemplateData(json::parse(R"({"FadeLoopCount": 0, "FadeAlpha": 255, "UseAlpha": false})"));
    EXPECT_EQ(fade->FadeLoopCount, 0);
    EXPECT_FLOAT_EQ(fade->FadeAlpha, 255);
    EXPECT_FALSE(fade->UseAlpha);

    auto order = Make<AutoLayerOrder>();
    ASSERT_NE(order, nullptr);
    order->ApplyTemplateData(json::parse(R"({"orderType": 2, "orderOffset": -3})"), engine::TemplateScope());
    EXPECT_EQ(order->orderType, AutoLayerOrder::OrderType::Render);
    EXPECT_EQ(order->orderOffset, -3);
}

class EffectRefsTest : public vaskor::test::EngineTest {};

TEST_F(EffectRefsTest, ReferencesResolveInTheTemplateAndOneOfAnotherClassReadsAsNone) {
    engine::GameObject* root = engine::GameObject::Create("Fx");
    engine::GameObject* part = engine::GameObject::Create("Part");
    part->transform()->SetParent(root->transform(), false);
    auto* renderer = part->AddComponent<engine::MeshRenderer>();
    const engine::TemplateScope scope(root);

    auto* order = root->AddComponent<AutoLayerOrder>();
    order->ApplyTemplateData(json::parse(R"({"orderRoot": {"$object": "Part"}})"), scope);
    EXPECT_EQ(order->orderRoot.get(), part);

    auto* flash = root->AddComponent<AdditiveAlphaController>();
    flash->ApplyTemplateData(json::parse(R"({"m_Objects": [{"$object": "Part", "$component": "Engine.MeshRenderer"},
        {"$object": "Part"}, null]})"), scope);
    ASSERT_EQ(flash->m_Objects.size(), 3u);
    EXPECT_EQ(flash->m_Objects[0].get(), renderer);
    EXPECT_FALSE(flash->m_Objects[1]) << "an object where a renderer is expected";
    flash->ApplyTemplateData(json::parse(R"({"m_Loop": true})"), scope);
    EXPECT_EQ(flash->m_Objects.size(), 3u) << "an absent list keeps what was set";

    auto* fade = root->AddComponent<Script_FadeInOut_new_Material>();
    fade->ApplyTemplateData(json::parse(R"({"ShareMaterial": {"$object": ""}})"), scope);
    EXPECT_FALSE(fade->ShareMaterial);
}

TEST(EffectFieldsTest, AValueOfTheWrongShapeLeavesTheDefault) {
    auto move = Make<CameraMove>();
    ASSERT_NE(move, nullptr);
    move->ApplyTemplateData(json::parse(R"({"ZoomDistance": "far", "ZoomAutoReset": 1, "ZoomSpeed": 0.5})"));
    EXPECT_FLOAT_EQ(move->ZoomDistance, 3);
    EXPECT_TRUE(move->ZoomAutoReset);
    EXPECT_FLOAT_EQ(move->ZoomSpeed, 0.5f);

    auto vortex = Make<Vortex>();
    vortex->ApplyTemplateData(json::parse(R"({"direction": [1, 2], "strength": null, "vortexOverLifetime": 3})"));
    EXPECT_EQ(vortex->direction, (engine::Vector3{0, 0, 1}));
    EXPECT_FLOAT_EQ(vortex->strength, 1);
    EXPECT_EQ(vortex->vortexOverLifetime.length(), 0);
}

}  // namespace
