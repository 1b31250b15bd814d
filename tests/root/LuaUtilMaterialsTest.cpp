// LuaUtil's sort orders, materials, textures and mesh buffers, driven from
// Lua over small scenes built here.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "content/ShaderHelper.h"
#include "engine/Assets.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "render/order/ParticleMask.h"
#include "root/LuaUtilFixture.h"

namespace vaskor::test {
namespace {

using engine::GameObject;
using engine::Material;
using engine::MeshRenderer;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// KeepAsset holds the shared pointer, so the raw pointer returned here stays valid after the
// function ends. It hands the asset back as a base type, hence the cast.
Material* NewMaterial(const std::string& shader, const std::string& name) {
    auto* m = static_cast<Material*>(engine::KeepAsset(std::make_shared<Material>(shader)));
    m->set_name(name);
    return m;
}

// Kept alive in the same way as the materials. The name matters, because the clip variants are
// looked up by it.
engine::Shader* NewShader(const std::string& name) {
    auto s = std::make_shared<engine::Shader>();
    s->set_name(name);
    return static_cast<engine::Shader*>(engine::KeepAsset(s));
}

// Lists the materials in slot order. An empty slot appears as "none", so a comparison shows a gap
// instead of dereferencing null.
std::vector<std::string> Names(const engine::Renderer& r) {
    std::vector<std::string> out;
    for (engine::Object* m : r.sharedMaterials()) out.push_back(m ? m->name() : "none");
    return out;
}

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class LuaUtilMaterialsTest : public LuaUtilTest {};

TEST_F(LuaUtilMaterialsTest, SortOrdersReachActiveOrAllDescendantsAsEachMemberSays) {
    GameObject* root = GameObject::Create("Root");
    auto* own = root->AddComponent<MeshRenderer>();
    GameObject* hidden = Child("Hidden", root);
    // The inactive branch holds a renderer, a sprite, a sorting group and, further down, a canvas.
    // Each call below shows by these whether it reaches inactive objects.
    hidden->SetActive(false);
    auto* hiddenRenderer = hidden->AddComponent<MeshRenderer>();
    auto* hiddenSprite = hidden->AddComponent<engine::SpriteRenderer>();
    auto* hiddenGroup = hidden->AddComponent<engine::SortingGroup>();
    GameObject* shown = Child("Shown", root);
    auto* sprite = shown->AddComponent<engine::SpriteRenderer>();
    auto* canvas = engine::ui::CreateUIObject("Canvas", hidden->transform())->AddComponent<engine::ui::Canvas>();
    Set("root", root);

    Do("LuaUtil.SetRendererSortingOrder(root, 7)");
    EXPECT_EQ(own->sortingOrder(), 7);
    EXPECT_EQ(sprite->sortingOrder(), 7);
    EXPECT_EQ(hiddenRenderer->sortingOrder(), 0) << "inactive descendants keep their order";
    EXPECT_EQ(Eval("LuaUtil.GetRendererSortingOrder(root)"), "7");

    // One name, two forms: a number sets, a boolean steps by one.
    Do("LuaUtil.SetSpriteRendererSortingOrder(root, 5)");
    EXPECT_EQ(sprite->sortingOrder(), 5);
    EXPECT_EQ(hiddenSprite->sortingOrder(), 5);
    // Two steps up and one down from 5 end at 6. The inactive sprite takes the same steps.
    Do("LuaUtil.SetSpriteRendererSortingOrder(root, true) LuaUtil.SetSpriteRendererSortingOrder(root, true) "
       "LuaUtil.SetSpriteRendererSortingOrder(root, false)");
    EXPECT_EQ(sprite->sortingOrder(), 6);
    EXPECT_EQ(hiddenSprite->sortingOrder(), 6);
    EXPECT_EQ(own->sortingOrder(), 7) << "mesh renderers are not sprite renderers";

    // Reaches renderers, sorting groups and canvases alike, inactive ones included; the checks
    // cover one of each kind.
    Do("LuaUtil.SetEffectSortOrder(root, 3)");
    for (int order : {canvas->sortingOrder(), hiddenRenderer->sortingOrder(), hiddenGroup->sortingOrder(), own->sortingOrder()})
        EXPECT_EQ(order, 3);

    // The first sorting group is looked for among active objects only.
    Do("LuaUtil.SetSortingGroupValue(root, 9)");
    // The active child has no group yet, so the call finds none and the inactive one keeps the 3
    // from the effect call.
    EXPECT_EQ(hiddenGroup->sortingOrder(), 3);
    auto* shownGroup = shown->AddComponent<engine::SortingGroup>();
    Do("LuaUtil.SetSortingGroupValue(root, 9)");
    EXPECT_EQ(shownGroup->sortingOrder(), 9);

    GameObject* bare = GameObject::Create("Bare");
    Set("bare", bare);
    // An object without a renderer reports 0, which cannot be told from a real order of 0.
    EXPECT_EQ(Eval("LuaUtil.GetRendererSortingOrder(bare)"), "0");
    // The two canvas calls differ when the canvas is missing: this one raises an error that names
    // the object, the next does nothing.
    EXPECT_THAT(Error("LuaUtil.SetCanvasOverrideSorting(bare, true, false)"), HasSubstr("Bare has no canvas"));
    Do("LuaUtil.SetCanvasSortOrder(bare, 4)");  // no canvas: nothing
}

TEST_F(LuaUtilMaterialsTest, MaterialsAreAddedFirstAndDeletedByIndex) {
    GameObject* go = GameObject::Create("Unit");
    auto* r = go->AddComponent<MeshRenderer>();
    Material* a = NewMaterial("vaskor/Unit", "a");
    Material* b = NewMaterial("vaskor/Unit", "b");
    r->set_sharedMaterials({a, b});
    Set("go", go);
    Set("m", NewMaterial("vaskor/Outline", "m"));

    // The rows run in order on one list. Indices count from 0: after m is put in front there are
    // three entries, so 3 is just past the end and is logged, while -1 is ignored. Deleting 0 then
    // takes m away again. Where logged is null the console is not checked.
    struct Case {
        const char* call;
        std::vector<std::string> after;
        const char* logged;
    } cases[] = {
        {"LuaUtil.AddMaterial(go, m)", {"m", "a", "b"}, nullptr},
        {"LuaUtil.AddMaterial(go, nil)", {"m", "a", "b"}, nullptr},
        {"LuaUtil.DelMaterial(go, 3)", {"m", "a", "b"}, "索引超出数组长度！！"},
        {"LuaUtil.DelMaterial(go, -1)", {"m", "a", "b"}, nullptr},
        {"LuaUtil.DelMaterial(go, 0)", {"a", "b"}, nullptr},
        {"LuaUtil.DelMaterial(nil, 0)", {"a", "b"}, nullptr},
    };
    for (const Case& c : cases) {
        // Cleared for each row, so that a message from an earlier call cannot satisfy a later
        // check.
        console_->Clear();
        Do(c.call);
        EXPECT_EQ(Names(*r), c.after) << c.call;
        // The message is looked for after the list was compared, so a refused index must both
        // leave the list alone and be reported.
        if (c.logged) EXPECT_TRUE(console_->Contains(c.logged)) << c.call;
    }

    // ChangeMaterial replaces the list of every active renderer.
    Do("LuaUtil.ChangeMaterial(go, m)");
    EXPECT_THAT(Names(*r), ElementsAre("m"));
}

TEST_F(LuaUtilMaterialsTest, GetMaterialHandsOutTheOwnInstanceOrWarns) {
    GameObject* go = GameObject::Create("Unit");
    auto* r = go->AddComponent<MeshRenderer>();
    Material* shared = NewMaterial("vaskor/Unit", "skin");
    r->set_sharedMaterial(shared);
    Set("go", go);
    Do("mat = LuaUtil.GetMaterial(go) LuaUtil.SetShaderColor(mat, '_Color', 1, 0, 0)");
    // Reading the renderer's material from C++ gives the same instance the script was handed, so
    // the colour set from Lua can be seen on it.
    Material* own = r->material();
    // Stops the test here, since the checks on the shared asset mean nothing if both are one
    // object.
    ASSERT_NE(own, shared);
    // The script gave three components; alpha comes out as 1.
    EXPECT_EQ(own->GetColor("_Color"), engine::Color(1, 0, 0, 1));
    EXPECT_FALSE(shared->HasProperty("_Color")) << "the shared asset stays as it was";

    // By property id, the same slot.
    Do("LuaUtil.SetShaderColor(mat, " + std::to_string(engine::Shader::PropertyToID("_Color")) + ", 0, 1, 0)");
    // Green in place of red shows that the id and the name address one property.
    EXPECT_EQ(own->GetColor("_Color"), engine::Color(0, 1, 0, 1));

    // SetWarObjColor paints the shared materials of the object and its children.
    GameObject* war = GameObject::Create("War");
    Material* wall = NewMaterial("vaskor/Unit", "wall");
    // The renderer sits on the child and War itself has none, so both calls below have to search
    // the descendants.
    Child("Tower", war)->AddComponent<MeshRenderer>()->set_sharedMaterial(wall);
    Set("war", war);
    Do("LuaUtil.SetWarObjColor(war, '_Tint', 0, 0, 1) copy = LuaUtil.CreatMaterial(war)");
    EXPECT_EQ(wall->GetColor("_Tint"), engine::Color(0, 0, 1, 1));
    // The copy carries the name of the child's material. A nil object gives nil and no error.
    EXPECT_EQ(Eval("copy.name"), "wall");
    EXPECT_EQ(Eval("LuaUtil.CreatMaterial(nil)"), "nil");

    GameObject* bare = GameObject::Create("Bare");
    Set("bare", bare);
    // A missing renderer is no script error: the call returns nil and logs the object's name.
    EXPECT_EQ(Eval("LuaUtil.GetMaterial(bare)"), "nil");
    EXPECT_TRUE(console_->Contains("couldn't find renderer in gameobject name = Bare"));
}

TEST_F(LuaUtilMaterialsTest, TransparentPbrTakesOnlyStandardPbrMaterials) {
    // The first two rows show that the shader name may go on after "Standard"; "vaskor/PBR" alone
    // is not enough. An empty shader name has a message of its own.
    struct Case {
        const char* shader;
        const char* error;  // nullptr: converted
    } cases[] = {
        {"vaskor/PBR/Standard", nullptr},
        {"vaskor/PBR/StandardSkin", nullptr},
        {"vaskor/PBR", "Origin material shader not PBR!!"},
        {"Legacy/Diffuse", "Origin material shader not PBR!!"},
        {"", "Origin material shader is null!!"},
    };
    for (const Case& c : cases) {
        console_->Clear();
        // Each row gets a fresh material, so a converted one cannot affect the next.
        Material* m = NewMaterial(c.shader, "body");
        // Switched on beforehand to show that the conversion turns it off: the keyword list below
        // must hold the premultiply keyword and nothing else.
        m->EnableKeyword("_ALPHABLEND_ON");
        Set("m", m);
        // On success the script gets back the very material it passed in, changed in place. A
        // refusal returns something other than m.
        const std::string result = Eval("LuaUtil.GetTransparentPBR(m) == m");
        if (!c.error) {
            EXPECT_EQ(result, "true") << c.shader;
            EXPECT_EQ(m->GetTag("RenderType"), "Transparent");
            EXPECT_EQ(m->GetInt("_SrcBlend"), 1);
            EXPECT_EQ(m->GetInt("_DstBlend"), 10);
            EXPECT_EQ(m->GetInt("_ZWrite"), 1);
            EXPECT_THAT(m->shaderKeywords(), ElementsAre("_ALPHAPREMULTIPLY_ON"));
            EXPECT_EQ(m->renderQueue, 3100);
        } else {
            EXPECT_EQ(result, "false") << c.shader;
            EXPECT_TRUE(console_->Contains(c.error)) << c.shader;
            // -1 is the queue of a material that has not been given one, so a refused material was
            // not half converted.
            EXPECT_EQ(m->renderQueue, -1) << c.shader;
        }
    }
    EXPECT_EQ(Eval("LuaUtil.GetTransparentPBR(nil)"), "nil");
    EXPECT_TRUE(console_->Contains("Origin material is null!!"));
}

TEST_F(LuaUtilMaterialsTest, DudObjectsSwitchTheirOwnMaterialsToRegisteredClipVariants) {
    // The shader registry is shared between tests. It is emptied here, so that just the variant
    // added next can be found, and again at the end.
    content::ShaderHelper::Clear();
    // There is a clip variant for the building shader but none for glass, which sends the two
    // slots of one renderer down different paths.
    content::ShaderHelper::AddShader(NewShader("vaskor/Building-Clip"));
    Material* building = NewMaterial("vaskor/Building", "building");
    Material* glass = NewMaterial("vaskor/Glass", "glass");
    GameObject* root = GameObject::Create("City");
    auto* dud = Child("House_DUD_01", root)->AddComponent<MeshRenderer>();
    // Two slots show that a missing variant affects its own slot and not the rest of the renderer.
    dud->set_sharedMaterials({building, glass});
    auto* plain = Child("House_02", root)->AddComponent<MeshRenderer>();
    // Uses the same shared building material as the marked house, so a change made to the asset
    // instead of an instance would show up here too.
    plain->set_sharedMaterial(building);
    Set("root", root);

    // The target name is the current shader name with "-Clip" added; the second argument has no
    // influence on the result.
    Do("LuaUtil.SetDUDMaterials(root, 'ignored')");
    std::vector<std::string> shaders;
    // sharedMaterials gives plain object pointers, so each has to be cast back to read its shader
    // name.
    for (engine::Object* m : dud->sharedMaterials()) shaders.push_back(static_cast<Material*>(m)->shaderName());
    EXPECT_THAT(shaders, ElementsAre("vaskor/Building-Clip", "vaskor/Glass"));
    EXPECT_TRUE(console_->Contains("未找到名为 vaskor/Glass-Clip 的shader"));
    EXPECT_EQ(building->shaderName(), "vaskor/Building") << "own instances change, not the shared asset";
    EXPECT_EQ(plain->sharedMaterial(), building) << "objects without \"DUD\" are left alone";
    content::ShaderHelper::Clear();
}

TEST_F(LuaUtilMaterialsTest, MeshBuffersFillMeshesAndRefuseIndicesOutsideThem) {
    GameObject* go = GameObject::Create("Quad");
    auto* filter = go->AddComponent<engine::MeshFilter>();
    auto* mesh = static_cast<engine::Mesh*>(engine::KeepAsset(std::make_shared<engine::Mesh>()));
    // The filter and the global mesh are one object, so writes through the game object and writes
    // through the mesh can both be checked on this pointer.
    filter->set_mesh(mesh);
    Set("go", go);
    Set("mesh", mesh);
    // ipairs counts from 1 and the buffers from 0, hence i - 1. Each texture coordinate takes the
    // corner's x and z, so corner 4 at (0, 0, 1) gets (0, 1). Vertices are handed over before the
    // triangles that index them.
    Do(R"(
        local corners = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}
        for i, c in ipairs(corners) do
            LuaUtil.SetVertices4XYZ(i - 1, c[1], c[2], c[3])
            LuaUtil.SetUvs4(i - 1, c[1], c[3])
        end
        LuaUtil.SetVertices4Mesh(mesh)
        LuaUtil.SetUvs4Mesh(mesh)
        LuaUtil.SetMeshTriangles6(mesh, 0, 2, 1, 0, 3, 2))");
    // Stops on a wrong size, because the next lines index into the vectors.
    ASSERT_EQ(mesh->vertices.size(), 4u);
    EXPECT_EQ(mesh->vertices[2], engine::Vector3(1, 0, 1));
    EXPECT_EQ(mesh->uv[3], engine::Vector2(0, 1));
    EXPECT_THAT(mesh->triangles, ElementsAre(0, 2, 1, 0, 3, 2));

    // The larger form: Begin, elements, End on the object's filter; the
    // buffer is copied, so refilling it leaves the mesh alone.
    Do("LuaUtil.SetVerticesBegin(3) LuaUtil.SetVerticesXYZ(2, 5, 6, 7) LuaUtil.SetVerticesEnd(go) "
       "LuaUtil.SetVerticesXYZ(2, 0, 0, 0)");
    // The mesh went from four vertices to three, and its last one keeps (5, 6, 7) although the
    // buffer was set to zeros afterwards.
    ASSERT_EQ(mesh->vertices.size(), 3u);
    EXPECT_EQ(mesh->vertices[2], engine::Vector3(5, 6, 7));
    Do("LuaUtil.SetUVsBegin(3) LuaUtil.SetUVsXY(1, 0.5, 0.25) LuaUtil.SetUvsEnd(go) LuaUtil.SetTriangles6(go, 0, 1, 2, 2, 1, 0)");
    EXPECT_EQ(mesh->uv[1], engine::Vector2(0.5f, 0.25f));
    EXPECT_THAT(mesh->triangles, ElementsAre(0, 1, 2, 2, 1, 0));

    GameObject* bare = GameObject::Create("Bare");
    Set("bare", bare);
    // The larger buffers still have the 3 elements asked for above and the small ones have 4. An
    // index equal to the size is refused, as is a negative index or capacity.
    struct Case {
        const char* call;
        const char* error;
    } cases[] = {
        {"LuaUtil.SetVerticesXYZ(3, 1, 1, 1)", "index 3 is outside the buffer of 3"},
        {"LuaUtil.SetUVsXY(-1, 1, 1)", "index -1 is outside the buffer of 3"},
        {"LuaUtil.SetVertices4XYZ(4, 1, 1, 1)", "index 4 is outside the buffer of 4"},
        {"LuaUtil.SetUvs4(4, 1, 1)", "index 4 is outside the buffer of 4"},
        {"LuaUtil.SetVerticesBegin(-2)", "capacity -2 is out of range"},
        {"LuaUtil.SetVerticesEnd(bare)", "Bare has no mesh filter"},
        {"LuaUtil.SetTriangles6(bare, 0, 1, 2, 0, 1, 2)", "Bare has no mesh filter"},
    };
    for (const Case& c : cases) EXPECT_THAT(Error(c.call), HasSubstr(c.error)) << c.call;
    // This element was set to zeros by the refill above. It still being there also shows that the
    // refused capacity of -2 did not shrink the buffer.
    EXPECT_EQ(root::LuaUtil::tempVertices[2], engine::Vector3()) << "a refused call changes nothing";
    EXPECT_EQ(Eval("LuaUtil.GetMesh(bare)"), "nil");
    Do("LuaUtil.SetMesh(bare, mesh)");  // no filter: nothing
    // The earlier SetMesh on the object without a filter left this one's mesh as it was.
    EXPECT_EQ(Eval("LuaUtil.GetMesh(go) == mesh"), "true");
}

TEST_F(LuaUtilMaterialsTest, CombineBatchesActiveMeshRenderersButShadows) {
    GameObject* root = GameObject::Create("Town");
    auto* wall = Child("Wall", root)->AddComponent<MeshRenderer>();
    // The marker stands in the middle of the name, so a test for the ending alone would miss it.
    auto* shadow = Child("Wall_Shadow_LOD0", root)->AddComponent<MeshRenderer>();
    GameObject* off = Child("Off", root);
    off->SetActive(false);
    // The renderer itself is not switched off; it is left out because its object is inactive.
    auto* hidden = off->AddComponent<MeshRenderer>();
    Set("root", root);
    Do("LuaUtil.Combine(root)");
    EXPECT_TRUE(wall->isPartOfStaticBatch());
    EXPECT_EQ(wall->staticBatchRootTransform(), root->transform());
    EXPECT_FALSE(shadow->isPartOfStaticBatch()) << "\"_Shadow\" anywhere in the name";
    EXPECT_FALSE(hidden->isPartOfStaticBatch());
}

TEST_F(LuaUtilMaterialsTest, SpriteToTextureCopiesAllButASpriteCoveringItsWholeTexture) {
    // Each pixel stores its own coordinates in red and green, so a copied pixel tells where it
    // came from.
    engine::Texture2D* atlas = engine::Texture2D::Create(4, 4, false);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) atlas->SetPixel(x, y, {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 0, 255});
    // Makes a sprite that shows the given part of the atlas. KeepAsset holds it, as Lua receives a
    // raw pointer.
    auto sprite = [&](engine::Rect r) {
        auto sp = std::make_shared<engine::Sprite>();
        sp->rect = r;
        sp->texture = atlas;
        sp->set_name("sp");
        return static_cast<engine::Sprite*>(engine::KeepAsset(sp));
    };
    Set("whole", sprite({0, 0, 4, 4}));
    // Comparing widths alone would take this sprite for the whole texture.
    Set("strip", sprite({0, 2, 4, 2}));  // as wide as the atlas, its upper half
    Set("atlas", atlas);
    // A sprite over the whole texture hands out the atlas itself, so a script that changes the
    // result changes the atlas.
    EXPECT_EQ(Eval("LuaUtil.ConvertSprite2Texture(whole) == atlas"), "true");
    Do("copy = LuaUtil.ConvertSprite2Texture(strip)");
    EXPECT_EQ(Eval("copy == atlas"), "false");
    auto* copy = Get<engine::Texture2D>("copy");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->width, 4);
    EXPECT_EQ(copy->height, 2);
    // The strip starts at row 2 of the atlas, so (3, 0) in the copy is (3, 2) there, and (1, 1) is
    // (1, 3).
    EXPECT_EQ(copy->GetPixel(3, 0), (engine::Color32{3, 2, 0, 255}));
    EXPECT_EQ(copy->GetPixel(1, 1), (engine::Color32{1, 3, 0, 255}));
    // Applied once for the whole copy, not once for each pixel.
    EXPECT_EQ(copy->applyCount(), 1);
}

TEST_F(LuaUtilMaterialsTest, LinesLieFlatAndTakeOneWidth) {
    GameObject* go = GameObject::Create("Border");
    auto* line = go->AddComponent<engine::LineRenderer>();
    auto* other = GameObject::Create("Other")->AddComponent<engine::LineRenderer>();
    Set("line", line);
    Set("other", other);
    // SetLinesWidth takes a Lua table of renderers, here with one entry, while SetLandLine works
    // on a single line and sets its layout as well.
    Do("LuaUtil.SetLandLine(line, 0.5) LuaUtil.SetLinesWidth({other}, 2)");
    EXPECT_EQ(line->textureMode, engine::LineTextureMode::Tile);
    EXPECT_TRUE(line->loop);
    EXPECT_EQ(line->alignment, engine::LineAlignment::TransformZ);
    // The ribbon follows the transform's z axis, so the object has to be turned by 90 degrees for
    // the line to lie on the ground.
    EXPECT_NEAR(go->transform()->eulerAngles().x, 90, 1e-3);
    EXPECT_EQ(line->startWidth, 0.5f);
    EXPECT_EQ(line->endWidth, 0.5f);
    EXPECT_EQ(other->startWidth, 2.0f);
    EXPECT_EQ(other->endWidth, 2.0f);
}

TEST_F(LuaUtilMaterialsTest, TexturesQueuesColoursLightsAndMasksReachTheirComponents) {
    GameObject* tile = GameObject::Create("Tile");
    auto* r = tile->AddComponent<MeshRenderer>();
    Material* shared = NewMaterial("vaskor/Tile", "tile");
    r->set_sharedMaterial(shared);
    engine::Texture2D* atlas = engine::Texture2D::Create(8, 4, false);
    auto sp = std::make_shared<engine::Sprite>();
    // Within the 8 x 4 atlas this part starts at 4 / 8 = 0.5 and covers 4 / 8 of the width and 2 /
    // 4 of the height; these are the offset and scale expected below.
    sp->rect = {4, 0, 4, 2};
    sp->texture = atlas;
    Set("tile", tile);
    Set("sp", static_cast<engine::Sprite*>(engine::KeepAsset(sp)));
    Do("LuaUtil.SetTexture(tile, '_MainTex', sp) LuaUtil.SetTexture(nil, '_MainTex', sp) LuaUtil.SetRenderQueue(tile, 2450)");
    Material* own = r->material();
    // The texture and the queue must land on the renderer's own instance. The shared asset is
    // checked further down and keeps its queue of -1.
    ASSERT_NE(own, shared);
    EXPECT_EQ(own->GetTexture("_MainTex"), atlas);
    EXPECT_EQ(own->GetTextureOffset("_MainTex"), engine::Vector2(0.5f, 0));
    EXPECT_EQ(own->GetTextureScale("_MainTex"), engine::Vector2(0.5f, 0.5f));
    EXPECT_EQ(own->renderQueue, 2450);
    EXPECT_EQ(shared->renderQueue, -1);

    GameObject* fx = GameObject::Create("Fx");
    GameObject* off = Child("Off", fx);
    off->SetActive(false);
    auto* sprite = off->AddComponent<engine::SpriteRenderer>();
    Set("fx", fx);
    Do("LuaUtil.SetSpriteRenderColor(fx, 1, 0.5, 0, 0.25)");
    EXPECT_EQ(sprite->color(), engine::Color(1, 0.5f, 0, 0.25f)) << "inactive sprites too";

    // A fresh particle mask in place of the old one.
    engine::Ref<render::ParticleMask> old(fx->AddComponent<render::ParticleMask>());
    Do("LuaUtil.SetParticleMask(fx) LuaUtil.SetParticleMask(nil)");
    // The reference turns false when its object is destroyed, so the old mask is gone as soon as
    // the call returns. The nil call adds nothing.
    EXPECT_FALSE(old);
    EXPECT_EQ(fx->GetComponents<render::ParticleMask>().size(), 1u);

    // Has to come before the light is created, to show that without one the answer is nil and not
    // an error.
    EXPECT_EQ(Eval("LuaUtil.GetLight()"), "nil");
    GameObject* sun = GameObject::Create("Sun");
    // A pitch of 90 degrees turns the forward axis from +z to straight down, which gives the
    // vector expected in the log.
    sun->transform()->SetEulerAngles({90, 0, 0});
    auto* light = sun->AddComponent<engine::Light>();
    Set("sun", sun);
    // The nil call would paint the light black if it reached it.
    Do("LuaUtil.SetLightColor(sun, {r = 1, g = 0.9, b = 0.8, a = 1}) LuaUtil.SetLightColor(nil, {r = 0, g = 0, b = 0, a = 1})");
    EXPECT_EQ(light->color, engine::Color(1, 0.9f, 0.8f, 1));
    Do("t = LuaUtil.GetLight()");
    // The script receives the light's transform, not the light component.
    EXPECT_EQ(Get<engine::Transform>("t"), sun->transform());
    EXPECT_TRUE(console_->Contains("(0.0, -1.0, 0.0)")) << "the light's forward vector is logged";
}

}  // namespace
}  // namespace vaskor::test
