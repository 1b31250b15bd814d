// Material values under property ids, arrays, copies, a renderer's own
// material and its property block.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include "RenderFixture.h"
#include "engine/Assets.h"
#include "engine/MaterialProperties.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace {

using namespace engine;

class MaterialPropertiesTest : public vaskor::test::RenderTest {
protected:
    // Hands the material to KeepAsset, so the plain pointer stays good after this function
    // returns. Tests that need no shared asset use a local Material instead.
    static Material* NewMaterial(const char* name) {
        auto* m = static_cast<Material*>(KeepAsset(std::make_shared<Material>("vaskor/Unit")));
        m->set_name(name);
        return m;
    }
};

TEST_F(MaterialPropertiesTest, NamesAndIdsAreOneSlot) {
    // The first request for a name gives it an id and later ones return the same, so an id can be
    // looked up once and kept.
    const int id = Shader::PropertyToID("_Tint");
    EXPECT_EQ(Shader::PropertyToID("_Tint"), id);
    EXPECT_NE(Shader::PropertyToID("_Other"), id);
    Material m;
    m.SetColor("_Tint", Color(1, 0, 0, 1));
    EXPECT_EQ(m.GetColor(id), Color(1, 0, 0, 1));
    // Integers share the slot of floats: the value set as 3 reads back as 3.0 through GetFloat.
    m.SetInt(Shader::PropertyToID("_Count"), 3);
    EXPECT_EQ(m.GetFloat("_Count"), 3.0f);
    Matrix4x4 t = Matrix4x4::TRS({1, 2, 3}, Quaternion::identity(), {1, 1, 1});
    m.SetMatrix("_World", t);
    EXPECT_EQ(m.GetMatrix(Shader::PropertyToID("_World")).GetPosition().z, 3.0f);
    EXPECT_TRUE(m.HasProperty("_World"));
    EXPECT_FALSE(m.HasProperty("_Missing"));
}

// Each name keeps its one id however many other names were asked for in
// between (on this thread or another), short, long or empty.
TEST_F(MaterialPropertiesTest, AnIdStaysItsNamesAmongMany) {
    // The two names made of p differ only in length, so a lookup that compared just the start
    // would give them one id. The empty name gets an id of its own too.
    std::vector<std::string> names{"", std::string(27, 'p'), std::string(28, 'p'), std::string(40, 'q')};
    for (int i = 0; i < 300; ++i) names.push_back("_Many" + std::to_string(i));
    std::vector<int> first;
    for (const auto& n : names) first.push_back(Shader::PropertyToID(n));
    EXPECT_EQ(std::set<int>(first.begin(), first.end()).size(), names.size());
    std::vector<int> again(names.size()), elsewhere(names.size());
    // Asks again in the opposite order, so an answer cannot depend on the name asked for just
    // before. The index is unsigned, so it is tested before it is lowered; a test for >= 0 would
    // not end.
    for (size_t i = names.size(); i-- > 0;) again[i] = Shader::PropertyToID(names[i]);
    // Joined at once, so the results are complete before they are compared and no two threads
    // touch the vector together.
    std::thread([&] {
        for (size_t i = 0; i < names.size(); ++i) elsewhere[i] = Shader::PropertyToID(names[i]);
    }).join();
    EXPECT_EQ(again, first);
    EXPECT_EQ(elsewhere, first);
}

// However many values of a kind a store holds (the first few are kept in
// place, more in a list of their own), each is found under its id, a set
// again replaces it, copies carry them all, and a cleared store is empty
// and takes values again.
TEST_F(MaterialPropertiesTest, EveryValueIsFoundHoweverMany) {
    for (int count : {1, 2, 3, 4, 5, 9}) {
        SCOPED_TRACE(count);
        MaterialPropertyStore store;
        // The same ids serve for floats, colours and vectors below, so the store must keep the
        // kinds apart under one id.
        const auto id = [](int i) { return 1000 + i; };
        for (int i = 0; i < count; ++i) {
            store.SetFloat(id(i), static_cast<float>(i));
            store.SetColor(id(i), Color(static_cast<float>(i), 0, 0, 1));
            store.SetVector(id(i), Vector4(0, static_cast<float>(i), 0, 0));
        }
        // Sets every second float again: id 2 goes from 2 to -3, while id 3 keeps 3. The new
        // values are all negative, so an old one cannot pass for them.
        for (int i = 0; i < count; i += 2) store.SetFloat(id(i), -1.0f - static_cast<float>(i));
        // Takes both ways of copying, by construction and by CopyFrom into an empty store, and
        // holds them to the same checks as the source.
        MaterialPropertyStore copied = store, merged;
        merged.CopyFrom(store);
        for (const MaterialPropertyStore* s : {&store, &copied, &merged})
            for (int i = 0; i < count; ++i) {
                ASSERT_NE(s->FindFloat(id(i)), nullptr);
                EXPECT_EQ(*s->FindFloat(id(i)), i % 2 == 0 ? -1.0f - static_cast<float>(i) : static_cast<float>(i));
                ASSERT_NE(s->FindColor(id(i)), nullptr);
                EXPECT_EQ(s->FindColor(id(i))->r, static_cast<float>(i));
                ASSERT_NE(s->FindVector(id(i)), nullptr);
                EXPECT_EQ(s->FindVector(id(i))->y, static_cast<float>(i));
            }
        EXPECT_EQ(store.FindFloat(id(count)), nullptr);
        store.Clear();
        EXPECT_TRUE(store.empty());
        EXPECT_FALSE(store.Has(id(0)));
        store.SetColor(id(count - 1), Color(0, 0, 1, 1));
        ASSERT_NE(store.FindColor(id(count - 1)), nullptr);
        EXPECT_EQ(store.FindColor(id(count - 1))->b, 1.0f);
        // Only the last id was set after the clear. It is also the first one when count is 1, so
        // that is the one case where id 0 is found.
        EXPECT_EQ(store.FindColor(id(0)) != nullptr, count == 1);
        // Clearing the source must not reach the copy, which shows that they share no storage.
        EXPECT_NE(copied.FindColor(id(0)), nullptr);
    }
}

TEST_F(MaterialPropertiesTest, AnArrayKeepsTheLengthOfItsFirstSet) {
    vaskor::test::ConsoleCapture log;
    const int id = Shader::PropertyToID("_Offsets");
    MaterialPropertyBlock b;
    const float first[] = {1, 2, 3};
    const float longer[] = {4, 5, 6, 7, 8};
    const float shorter[] = {9};
    EXPECT_TRUE(b.SetFloatArray(id, first));
    // The result is false because the values were cut, but the first three are still stored.
    EXPECT_FALSE(b.SetFloatArray(id, longer));
    EXPECT_EQ(*b.GetFloatArray(id), (std::vector<float>{4, 5, 6}));
    EXPECT_TRUE(log.Contains("Property (_Offsets) exceeds previous array size (5 vs 3). Cap to previous size."));
    EXPECT_TRUE(b.SetFloatArray(id, shorter));
    // A shorter set counts as success and fills only the front, so 5 and 6 stay from the set
    // before. Code that needs them gone has to write the full length.
    EXPECT_EQ(*b.GetFloatArray(id), (std::vector<float>{9, 5, 6}));

    Material m;
    const Vector4 vs[] = {{1, 0, 0, 0}, {0, 1, 0, 0}};
    m.SetVectorArray(id, vs);
    const Vector4 more[] = {{2, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 2, 0}};
    m.SetVectorArray(id, more);
    // A material follows the same rule as a block: the first set fixed the length at 2, and the
    // third vector is dropped.
    EXPECT_EQ(m.GetVectorArray(id).size(), 2u);
}

TEST_F(MaterialPropertiesTest, CopiesCarryEveryValueAndStayApart) {
    Material* src = NewMaterial("Knight");
    src->SetFloat("_Gray", 0.5f);
    src->EnableKeyword("FX_ON");
    src->enableInstancing = true;
    src->renderQueue = 2100;
    // Unlike CopyPropertiesFromMaterial below, this makes a new material that starts with the
    // source's name, values, flags and queue.
    Material* copy = Material::CreateCopy(*src);
    EXPECT_EQ(copy->name(), "Knight");
    EXPECT_EQ(copy->GetFloat("_Gray"), 0.5f);
    EXPECT_TRUE(copy->enableInstancing);
    EXPECT_EQ(copy->renderQueue, 2100);
    copy->SetFloat("_Gray", 1.0f);
    EXPECT_EQ(src->GetFloat("_Gray"), 0.5f);

    Material other;
    other.SetFloat("_Gray", 0.25f);
    other.SetColor("_Tint", Color(0, 1, 0, 1));
    other.EnableKeyword("TEAM");
    copy->CopyPropertiesFromMaterial(other);
    EXPECT_EQ(copy->GetFloat("_Gray"), 0.25f);
    EXPECT_EQ(copy->GetColor("_Tint"), Color(0, 1, 0, 1));
    EXPECT_TRUE(copy->IsKeywordEnabled("TEAM"));
    // Copying properties adds to the keywords instead of replacing them. FX_ON came from the first
    // source and stays on, although the other material does not have it.
    EXPECT_TRUE(copy->IsKeywordEnabled("FX_ON"));
}

TEST_F(MaterialPropertiesTest, ARenderersOwnMaterialIsMadeOnceAndOnlyForIt) {
    Material* shared = NewMaterial("Body");
    auto* a = MakeBox("A", {0, 0, 5});
    auto* b = MakeBox("B", {0, 0, 5});
    a->set_sharedMaterial(shared);
    b->set_sharedMaterial(shared);
    // The first call copies the shared material and puts the copy in this renderer's slot, so
    // sharedMaterial returns it from then on. Changes made through it do not reach the other
    // renderer.
    Material* own = a->material();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->name(), "Body (Instance)");
    EXPECT_EQ(a->material(), own);
    EXPECT_EQ(a->sharedMaterial(), own);
    EXPECT_EQ(b->sharedMaterial(), shared);
    auto* none = MakeBox("C", {0, 0, 5});
    // With no shared material there is nothing to copy, so the answer is null and callers must
    // check for it.
    EXPECT_EQ(none->material(), nullptr);
}

TEST_F(MaterialPropertiesTest, PropertyBlocksCrossAsCopies) {
    auto* r = MakeBox("A", {0, 0, 5});
    MaterialPropertyBlock b;
    b.SetFloat("_FrameIndex", 5);
    r->SetPropertyBlock(b);
    b.SetFloat("_FrameIndex", 9);  // the renderer keeps its copy
    MaterialPropertyBlock out;
    // Fills the caller's block with a copy, so changes to it need another SetPropertyBlock before
    // the renderer sees them.
    r->GetPropertyBlock(out);
    EXPECT_EQ(out.GetFloat("_FrameIndex"), 5.0f);
    EXPECT_TRUE(r->HasPropertyBlock());
    out.Clear();
    // Setting an empty block is how a renderer gets rid of its own; afterwards it reports having
    // none.
    r->SetPropertyBlock(out);
    EXPECT_FALSE(r->HasPropertyBlock());
}

}  // namespace
