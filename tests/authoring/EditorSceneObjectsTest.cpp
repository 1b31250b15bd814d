// The editor's scene-object wrapper, its template holder, and the JSON
// reader and writer of map files.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "authoring/AdventureMap.h"
#include "authoring/BaseGameObject.h"
#include "authoring/CellTemplate.h"
#include "authoring/JsonUtils.h"
#include "authoring/LoaderManager.h"
#include "authoring/ResourceManager.h"
#include "engine/GameObject.h"
#include "support/EngineFixture.h"

namespace vaskor::test {
namespace {

using engine::Vector3;
using tools::BaseGameObject;

// Checks three helpers that sit on the engine: a wrapper whose setters act on its scene object, a
// holder that keeps the cell template alive, and the JSON functions over real files in the test's
// directory. The object tests watch lifetimes through engine Refs, which turn false when their
// object is gone. Destruction and asset release take effect at a later step, a frame or
// UnloadUnusedAssets, so the tests run that step before looking.
class EditorSceneObjects : public EngineTest {
protected:
    void TearDown() override {
        // The template holder would outlive a single test, so it is let go here, before the engine
        // fixture comes down.
        tools::ResourceManager::Release();
        EngineTest::TearDown();
    }
};

TEST_F(EditorSceneObjects, SetParentPutsTheObjectOnTheParentsOrigin) {
    auto* parent = engine::GameObject::Create("Parent");
    parent->transform()->SetPosition({4, 1, -2});
    parent->transform()->SetEulerAngles({0, 45, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    BaseGameObject w;
    w.Init("Wrapped");
    ASSERT_NE(w.gameObject.get(), nullptr);
    EXPECT_EQ(w.gameObject->name(), "Wrapped");
    EXPECT_EQ(w.transform->parent(), nullptr);
    w.set_position({10, 5, 3});
    w.set_localScale({3, 0.5f, 7});
    w.set_localEulerAngles({10, 20, 30});

    // The parent is moved, turned and scaled, and the wrapper has its own position, rotation and
    // scale, so all three local values have to be reset for the object to land on the parent.
    // Keeping the world pose instead would fail the checks below.
    w.SetParent(parent->transform());
    EXPECT_EQ(w.mParent.get(), parent->transform());
    EXPECT_EQ(w.transform->parent(), parent->transform());
    EXPECT_EQ(w.localPosition(), Vector3::zero());
    EXPECT_EQ(w.transform->localScale(), Vector3::one());
    const engine::Quaternion q = w.transform->localRotation();
    EXPECT_FLOAT_EQ(q.w, 1);
    EXPECT_FLOAT_EQ(q.x * q.x + q.y * q.y + q.z * q.z, 0);
    EXPECT_LT((w.position() - parent->transform()->position()).Magnitude(), 1e-5f);

    EXPECT_TRUE(w.visible());
    parent->SetActive(false);
    EXPECT_TRUE(w.visible());  // its own flag, not the hierarchy's
    w.set_visible(false);
    EXPECT_FALSE(w.visible());
    EXPECT_FALSE(w.gameObject->activeSelf());

    engine::Ref<engine::GameObject> child(engine::GameObject::Create("Child"));
    child->transform()->SetParent(w.transform.get());
    // A second Ref, to see the object go: destruction is complete after the next frame and takes
    // the child along.
    engine::Ref<engine::GameObject> object = w.gameObject;
    w.Dispose();
    Frame();
    EXPECT_FALSE(object);
    EXPECT_FALSE(child);
    EXPECT_FALSE(w.visible());
    w.set_position({1, 1, 1});  // a disposed wrapper ignores changes
    w.SetParent(parent->transform());
}

TEST_F(EditorSceneObjects, ACellTemplateGivenByOtherMeansIsKeptAliveWhileHeld) {
    // The loader yields nothing, so the holder starts without a template.
    EXPECT_EQ(tools::LoaderManager::Load<engine::Object>(tools::ResourceManager::kGridTemplatePath), nullptr);
    EXPECT_EQ(tools::ResourceManager::I().pfGrid(), nullptr);

    auto prefab = std::make_shared<engine::Prefab>();
    engine::Object* kept = engine::KeepAsset(prefab);
    engine::Ref<engine::Object> ref(kept);
    // Dropping the test's own pointer leaves it to the holder to keep the asset through the
    // unload.
    prefab.reset();
    tools::ResourceManager::I().set_pfGrid(kept);
    engine::Resources::UnloadUnusedAssets();
    EXPECT_TRUE(ref);
    EXPECT_EQ(tools::ResourceManager::I().pfGrid(), kept);
    tools::ResourceManager::I().set_pfGrid(nullptr);
    engine::Resources::UnloadUnusedAssets();
    EXPECT_FALSE(ref);
}

TEST_F(EditorSceneObjects, TheJsonReaderReadsTheFileWithoutChangingItAndWarnsForAnUnreadablePath) {
    const std::string path = dir_.str() + "/map.json";
    const std::string text = "{\"width\": 100, \"height\": 100}";
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the file's write time is taken.
    std::ofstream(path, std::ios::binary) << text;
    const auto before = std::filesystem::last_write_time(path);
    EXPECT_EQ(tools::JsonUtils::GetJson<tools::tpl_adventure_point>(path), nullptr);
    EXPECT_FALSE(tools::JsonUtils::GetJsonList<tools::MapAreaData>(path).has_value());
    std::ifstream in(path, std::ios::binary);
    std::stringstream after;
    after << in.rdbuf();
    EXPECT_EQ(after.str(), text);
    EXPECT_EQ(std::filesystem::last_write_time(path), before);
    EXPECT_EQ(tools::JsonUtils::ReadText(path, "test"), text);
    EXPECT_FALSE(console_->Contains("JsonUtils"));

    // An empty path, a missing file and a directory each fail to read. The log is cleared for each
    // path, so the count of 2 is one warning from each reader.
    for (const std::string& bad : {std::string(), dir_.str() + "/missing.json", dir_.str()}) {
        console_->Clear();
        tools::JsonUtils::GetJson<tools::tpl_adventure_point>(bad);
        tools::JsonUtils::GetJsonList<tools::MapAreaData>(bad);
        EXPECT_EQ(console_->Texts(engine::LogType::Warning).size(), 2u) << "'" << bad << "'";
    }

    // The writer yields the empty text.
    tools::MapAreaData area;
    area.id = 3;
    area.name = "north";
    EXPECT_EQ(tools::JsonUtils::ToJson(area), "");
}

}  // namespace
}  // namespace vaskor::test
