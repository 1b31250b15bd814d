/*
 * Exercises colour pulses, vertical bobs and an upgrade glow by stepping frames of known length
 * and reading sprites, materials and positions. PlayEffect picks its targets by type: tagged
 * sprites by default, mesh materials for type 2, and the zombies group as well for type 3. Pulse
 * and bob follow the same rise and fall over time but run and end independently. The glow differs
 * in that it moves by a fixed step per frame, whatever the frame time.
 */
#include <gtest/gtest.h>

#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "render/effects/BuildEffect.h"
#include "render/effects/EffectsFixture.h"

namespace {

using namespace engine;
using namespace vaskor::render;

TEST(BuildEffectPulse, RisesToTheMidpointAndFallsBackToFrom) {
    struct Case {
        float from, to, elapsed, length, value;
    };
    // The value climbs by (to - from) * elapsed / length up to half time and falls the same way
    // after it, so it gets only halfway to `to`. From 1 to 2 over 1 s, 0.25 s gives 1.25, 0.5 s
    // gives 1.5 and 0.75 s gives 1.25 again. Past the length it is back at `from`. The row 0 to
    // 0.1 over 0.2 s gives 0.1 * 0.5 = 0.05.
    const Case cases[] = {
        {1, 2, 0, 1, 1},        {1, 2, 0.25f, 1, 1.25f}, {1, 2, 0.5f, 1, 1.5f}, {1, 2, 0.75f, 1, 1.25f},
        {1, 2, 1, 1, 1},        {1, 2, 3, 1, 1},         {1, 0, 0.2f, 0.4f, 0.5f}, {0, 0.1f, 0.1f, 0.2f, 0.05f},
        {1, 2, 5, 0, 1},  // a length of 0 stays at from
    };
    for (const Case& c : cases)
        EXPECT_NEAR(BuildEffect::PulseValue(c.from, c.to, c.elapsed, c.length), c.value, 1e-6)
            << c.from << " " << c.to << " " << c.elapsed << " " << c.length;
}

class BuildEffectTest : public vaskor::test::EffectsTest {
protected:
    void SetUp() override {
        EffectsTest::SetUp();
        building_ = GameObject::Create("Building");
        effect_ = building_->AddComponent<BuildEffect>(&services_);
    }
    // The CityObjEffect tag is what makes a sprite a target of the pulse. Without a parent
    // argument the sprite goes under the building.
    SpriteRenderer* Sprite(const char* name, bool tagged, GameObject* parent = nullptr) {
        auto* go = GameObject::Create(name);
        go->transform()->SetParent((parent ? parent : building_)->transform(), false);
        if (tagged) go->set_tag("CityObjEffect");
        return go->AddComponent<SpriteRenderer>();
    }
    Renderer* Mesh(const char* name, Material* m, GameObject* parent = nullptr) {
        auto* go = GameObject::Create(name);
        go->transform()->SetParent((parent ? parent : building_)->transform(), false);
        auto* r = go->AddComponent<MeshRenderer>();
        r->set_sharedMaterial(m);
        return r;
    }
    // The local shared pointer ends with this function, so the returned raw pointer relies on
    // KeepAsset to hold the material.
    static Material* NewMaterial(const char* name) {
        auto m = std::make_shared<Material>();
        m->set_name(name);
        return static_cast<Material*>(KeepAsset(m));
    }
    GameObject* building_ = nullptr;
    BuildEffect* effect_ = nullptr;
};

TEST_F(BuildEffectTest, LoopingSpritePulseUntilSelectedReset) {
    SpriteRenderer* roof = Sprite("Roof", true);
    SpriteRenderer* plain = Sprite("Sign", false);
    effect_->PlayEffect(1, 2, 1);
    float peak = 0;
    for (int cycle = 0; cycle < 2; ++cycle) {
        // Five frames of 0.1 s reach half of the 1 s pulse and five more finish it. The second
        // pass repeats the same numbers to show that a new pulse starts from the beginning.
        Frames(5, 0.1);
        EXPECT_NEAR(roof->color().r, 1.5f, 1e-4) << "the midpoint at half time";
        peak = std::max(peak, roof->color().g);
        Frames(5, 0.1);
        EXPECT_NEAR(roof->color().r, 1, 1e-4) << "back to from at the end";
    }
    EXPECT_TRUE(effect_->_effectIsPlay) << "looping";
    EXPECT_EQ(roof->color().a, 1);
    EXPECT_EQ(plain->color(), Color::white()) << "untagged sprites are left alone";
    // Stops about 0.3 s into the third pulse, near 1.3, so the reset has a colour to undo.
    Frames(3, 0.1);
    effect_->SelectedReset();
    EXPECT_EQ(roof->color(), Color::white());
    EXPECT_FALSE(effect_->_effectIsPlay);
}

TEST_F(BuildEffectTest, CountedPulsesOnSharedMaterialsLeaveShadowsOut) {
    Material* body = NewMaterial("Body");
    Material* shadow = NewMaterial("Shade");
    Mesh("Walls", body);
    Mesh("Roof", body);
    Mesh("Building_Shadow", shadow);
    // The neighbour is outside the building but uses the same material. Colouring the shared asset
    // changes it as well, which is why the pulse has to end on white.
    Renderer* neighbour = GameObject::Create("Neighbour")->AddComponent<MeshRenderer>();
    neighbour->set_sharedMaterial(body);

    // Not looping, three pulses, type 2. They take 3 * 0.4 = 1.2 s, or 12 frames; the loop runs 16
    // so that a fourth pulse would be seen.
    effect_->PlayEffect(1, 0, 0.4f, false, 3, 2);
    const int colorId = Shader::PropertyToID("_Color");
    int troughs = 0;
    float last = 1;
    for (int i = 0; i < 16; ++i) {
        Frame(0.1);
        const float v = body->GetColor(colorId).r;
        // Counts a trough only on entering 0.5, so a value that stayed there for several frames
        // would count once. One pulse reads 0.75, 0.5, 0.75, 1.
        if (std::fabs(v - 0.5f) < 1e-4 && std::fabs(last - 0.5f) > 1e-4) ++troughs;
        last = v;
        EXPECT_FALSE(shadow->HasProperty(colorId)) << "renderers named with \"shadow\" are left out";
    }
    EXPECT_EQ(troughs, 3) << "three darkening pulses down to 0.5";
    EXPECT_FALSE(effect_->_effectIsPlay);
    EXPECT_EQ(body->GetColor(colorId), Color::white()) << "white again, for the neighbour too";
    // Walls and Roof share one material yet make two entries, so the list holds renderers; the
    // shadow and the neighbour are not in it.
    EXPECT_EQ(effect_->list2().size(), 2u);
}

TEST_F(BuildEffectTest, TypeThreeAlsoColoursTheZombiesGroup) {
    SpriteRenderer* flag = Sprite("Flag", true);
    // The group is found under the building by this name, and its mesh has no tag of its own.
    auto* zombies = GameObject::Create("zombies");
    zombies->transform()->SetParent(building_->transform());
    Material* skin = NewMaterial("Skin");
    Mesh("Walker", skin, zombies);
    effect_->PlayEffect(1, 2, 1, true, 1, 3);
    Frames(5, 0.1);
    EXPECT_NEAR(flag->color().r, 1.5f, 1e-4);
    EXPECT_NEAR(skin->GetColor("_Color").r, 1.5f, 1e-4);
}

TEST_F(BuildEffectTest, SelectionDuringAPulseKeepsThePulseAndStillBobs) {
    SpriteRenderer* roof = Sprite("Roof", true);
    building_->transform()->SetLocalPosition({2, 0, 3});
    effect_->PlayEffect(1, 2, 1);
    Frames(3, 0.1);
    // The new 1 to 3 pulse is dropped because one is already playing, but the bob that goes with a
    // selection starts anyway.
    effect_->PlaySelectedEffect(1, 3, 0.5f);
    EXPECT_EQ(effect_->_effectTo, 2) << "the playing pulse is unchanged";
    // This frame is the fourth of the pulse and the first of the bob: the colour reads 1 + 0.4 =
    // 1.4, and the height is halfway through a 0.2 s bob.
    Frame(0.1);
    EXPECT_NEAR(building_->transform()->localPosition().y, 0.05f, 1e-4) << "half of 0.1 at half time";
    EXPECT_NEAR(roof->color().r, 1.4f, 1e-4) << "0.4 s into the first pulse";
    Frame(0.1);
    EXPECT_NEAR(building_->transform()->localPosition().y, 0, 1e-5);
    EXPECT_FALSE(effect_->_moveIsPlay) << "a single bob";
    EXPECT_EQ(building_->transform()->localPosition().x, 2);
    EXPECT_EQ(building_->transform()->localPosition().z, 3);
}

TEST_F(BuildEffectTest, BobLoopsByDefaultAndMoveResetGoesToTheOrigin) {
    building_->transform()->SetLocalPosition({2, 1, 3});
    effect_->PlayMoveEffect(0.1f, 0.2f);
    for (int cycle = 0; cycle < 3; ++cycle) {
        // The bob is added to the starting height: 1 + 0.1 * 0.5 = 1.05 at half time, then back to
        // 1. Three cycles would expose any drift from adding to an already raised position.
        Frame(0.1);
        EXPECT_NEAR(building_->transform()->localPosition().y, 1.05f, 1e-4);
        Frame(0.1);
        EXPECT_NEAR(building_->transform()->localPosition().y, 1, 1e-4);
    }
    EXPECT_TRUE(effect_->_moveIsPlay);
    effect_->MoveReset();
    EXPECT_EQ(building_->transform()->localPosition(), (Vector3{0, 0, 0}));
    // One more frame shows that the bob has really stopped; a running one would lift y to 0.05.
    Frame(0.1);
    EXPECT_EQ(building_->transform()->localPosition(), (Vector3{0, 0, 0}));
}

TEST_F(BuildEffectTest, ZeroLengthPulseStaysAtFromAndNeverEnds) {
    SpriteRenderer* roof = Sprite("Roof", true);
    effect_->PlayEffect(0.7f, 2, 0, false, 1, 1);
    Frames(10, 0.1);
    EXPECT_NEAR(roof->color().r, 0.7f, 1e-6);
    EXPECT_TRUE(effect_->_effectIsPlay);
}

TEST_F(BuildEffectTest, UpgradeGlowBouncesBetweenThreeAndAThirdPerFrame) {
    struct Case {
        float start;
        std::vector<float> after;  // _AllPower after each frame
    };
    const float s = BuildUpgradeEffAnim::kStep;
    // With a step of 0.0685 the first row reads 2.9685, 3.037, 2.9685. The direction turns only
    // after a value above 3 has been reached, so that value is shown for one frame.
    const Case cases[] = {
        {2.9f, {2.9f + s, 2.9f + 2 * s, 2.9f + s}},        // rises past 3, then falls
        {3.5f, {3.5f - s, 3.5f - 2 * s}},                  // above 3 at start: falling
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        auto* fx = GameObject::Create("UpgradeFx");
        // The object stays inactive until its renderers are in place, so the component wakes with
        // them already there.
        fx->SetActive(false);
        Material* glow = NewMaterial("Fxpublicmtl296_glow");
        glow->SetFloat("_AllPower", c.start);
        Renderer* r = Mesh("Glow", glow, fx);
        // This material's name lacks the Fxpublicmtl296 part, so its value must hold at 1 even
        // though the component makes an instance of it too.
        Material* other = NewMaterial("Stone");
        other->SetFloat("_AllPower", 1);
        Renderer* plain = Mesh("Stone", other, fx);
        fx->AddComponent<BuildUpgradeEffAnim>();
        fx->SetActive(true);
        for (float expected : c.after) {
            Frame();
            EXPECT_NEAR(dynamic_cast<Material*>(r->sharedMaterial())->GetFloat("_AllPower"), expected, 1e-4);
        }
        EXPECT_EQ(glow->GetFloat("_AllPower"), c.start) << "the renderer's own instance changes, not the asset";
        // A Ref reads as false once its object is destroyed, which lets the test watch the
        // instances after their renderers are gone.
        Ref<Material> instance(dynamic_cast<Material*>(r->sharedMaterial()));
        Ref<Material> plainInstance(dynamic_cast<Material*>(plain->sharedMaterial()));
        EXPECT_EQ(plainInstance->GetFloat("_AllPower"), 1);
        Object::DestroyImmediate(fx);
        Frame();
        EXPECT_FALSE(instance) << "the instances it took die with it";
        EXPECT_FALSE(plainInstance);
    }
}

TEST_F(BuildEffectTest, UpgradeGlowTurnsBelowAThirdAndSwingsInAboutFortyFrames) {
    auto* fx = GameObject::Create("UpgradeFx");
    fx->SetActive(false);
    Material* glow = NewMaterial("Fxpublicmtl296");
    glow->SetFloat("_AllPower", 3.05f);
    Renderer* r = Mesh("Glow", glow, fx);
    fx->AddComponent<BuildUpgradeEffAnim>();
    fx->SetActive(true);
    std::vector<float> v;
    for (int i = 0; i < 90; ++i) {
        // Alternating 0.01 s and 0.2 s would make the steps uneven if frame time played a part.
        Frame(i % 2 ? 0.01 : 0.2);  // per frame, whatever the frame time
        v.push_back(dynamic_cast<Material*>(r->sharedMaterial())->GetFloat("_AllPower"));
    }
    const auto low = std::min_element(v.begin(), v.end()) - v.begin();
    // After 40 steps the value is 3.05 - 2.74 = 0.31, still above 0.3; the 41st, at index 40,
    // gives 0.2415 and turns the direction. The 90 frames also cover the climb back past 3, where
    // the overshoot stays within one step.
    EXPECT_EQ(low, 40) << "falling 0.0685 a frame from 3.05 to below 0.3";
    EXPECT_LT(v[low], 0.3f);
    EXPECT_GT(v[low + 1], v[low]) << "turns to rising";
    EXPECT_LE(*std::max_element(v.begin(), v.end()), 3 + BuildUpgradeEffAnim::kStep);
}

}  // namespace
