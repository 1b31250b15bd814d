/*
 * Builds small ui and scenes bundles from JSON text, loads them, and checks what comes out when
 * templates are instantiated and scene descriptions are built. Two test components take the JSON
 * data through ApplyTemplateData, and Label also notes what it saw when it woke, which lets the
 * tests compare the order of the two hooks. The fixture registers both classes before anything is
 * built, because components are made by class name through the factory. The tests then look at the
 * copies, at the loaded assets behind them and at the console.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "BundleFixture.h"
#include "engine/Assets.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace {

using namespace engine;
using vaskor::test::BundleTest;

// Holds names in waking order. It outlives a single test, so SetUp has to clear it or counts would
// include objects of an earlier test.
std::vector<std::string> gAwakeLog;

class Label : public MonoBehaviour {
    ENGINE_CLASS("Test.Bundles.Label")
public:
    std::string text;
    int size = 0;
    Ref<Material> material;
    // A copy of text taken when Awake runs. Looking at text afterwards could not tell whether the
    // data came before or after waking.
    std::string textSeenInAwake;
    void ApplyTemplateData(const nlohmann::json& f) override {
        text = f.value("text", "");
        size = f.value("size", 0);
        // The material is read only when the field is an object with an $asset key; otherwise the
        // reference stays empty. The path is searched in the bundles already loaded, and the
        // dynamic_cast turns an asset of another class into null.
        if (auto m = f.find("material"); m != f.end() && m->contains("$asset"))
            material = Ref<Material>(dynamic_cast<Material*>(
                AssetBundle::LoadFromLoadedBundles((*m)["$asset"].get<std::string>(), Type::Of<Material>())));
    }

protected:
    void Awake() override {
        textSeenInAwake = text;
        gAwakeLog.push_back(gameObject()->name());
    }
};

class Spinner : public MonoBehaviour {
    ENGINE_CLASS("Test.Bundles.Spinner")
public:
    float speed = 0;
    void ApplyTemplateData(const nlohmann::json& f) override {
        // Lets a template provoke an exception from inside the hook. The throw comes before speed
        // is read, so speed keeps its 0.
        if (f.contains("boom")) throw std::runtime_error("bad data");
        speed = f.value("speed", 0.0f);
    }
};

class Templates : public BundleTest {
protected:
    // Sources are written first, then built, then loaded. Files under ui/ end up in one bundle and
    // those under scenes/ in another, and only the ui bundle is loaded here.
    void SetUp() override {
        BundleTest::SetUp();
        ComponentFactory::Register<Label>();
        ComponentFactory::Register<Spinner>();
        gAwakeLog.clear();
        Write("ui/Red.mat.m3d", R"({"kind":"material","shader":"s","properties":{"_Color":{"color":[1,0,0,1]}}})");
        // One template covers many cases: a class the factory does not know, a disabled component,
        // a grandchild with its own layer and an inactive child.
        Write("ui/Panel.prefab.m3d", R"({"kind":"template","name":"Panel","layer":5,"tag":"UI",
          "position":[1,2,3],"euler":[0,90,0],"scale":[2,2,2],
          "components":[{"type":"Test.Bundles.Label","data":{"text":"Hello","size":14,"material":{"$asset":"ui/Red.mat"}}},
                        {"type":"Missing.Class"}],
          "children":[
            {"name":"Body","components":[{"type":"Test.Bundles.Spinner","enabled":false,"data":{"speed":3.5}}],
             "children":[{"name":"Deep","layer":7,"components":[{"type":"Test.Bundles.Label","data":{"text":"deep"}}]}]},
            {"name":"Hidden","active":false,"components":[{"type":"Test.Bundles.Label","data":{"text":"h"}}]}]})");
        Write("scenes/Main.scene.m3d", R"({"kind":"scene","name":"Main","roots":[
          {"name":"World","components":[{"type":"Test.Bundles.Label","data":{"text":"w"}}]},
          {"name":"Camera","position":[0,10,-10]}]})");
        // The boom key makes Spinner throw while this template is being built.
        Write("ui/Broken.prefab.m3d", R"({"kind":"template","components":[{"type":"Test.Bundles.Spinner","data":{"boom":1}}]})");
        BuildOk();
        ui_ = AssetBundle::LoadFromFile(bundleFile("ui.motor3d.bytes"));
        ASSERT_NE(ui_, nullptr);
    }
    AssetBundle* ui_ = nullptr;
};

TEST_F(Templates, InstantiateBuildsTheTreeWithComponentsFromTheFactory) {
    // A template answers the scene-object type as well as its own.
    Object* asObject = ui_->LoadAsset("Assets/ui/Panel.prefab", Type::Of<GameObject>());
    auto* prefab = ui_->LoadAsset<Prefab>("Assets/ui/Panel.prefab");
    ASSERT_NE(prefab, nullptr);
    EXPECT_EQ(asObject, prefab);

    auto* root = static_cast<GameObject*>(Instantiate(prefab));
    ASSERT_NE(root, nullptr);
    // The copy takes the template's name with (Clone) added, so Panel becomes Panel(Clone).
    EXPECT_EQ(root->name(), "Panel(Clone)");
    EXPECT_EQ(root->layer(), 5);
    EXPECT_EQ(root->tag(), "UI");
    EXPECT_EQ(root->transform()->localPosition(), (Vector3{1, 2, 3}));
    EXPECT_EQ(root->transform()->localScale(), (Vector3{2, 2, 2}));
    // The angle gets a tolerance of 0.001, unlike position and scale, which must match exactly.
    EXPECT_NEAR(root->transform()->localEulerAngles().y, 90.0f, 1e-3);
    EXPECT_EQ(root->scene(), Engine::ActiveScene());

    auto* label = root->GetComponent<Label>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "Hello");
    EXPECT_EQ(label->size, 14);
    EXPECT_EQ(label->textSeenInAwake, "Hello");  // data arrives before Awake
    // The template names this material as ui/Red.mat, without the leading Assets/, and it must be
    // found all the same.
    ASSERT_TRUE(label->material);
    EXPECT_EQ(label->material->GetColor("_Color"), (Color{1, 0, 0, 1}));
    // An unknown class costs only that component: its name reaches the console and the rest of the
    // tree is built.
    EXPECT_TRUE(console_->Contains("Missing.Class"));

    ASSERT_EQ(root->transform()->childCount(), 2);
    GameObject* body = root->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(body->name(), "Body");
    auto* spinner = body->GetComponent<Spinner>();
    ASSERT_NE(spinner, nullptr);
    EXPECT_FLOAT_EQ(spinner->speed, 3.5f);
    // A disabled component is still created and still receives its data.
    EXPECT_FALSE(spinner->enabled());
    GameObject* deep = root->transform()->Find("Body/Deep")->gameObject();
    EXPECT_EQ(deep->layer(), 7);
    EXPECT_EQ(deep->GetComponent<Label>()->text, "deep");

    GameObject* hidden = root->transform()->Find("Hidden")->gameObject();
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_EQ(std::count(gAwakeLog.begin(), gAwakeLog.end(), "Hidden"), 0);  // inactive: not woken
    // Data reaches an inactive object at build time although Awake has not run; activating it then
    // wakes it.
    EXPECT_EQ(hidden->GetComponent<Label>()->text, "h");
    hidden->SetActive(true);
    EXPECT_EQ(gAwakeLog.back(), "Hidden");

    // A second copy is independent; the template itself is untouched.
    auto* second = Instantiate(prefab, body->transform());
    // This copy is built below Body of the first one, so it also shows that a parent can be given.
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->transform()->parent(), body->transform());
    EXPECT_NE(second->GetComponent<Label>(), label);
    // The (Clone) suffix went to the copies and not into the template's own node.
    EXPECT_EQ(prefab->root.name, "Panel");
}

TEST_F(Templates, CopiesOutliveTheBundleAndObjectsCannotBeCopiedBlindly) {
    auto* prefab = ui_->LoadAsset<Prefab>("Assets/ui/Panel.prefab");
    // The references turn false when their object is destroyed, which is how the test tells the
    // asset's end from the copy's survival.
    Ref<GameObject> copy(Instantiate(prefab));
    Ref<Prefab> asset(prefab);
    ui_->Unload(true);
    // The bundle is gone after the unload, so the pointer is cleared to keep later code from
    // reaching through it.
    ui_ = nullptr;
    EXPECT_FALSE(asset);
    EXPECT_TRUE(copy);
    // A built object copies from its authored form, which it keeps itself:
    // the template is gone, and what changed since the build is not copied.
    copy->set_layer(9);
    // The casts to Object* go through the general form of Instantiate, whose result has to be cast
    // back to GameObject.
    auto* again = dynamic_cast<GameObject*>(Instantiate(static_cast<Object*>(copy.get())));
    ASSERT_NE(again, nullptr);
    // The suffix is added again: a copy of Panel(Clone) is called Panel(Clone)(Clone).
    EXPECT_EQ(again->name(), copy->name() + "(Clone)");
    // The template gave layer 5 and the live object was set to 9, so a 9 here would mean that live
    // state had been copied.
    EXPECT_NE(again->layer(), 9);
    EXPECT_EQ(again->transform()->childCount(), copy->transform()->childCount());
    // A plain scene object has no data to copy from.
    EXPECT_EQ(Instantiate(static_cast<Object*>(GameObject::Create("Plain"))), nullptr);
    EXPECT_TRUE(console_->Contains("cannot be copied"));
    // Null in gives null out, without a crash.
    EXPECT_EQ(Instantiate(static_cast<Object*>(nullptr)), nullptr);
    Object::Destroy(copy.get());
    // Destroy is followed by one frame before the reference is checked, which gives the
    // destruction its turn to run.
    Frame();
    EXPECT_FALSE(copy);
}

TEST_F(Templates, ThrowingDataHookIsLoggedAndTheObjectStillBuilds) {
    auto* prefab = ui_->LoadAsset<Prefab>("Assets/ui/Broken.prefab");
    ASSERT_NE(prefab, nullptr);
    GameObject* go = Instantiate(prefab);
    ASSERT_NE(go, nullptr);
    // The exception costs the component its data, not its place on the object.
    EXPECT_NE(go->GetComponent<Spinner>(), nullptr);
    EXPECT_TRUE(console_->Contains("bad data"));
}

TEST_F(Templates, SceneDescriptionBuildsIntoAScene) {
    AssetBundle* scenes = AssetBundle::LoadFromFile(bundleFile("scenes.motor3d.bytes"));
    ASSERT_NE(scenes, nullptr);
    auto* desc = scenes->LoadAsset<SceneAsset>("Assets/scenes/Main.scene");
    ASSERT_NE(desc, nullptr);
    EXPECT_EQ(desc->sceneName, "Main");
    Scene* scene = Engine::CreateScene("Main", "Assets/scenes/Main.scene");
    // The caller makes the scene first; BuildInto fills it and returns the roots it made. They
    // must be the scene's only roots, in the order of the description.
    auto roots = desc->BuildInto(scene);
    ASSERT_EQ(roots.size(), 2u);
    auto inScene = scene->GetRootGameObjects();
    ASSERT_EQ(inScene.size(), 2u);
    EXPECT_EQ(inScene[0]->name(), "World");
    EXPECT_EQ(inScene[1]->transform()->position(), (Vector3{0, 10, -10}));
    EXPECT_EQ(inScene[0]->GetComponent<Label>()->text, "w");
}

}  // namespace
