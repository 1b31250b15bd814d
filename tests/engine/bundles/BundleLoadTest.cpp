/*
 * Builds asset bundles in a temporary folder, opens them and checks what lookups, loads and
 * unloads give back. Source files go through the content-pack build, or entries go straight into
 * an AssetBundleWriter when a test needs exact paths, kinds or order. Loads return raw pointers to
 * objects held by the open bundle, and Ref observes whether such an object still lives. Async
 * requests finish when the fixture runs a frame. A file has to be closed before it can be opened
 * again, so tests that reopen one unload it first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "BundleFixture.h"
#include "engine/Assets.h"

namespace {

using namespace engine;
using vaskor::test::BundleTest;

// Builds one "ui" folder with an example of each kind the tests load and opens the resulting
// bundle. A file ending in .m3d describes the asset at the path without that suffix, and its
// "$file" entry names the file that supplies the bytes.
class BundleLoad : public BundleTest {
protected:
    void SetUp() override {
        BundleTest::SetUp();
        Write("ui/readme.txt", "hello bundles");
        Write("ui/atlas.png.m3d", R"({"kind":"texture","width":4,"height":2,"format":"RGBA32","$file":"atlas.blob"})");
        // A 4 by 2 texture in RGBA32 takes 4 * 2 * 4 = 32 bytes.
        Write("ui/atlas.blob", std::string(32, '\x7f'));
        Write("ui/mask.png.m3d", R"({"kind":"texture","width":2,"height":1,"format":"RGBA32","isReadable":true,
              "filterMode":0,"wrapMode":1,"anisoLevel":4,"$file":"mask.blob"})");
        // The length 8 is given because the data starts with zero bytes, where a plain C string
        // would end. It makes two texels of four bytes each.
        Write("ui/mask.blob", std::string("\x00\x00\x00\x00\xff\x80\x00\xff", 8));
        // The raw file and the sprite description below share one path, which gives the bundle two
        // entries for "Assets/ui/icon.png". The lookup tests rely on this.
        Write("ui/icon.png", "raw png bytes");
        Write("ui/icon.png.m3d",
              R"({"kind":"sprite","rect":[0,0,2,2],"pivot":[0.5,0],"pixelsPerUnit":50,"texture":{"$asset":"ui/atlas.png"}})");
        Write("ui/Panel.mat.m3d", R"({"kind":"material","shader":"vaskor/UI/Default","renderQueue":3000,
              "keywords":["CLIP_ON"],"properties":{"_Alpha":0.5,"_Color":{"color":[1,0,0,1]},
              "_Rect":{"vector":[1,2,3,4]},"_MainTex":{"$asset":"ui/atlas.png"}}})");
        Write("ui/Default.shader.m3d", R"({"kind":"shader","name":"vaskor/UI/Default","keywords":["CLIP_ON"],"isSupported":false})");
        Write("ui/quad.mesh.m3d", R"({"kind":"mesh","vertices":[0,0,0, 1,0,0, 0,2,0],"uv":[0,0,1,0,0,1],"triangles":[0,1,2],"isReadable":false})");
        Write("ui/Title.font.m3d", R"({"kind":"font","names":["Title","Sans"],"size":24,"$file":"title.blob"})");
        Write("ui/title.blob", "FONTDATA");
        Write("ui/click.wav.m3d", R"({"kind":"audio","frequency":8000,"channels":1,"samples":4000,"$file":"click.blob"})");
        Write("ui/click.blob", "PCM");
        Write("ui/Rules.asset.m3d", R"({"kind":"data","fields":{"maxLevel":30,"names":["a","b"]}})");
        // A build error is recorded without stopping SetUp(), so the null check after opening is
        // what ends it.
        BuildOk();
        bundle_ = AssetBundle::LoadFromFile(bundleFile("ui.motor3d.bytes"));
        ASSERT_NE(bundle_, nullptr);
    }
    // Tests that unload the bundle set this to null so the old pointer is not used again. Whatever
    // is still open is closed by the fixture's TearDown().
    AssetBundle* bundle_ = nullptr;
};

TEST_F(BundleLoad, LoadsEachKindByPathAndType) {
    auto* text = bundle_->LoadAsset<TextAsset>("Assets/ui/readme.txt");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "hello bundles");
    EXPECT_EQ(text->name(), "readme");
    EXPECT_EQ(text->assetPath(), "Assets/ui/readme.txt");

    auto* tex = bundle_->LoadAsset<Texture2D>("Assets/ui/atlas.png");
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->width, 4);
    EXPECT_EQ(tex->height, 2);
    EXPECT_EQ(tex->data.size(), 32u);

    auto* sprite = bundle_->LoadAsset<Sprite>("Assets/ui/icon.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->rect, (Rect{0, 0, 2, 2}));
    EXPECT_EQ(sprite->pivot, (Vector2{0.5f, 0}));
    // References resolve to the object the bundle already loaded, not to a second copy. The
    // description says "ui/atlas.png", without the "Assets/" that lookups use.
    EXPECT_EQ(sprite->texture.get(), tex);

    auto* shader = bundle_->LoadAsset<Shader>("Assets/ui/Default.shader");
    ASSERT_NE(shader, nullptr);
    EXPECT_FALSE(shader->isSupported);
    auto* mat = bundle_->LoadAsset<Material>("Assets/ui/Panel.mat");
    ASSERT_NE(mat, nullptr);
    // The material names its shader by the shader's own name, "vaskor/UI/Default", not by a path,
    // and still gets the object loaded above.
    EXPECT_EQ(mat->shader(), shader);
    EXPECT_EQ(mat->renderQueue, 3000);
    EXPECT_TRUE(mat->IsKeywordEnabled("CLIP_ON"));
    EXPECT_FLOAT_EQ(mat->GetFloat("_Alpha"), 0.5f);
    EXPECT_EQ(mat->GetColor("_Color"), (Color{1, 0, 0, 1}));
    EXPECT_EQ(mat->GetVector("_Rect"), (Vector4{1, 2, 3, 4}));
    EXPECT_EQ(mat->GetTexture("_MainTex"), tex);

    auto* mesh = bundle_->LoadAsset<Mesh>("Assets/ui/quad.mesh");
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->vertices.size(), 3u);
    EXPECT_EQ(mesh->triangles, (std::vector<int>{0, 1, 2}));
    // The vertices span 0 to 1 in x and 0 to 2 in y, and all lie at z 0.
    EXPECT_EQ(mesh->bounds().size, (Vector3{1, 2, 0}));
    EXPECT_FALSE(mesh->isReadable);

    auto* font = bundle_->LoadAsset<Font>("Assets/ui/Title.font");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->fontNames, (std::vector<std::string>{"Title", "Sans"}));
    EXPECT_EQ(font->data, "FONTDATA");

    auto* clip = bundle_->LoadAsset<AudioClip>("Assets/ui/click.wav");
    ASSERT_NE(clip, nullptr);
    // 4000 samples at 8000 per second last 0.5 s.
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);

    auto* data = bundle_->LoadAsset<DataAsset>("Assets/ui/Rules.asset");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ((*data->fields)["maxLevel"], 30);
}

TEST_F(BundleLoad, AReadableTextureKeepsItsPixelsAndSamplesBilinearly) {
    auto* plain = bundle_->LoadAsset<Texture2D>("Assets/ui/atlas.png");
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->isReadable());
    // Sampling a texture that is not readable gives the clear colour and no error, even though its
    // pixel data was loaded.
    EXPECT_EQ(plain->GetPixelBilinear(0.5f, 0.5f), Color::clear());
    EXPECT_EQ(plain->filterMode, Texture2D::FilterMode::Bilinear);

    auto* mask = bundle_->LoadAsset<Texture2D>("Assets/ui/mask.png");
    ASSERT_NE(mask, nullptr);
    ASSERT_TRUE(mask->isReadable());
    EXPECT_EQ(mask->GetPixel(1, 0), (Color32{255, 128, 0, 255}));
    EXPECT_EQ(mask->filterMode, Texture2D::FilterMode::Point);
    EXPECT_EQ(mask->wrapMode, Texture2D::WrapMode::Clamp);
    EXPECT_EQ(mask->anisoLevel, 4);

    // Texel centres at u 0.25 and 0.75; halfway between blends evenly,
    // clamping holds the edge texel past either end.
    struct Case { float u; float alpha; };
    for (Case c : {Case{0.25f, 0.0f}, Case{0.5f, 0.5f}, Case{0.75f, 1.0f}, Case{-3.0f, 0.0f}, Case{1e9f, 1.0f}}) {
        SCOPED_TRACE(c.u);
        EXPECT_NEAR(mask->GetPixelBilinear(c.u, 0.5f).a, c.alpha, 1e-5f);
    }
    mask->wrapMode = Texture2D::WrapMode::Repeat;
    // With two texels, u 1.0 lies at 1.0 * 2 - 0.5 = 1.5 in texel centres, halfway between the
    // right texel and the left one that follows it when repeating. Alpha 1 and 0 blend to 0.5.
    // Likewise u -0.25 repeats to 0.75, the centre of the right texel.
    EXPECT_NEAR(mask->GetPixelBilinear(1.0f, 0.5f).a, 0.5f, 1e-5f) << "the right edge blends into the left texel";
    EXPECT_NEAR(mask->GetPixelBilinear(-0.25f, 0.5f).a, 1.0f, 1e-5f);
    EXPECT_NEAR(mask->GetPixelBilinear(0.5f, 0.5f).r, 0.5f, 1e-5f);
}

TEST_F(BundleLoad, PathLookupIgnoresCaseAndTypeChoosesTheEntry) {
    // "ui/icon.png" is both a raw file and a sprite: without a type (or with
    // the base type) the first in bundle order answers, a type picks its kind.
    Object* any = bundle_->LoadAsset("assets/UI/ICON.png");
    ASSERT_NE(any, nullptr);
    EXPECT_EQ(any->ClassName(), TextAsset::kClassName);
    EXPECT_EQ(bundle_->LoadAsset("Assets/ui/icon.png", Type::Of<Object>()), any);
    EXPECT_NE(bundle_->LoadAsset<Sprite>("Assets/ui/icon.png"), nullptr);
    // A path that exists still gives null when none of its entries has the requested type.
    EXPECT_EQ(bundle_->LoadAsset<Mesh>("Assets/ui/icon.png"), nullptr);
    EXPECT_EQ(bundle_->LoadAsset("Assets/ui/missing.png"), nullptr);
    // Loading again gives the same live object.
    EXPECT_EQ(bundle_->LoadAsset("Assets/ui/icon.png"), any);
}

// Letter case folds for ASCII letters only, whatever the path's length.
TEST(BundlePaths, LookupFoldsAsciiLettersOnly) {
    const std::string longPath = "Assets/Some/Deeper/Folder/Name/File_With_A_Long_Name.bytes";
    AssetBundleWriter w("paths");
    // '@' and '[' stand directly before 'A' and after 'Z', and each differs from '`' or '{' by the
    // same bit that separates upper from lower case. So do the last bytes of É and é in UTF-8. A
    // fold that flipped this bit for every byte would wrongly match the pairs listed as not found
    // below.
    for (const char* p : {"a", "Ab", "Assets/x.txt", "Assets/ui/Icon.png", "Assets/@.txt", "Assets/[.txt", "Assets/\xC3\x89.txt"})
        w.Add(p, AssetKind::Text, "", "t");
    w.Add(longPath, AssetKind::Text, "", "t");
    std::string error;
    // Parse() reads the bundle from bytes in memory, so this test needs neither a file nor the
    // engine fixture.
    auto b = AssetBundle::Parse(w.Build(&error), &error);
    ASSERT_NE(b, nullptr) << error;
    std::string longUpper = longPath;
    // The cast matters because toupper() is undefined for negative values, which a plain char may
    // hold.
    for (char& c : longUpper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The long path without its last letter must not be found: a lookup compares whole paths, not
    // beginnings.
    const std::pair<std::string, bool> cases[] = {
        {"A", true}, {"aB", true}, {"ASSETS/X.TXT", true}, {"Assets/x.txT", true}, {"assets/UI/icon.PNG", true},
        {longUpper, true}, {longUpper.substr(0, longUpper.size() - 1), false},
        {"Assets/`.txt", false}, {"Assets/{.txt", false}, {"Assets/\xC3\xA9.txt", false},
        {"assets/x.tx", false}, {"Assets/x.txt ", false}, {"b", false}, {"", false},
    };
    for (const auto& [path, found] : cases) EXPECT_EQ(b->Contains(path), found) << path;
}

// A loaded object is named by its file's stem: what follows the last '/',
// up to its last '.' unless that is the name's first byte.
TEST_F(BundleLoad, ObjectsAreNamedByTheirFilesStem) {
    // In "..x" the last dot is the second byte, so the stem is the first dot alone. In ".hidden"
    // the dot is the first byte and the whole name stays. The dot in "dir.x" belongs to a folder
    // and cuts nothing, and a path that ends in '/' gives an empty name.
    const std::pair<const char*, const char*> cases[] = {
        {"Assets/ui/readme.txt", "readme"}, {"Assets/ui/a.b.c", "a.b"}, {"Assets/ui/.hidden", ".hidden"},
        {"Assets/ui/..x", "."}, {"Assets/ui/noext", "noext"}, {"Assets/dir.x/file", "file"},
        {"top.txt", "top"}, {"plain", "plain"}, {"Assets/ui/trailing.", "trailing"}, {"Assets/ui/", ""},
        {"Assets/Some/Deeper/Folder/A_File_With_A_Long_Name.bytes", "A_File_With_A_Long_Name"},
    };
    AssetBundleWriter w("stems");
    // Each path gets a text and a material entry, so the rule is checked for two kinds of object,
    // with the type choosing between them.
    for (const auto& [path, stem] : cases) {
        w.Add(path, AssetKind::Text, "", "t");
        w.Add(path, AssetKind::Material, "{}");
    }
    std::string error;
    const std::string bytes = w.Build(&error);
    ASSERT_FALSE(bytes.empty()) << error;
    const std::string file = bundleFile("stems.motor3d.bytes");
    // The output folder already exists from the build in SetUp().
    std::ofstream(file, std::ios::binary) << bytes;
    AssetBundle* b = AssetBundle::LoadFromFile(file);
    ASSERT_NE(b, nullptr);
    for (const auto& [path, stem] : cases) {
        SCOPED_TRACE(path);
        for (Type type : {Type::Of<TextAsset>(), Type::Of<Material>()}) {
            Object* o = b->LoadAsset(path, type);
            ASSERT_NE(o, nullptr);
            EXPECT_EQ(o->name(), stem);
        }
    }
    b->Unload(true);
}

TEST_F(BundleLoad, LoadAllKeepsBundleOrderAndFiltersByType) {
    auto all = bundle_->LoadAllAssets();
    ASSERT_EQ(all.size(), bundle_->entries().size());
    // The paths are compared index by index, so every entry must load and none may be skipped or
    // moved.
    for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(static_cast<Asset*>(all[i])->assetPath(), bundle_->entries()[i].path);
    auto texts = bundle_->LoadAllAssets(Type::Of<TextAsset>());
    std::vector<std::string> paths;
    for (auto* o : texts) paths.emplace_back(static_cast<Asset*>(o)->assetPath());
    // The .blob files do not appear: files named by "$file" become the data of their asset, not
    // text entries of their own. icon.png is listed through its raw file, since the sprite at that
    // path is filtered out.
    EXPECT_EQ(paths, (std::vector<std::string>{"Assets/ui/icon.png", "Assets/ui/readme.txt"}));
}

TEST_F(BundleLoad, AsyncLoadCompletesInALaterFrame) {
    auto req = bundle_->LoadAssetAsync("Assets/ui/readme.txt", Type::Of<TextAsset>());
    auto missing = bundle_->LoadAssetAsync("Assets/ui/nothing.txt");
    int calls = 0;
    int frameSeen = -1;
    req->AddCompleted([&](AsyncOperation& op) {
        ++calls;
        // Records the frame in which the callback runs. It must be the frame that completes the
        // request, and isDone() must already be true inside the callback.
        frameSeen = Time::frameCount();
        EXPECT_TRUE(op.isDone());
    });
    EXPECT_FALSE(req->isDone());
    // Before completion the asset reads as null, so callers have to check isDone() to tell a
    // pending request from one that found nothing.
    EXPECT_EQ(req->asset(), nullptr);
    Frame();
    EXPECT_TRUE(req->isDone());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(frameSeen, Time::frameCount());
    ASSERT_NE(req->asset(), nullptr);
    EXPECT_EQ(static_cast<TextAsset*>(req->asset())->text(), "hello bundles");
    // "No asset" is a finished request without an object.
    EXPECT_TRUE(missing->isDone());
    EXPECT_EQ(missing->asset(), nullptr);
    // A callback added after completion runs at once.
    req->AddCompleted([&](AsyncOperation&) { ++calls; });
    EXPECT_EQ(calls, 2);

    auto all = bundle_->LoadAllAssetsAsync(Type::Of<Sprite>());
    Frame();
    ASSERT_TRUE(all->isDone());
    EXPECT_EQ(all->allAssets().size(), 1u);
}

TEST_F(BundleLoad, AsyncCompletionsRunInRequestOrderAndAThrowingOneIsContained) {
    std::vector<std::string> order;
    auto first = bundle_->LoadAssetAsync("Assets/ui/readme.txt");
    auto second = bundle_->LoadAssetAsync("Assets/ui/Panel.mat");
    // Declared outside the callback because the request is started inside it and examined after
    // the frame.
    std::shared_ptr<AssetBundleRequest> third;
    first->AddCompleted([&](AsyncOperation&) {
        order.push_back("first");
        // Started from a completion: finishes in the next frame, not this one.
        third = bundle_->LoadAssetAsync("Assets/ui/quad.mesh");
        // The exception is logged and goes no further: the second callback of the same request and
        // the callback of the next request still run, in the order they were added.
        throw std::runtime_error("completion failed");
    });
    first->AddCompleted([&](AsyncOperation&) { order.push_back("first again"); });
    second->AddCompleted([&](AsyncOperation&) { order.push_back("second"); });
    Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "first again", "second"}));
    EXPECT_TRUE(console_->Contains("completion failed"));
    ASSERT_NE(third, nullptr);
    // A load started during a frame's completions waits for the next frame, so a chain of loads
    // cannot keep one frame running on.
    EXPECT_FALSE(third->isDone());
    Frame();
    EXPECT_TRUE(third->isDone());
    EXPECT_NE(third->asset(), nullptr);
}

TEST_F(BundleLoad, AsyncLoadOfAnUnloadedBundleFinishesWithoutAsset) {
    auto req = bundle_->LoadAssetAsync("Assets/ui/readme.txt");
    // The bundle closes while the request is still waiting. The request must then finish with a
    // null asset rather than touch the closed bundle, and it must not stay pending for ever.
    bundle_->Unload(true);
    bundle_ = nullptr;
    Frame();
    EXPECT_TRUE(req->isDone());
    EXPECT_EQ(req->asset(), nullptr);
}

TEST_F(BundleLoad, UnloadWithObjectsDestroysThemAndCopiesSurvive) {
    // A Ref does not keep its object alive. It turns false once the object is destroyed, which is
    // how this test observes the unload.
    Ref<Material> mat(bundle_->LoadAsset<Material>("Assets/ui/Panel.mat"));
    ASSERT_TRUE(mat);
    // The copy does not belong to the bundle, so Unload(true) destroys the material but leaves the
    // copy with its property values.
    Ref<Object> copy(Instantiate(mat.get()));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->name(), "Panel(Clone)");
    EXPECT_NE(copy.get(), mat.get());
    bundle_->Unload(true);
    bundle_ = nullptr;
    EXPECT_FALSE(mat);
    ASSERT_TRUE(copy);
    EXPECT_EQ(static_cast<Material*>(copy.get())->GetFloat("_Alpha"), 0.5f);
    // The same file opens again once closed.
    bundle_ = AssetBundle::LoadFromFile(bundleFile("ui.motor3d.bytes"));
    ASSERT_NE(bundle_, nullptr);
    EXPECT_NE(bundle_->LoadAsset<Material>("Assets/ui/Panel.mat"), nullptr);
}

TEST_F(BundleLoad, UnloadWithoutObjectsKeepsThemUntilTheSweep) {
    // These Refs observe without holding. After Unload(false) the objects therefore live on only
    // until a sweep finds them unused.
    Ref<Material> mat(bundle_->LoadAsset<Material>("Assets/ui/Panel.mat"));
    Ref<TextAsset> text(bundle_->LoadAsset<TextAsset>("Assets/ui/readme.txt"));
    Ref<Mesh> mesh(bundle_->LoadAsset<Mesh>("Assets/ui/quad.mesh"));
    Ref<Texture2D> tex(mat->GetTexture("_MainTex"));
    // While a bundle is loaded its objects are held.
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 0);
    bundle_->Unload(false);
    bundle_ = nullptr;
    ASSERT_TRUE(mat);
    ASSERT_TRUE(text);
    auto held = Share(mat.get());  // a holder keeps the material, and through it its texture
    // The sweep removes the text and the mesh, which nobody holds, and keeps the material and the
    // texture it refers to. When the holder is reset, the next sweep takes those two as well.
    EXPECT_GT(Resources::UnloadUnusedAssets(), 0);
    EXPECT_TRUE(mat);
    EXPECT_TRUE(tex);
    EXPECT_FALSE(text);
    EXPECT_FALSE(mesh);
    held.reset();
    Resources::UnloadUnusedAssets();
    EXPECT_FALSE(mat);
    EXPECT_FALSE(tex);
    // After the sweeps, the count returned by CollectGarbage() must agree with the list of live
    // assets.
    EXPECT_EQ(Resources::CollectGarbage(), Resources::LiveAssets().size());
}

TEST_F(BundleLoad, ObjectsKeepTheirPathNameAndBytesAfterTheirBundleCloses) {
    // Keeps its own copies of the path, name and text, taken while the bundle is open, to compare
    // with what the objects answer later.
    struct Seen {
        Ref<Asset> asset;
        std::string path, name, text;
    };
    std::vector<Seen> seen;
    for (Object* o : bundle_->LoadAllAssets()) {
        auto* a = dynamic_cast<Asset*>(o);
        ASSERT_NE(a, nullptr);
        auto* t = dynamic_cast<TextAsset*>(a);
        seen.push_back({Ref<Asset>(a), std::string(a->assetPath()), a->name(), t ? std::string(t->text()) : ""});
    }
    ASSERT_GT(seen.size(), 10u);
    std::vector<std::shared_ptr<Object>> held;
    // Shared holders keep the objects alive once the bundle no longer does, as the Refs in the
    // list would not.
    for (auto& s : seen) held.push_back(Share(s.asset.get()));
    bundle_->Unload(false);
    bundle_ = nullptr;
    // The bundle's bytes are gone and reused.
    std::vector<std::string> litter(64, std::string(4096, '#'));
    for (auto& s : seen) {
        SCOPED_TRACE(s.path);
        ASSERT_TRUE(s.asset);
        EXPECT_EQ(s.asset->assetPath(), s.path);
        // Asked again on purpose: the first call after the bundle closes and later calls must give
        // the same path.
        EXPECT_EQ(s.asset->assetPath(), s.path);
        EXPECT_EQ(s.asset->assetPath(), s.path);
        EXPECT_EQ(s.asset->name(), s.name);
        if (auto* t = dynamic_cast<TextAsset*>(s.asset.get())) {
            EXPECT_EQ(t->text(), s.text);
            EXPECT_EQ(std::string(t->bytes().begin(), t->bytes().end()), s.text);
        }
    }
    auto readme = std::find_if(seen.begin(), seen.end(), [](const Seen& s) { return s.path == "Assets/ui/readme.txt"; });
    ASSERT_NE(readme, seen.end());
    EXPECT_EQ(readme->text, "hello bundles");
    // Copies carry no path; a path set later replaces the loaded one.
    Object* copy = Instantiate(readme->asset.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(static_cast<Asset*>(copy)->assetPath(), "");
    EXPECT_EQ(static_cast<TextAsset*>(copy)->text(), "hello bundles");
    // The new path replaces the one that came from the bundle, and reading it twice shows that the
    // old one does not return.
    seen[1].asset->set_assetPath("Assets/elsewhere/a-rather-long-path-for-a-string.txt");
    EXPECT_EQ(seen[1].asset->assetPath(), "Assets/elsewhere/a-rather-long-path-for-a-string.txt");
    EXPECT_EQ(seen[1].asset->assetPath(), "Assets/elsewhere/a-rather-long-path-for-a-string.txt");
}

TEST_F(BundleLoad, DestroyedAssetIsLoadedAfreshAndSameBundleCannotOpenTwice) {
    Object* first = bundle_->LoadAsset("Assets/ui/readme.txt");
    // The id is read before the object is destroyed. Ids are compared rather than pointers because
    // a new object may be given the old address.
    const int id = first->GetInstanceID();
    Object::DestroyImmediate(first);
    Object* again = bundle_->LoadAsset("Assets/ui/readme.txt");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->GetInstanceID(), id);

    // The open file is known by what it is, however its path is spelled.
    const std::filesystem::path file = bundleFile("ui.motor3d.bytes");
    const std::filesystem::path link = file.parent_path() / "ui-link.motor3d.bytes";
    // The link gives the open file a second name, and the "." in the other spelling changes the
    // path text without changing the file. Comparing path strings would miss both.
    std::filesystem::create_symlink(file, link);
    for (const std::string& spelling :
         {file.string(), (file.parent_path() / "." / file.filename()).string(), link.string()}) {
        SCOPED_TRACE(spelling);
        EXPECT_EQ(AssetBundle::LoadFromFile(spelling), nullptr);
    }
    EXPECT_TRUE(console_->Contains("already loaded"));
    EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles().size(), 1u);
}

TEST_F(BundleLoad, AsyncBundleOpenFinishesNextFrame) {
    // The file from SetUp() is still open and would be refused as already loaded, so it is closed
    // before the async open.
    bundle_->Unload(false);
    bundle_ = nullptr;
    auto req = AssetBundle::LoadFromFileAsync(bundleFile("ui.motor3d.bytes"));
    // A file that does not exist also gives a request, which finishes in the same frame with a
    // null bundle.
    auto bad = AssetBundle::LoadFromFileAsync(bundleFile("nope.motor3d.bytes"));
    EXPECT_FALSE(req->isDone());
    Frame();
    ASSERT_TRUE(req->isDone());
    ASSERT_NE(req->assetBundle(), nullptr);
    EXPECT_EQ(req->assetBundle()->name(), "ui.motor3d.bytes");
    EXPECT_TRUE(bad->isDone());
    EXPECT_EQ(bad->assetBundle(), nullptr);
}

// Many bundles open at once, and bundles of more entries than a bundle
// keeps in itself.
class ManyBundles : public BundleTest {};

TEST_F(ManyBundles, EachIsKnownOpenUntilItClosesInAnyOrder) {
    constexpr int kBundles = 40;
    for (int b = 0; b < kBundles; ++b) Write("b" + std::to_string(b) + "/t.txt", "text " + std::to_string(b));
    BuildOk();
    std::vector<AssetBundle*> open;
    for (int b = 0; b < kBundles; ++b) {
        open.push_back(AssetBundle::LoadFromFile(bundleFile("b" + std::to_string(b) + ".motor3d.bytes")));
        ASSERT_NE(open.back(), nullptr);
    }
    for (AssetBundle* b : open) EXPECT_TRUE(AssetBundle::IsLoaded(b));
    // Close every third one, from the back, then the rest of the first half.
    std::vector<bool> closed(kBundles, false);
    // Closes one bundle and then checks that every bundle not yet closed is still known as loaded,
    // so damage to the record of open bundles shows at the closing that caused it.
    auto close = [&](int i) {
        open[i]->Unload(true);
        closed[i] = true;
        for (int j = 0; j < kBundles; ++j)
            if (!closed[j]) EXPECT_TRUE(AssetBundle::IsLoaded(open[j])) << "bundle " << j << " after closing " << i;
    };
    // Starts at 39 and steps down by 3, closing the 14 multiples of 3 from the back. The next loop
    // closes the other 13 below 20 from the front, which leaves 13 open.
    for (int i = kBundles - 1; i >= 0; i -= 3) close(i);
    for (int i = 0; i < kBundles / 2; ++i)
        if (!closed[i]) close(i);
    std::vector<AssetBundle*> left;
    for (int j = 0; j < kBundles; ++j)
        if (!closed[j]) left.push_back(open[j]);
    EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles(), left) << "opening order is kept";
    // Each still open one is refused a second time; one closed opens again.
    for (AssetBundle* b : left) EXPECT_EQ(AssetBundle::LoadFromFile(b->filePath()), nullptr) << b->name();
    // The message names the bundle that already has the file open. The last one tried in the loop
    // above was the last in the list.
    EXPECT_TRUE(console_->Contains("is already loaded as '" + left.back()->name() + "'"));
    // Bundle 0 was closed in the first round, so its file may be opened again.
    AssetBundle* again = AssetBundle::LoadFromFile(bundleFile("b0.motor3d.bytes"));
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(AssetBundle::IsLoaded(again));
    EXPECT_NE(again->LoadAsset<TextAsset>("Assets/b0/t.txt"), nullptr);
}

TEST_F(ManyBundles, ALargeBundleFindsLoadsAndClosesEveryEntry) {
    constexpr int kEntries = 40;
    for (int i = 0; i < kEntries; ++i) Write("big/t" + std::to_string(i) + ".txt", "text " + std::to_string(i));
    BuildOk();
    AssetBundle* big = AssetBundle::LoadFromFile(bundleFile("big.motor3d.bytes"));
    ASSERT_NE(big, nullptr);
    ASSERT_EQ(big->entries().size(), static_cast<size_t>(kEntries));
    std::vector<Ref<TextAsset>> loaded;
    for (int i = 0; i < kEntries; ++i) {
        // The files were written as "t0.txt" and so on. Asking with capitals makes each of the 40
        // lookups depend on the case folding too.
        const std::string path = "Assets/big/T" + std::to_string(i) + ".TXT";
        EXPECT_TRUE(big->Contains(path));
        auto* t = big->LoadAsset<TextAsset>(path);
        ASSERT_NE(t, nullptr) << path;
        EXPECT_EQ(t->text(), "text " + std::to_string(i));
        EXPECT_EQ(big->LoadAsset<TextAsset>(path), t) << "the same object while it lives";
        loaded.emplace_back(t);
    }
    // The entries run from 0 to 39, so 40 is the first number not held.
    EXPECT_FALSE(big->Contains("Assets/big/t40.txt"));
    big->Unload(true);
    // Unload(true) must reach every object that was loaded, which the Refs show by turning false.
    for (const auto& t : loaded) EXPECT_FALSE(t);
}

// Several entries at one path (of different kinds, spelled in different
// letter case), in small and large bundles: a lookup by any spelling answers
// the first entry in bundle order that fits the type, as a scan of the
// entries would.
TEST_F(ManyBundles, APathOfSeveralKindsAnswersItsFirstFittingEntryInBundleOrder) {
    struct Kind {
        AssetKind kind;
        const char* meta;
        Type type;
    };
    const Kind kinds[] = {
        {AssetKind::Text, "", Type::Of<TextAsset>()},
        {AssetKind::Shader, R"({"name":"S","keywords":[]})", Type::Of<Shader>()},
        {AssetKind::Material, R"({"shader":"S"})", Type::Of<Material>()},
    };
    // An empty type and the base type accept any entry. Mesh matches no entry here, so it must
    // give null at every path.
    const Type asked[] = {Type{}, Type::Of<Object>(), Type::Of<TextAsset>(), Type::Of<Shader>(), Type::Of<Material>(), Type::Of<Mesh>()};
    auto lower = [](std::string s) {
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    // Entry i: path p(i % paths) in one of two spellings, kind by a pattern
    // that puts each kind first at some path and repeats none at a path.
    for (const int paths : {3, 7, 29}) {
        SCOPED_TRACE("paths " + std::to_string(paths));
        AssetBundleWriter w("lookup" + std::to_string(paths));
        struct Added { std::string path, key; size_t kind; };
        std::vector<Added> added;
        for (int i = 0; i < paths * 3; ++i) {
            const int p = i % paths, round = i / paths;
            // A path meets three consecutive values of p + round, and at most one of them leaves 3
            // when divided by 4. Each path therefore loses at most one kind and keeps at least two
            // entries.
            if ((p + round) % 4 == 3) continue;  // some paths lack a kind
            // Three consecutive values have different remainders by 3, so a path never gets the
            // same kind twice. Path 0 gets text, shader, material in that order, while path 1
            // starts with the shader.
            const size_t kind = static_cast<size_t>((p + round) % 3);
            const std::string path = std::string(round % 2 ? "ASSETS/Same/Path_" : "Assets/same/path_") + std::to_string(p) +
                                     (p % 2 ? ".Long.Extension" : ".x");
            w.Add(path, kinds[kind].kind, kinds[kind].meta, "t" + std::to_string(i));
            // The list grows in the same order as the bundle, and the key is the lower-case path.
            // Together they let a simple scan predict each lookup.
            added.push_back({path, lower(path), kind});
        }
        std::string error;
        const std::string bytes = w.Build(&error);
        ASSERT_FALSE(bytes.empty()) << error;
        const std::string file = (out() / ("lookup" + std::to_string(paths) + ".bytes")).string();
        // No build has run in this test, so the output folder has to be created before the file is
        // written.
        std::filesystem::create_directories(out());
        std::ofstream(file, std::ios::binary) << bytes;
        AssetBundle* b = AssetBundle::LoadFromFile(file);
        ASSERT_NE(b, nullptr);
        for (int p = 0; p < paths; ++p) {
            // This spelling differs from both that were added, so no lookup can succeed by an
            // exact match.
            const std::string query = "assets/SAME/path_" + std::to_string(p) + (p % 2 ? ".long.EXTENSION" : ".X");
            const std::string key = lower(query);
            for (const Type& type : asked) {
                // Finds the expected entry by a plain scan: the first one with this key whose kind
                // fits the type. Null means that no entry fits, and LoadAsset() must then return
                // null as well.
                const Added* expected = nullptr;
                for (const Added& a : added)
                    if (a.key == key && (type.IsNone() || type == Type::Of<Object>() || type == kinds[a.kind].type)) {
                        expected = &a;
                        break;
                    }
                SCOPED_TRACE(query + " as " + std::string(type.name));
                // Contains() takes no type, so it is true even where the requested type fits none
                // of the path's entries.
                EXPECT_EQ(b->Contains(query), true);
                Object* o = b->LoadAsset(query, type);
                if (!expected) {
                    EXPECT_EQ(o, nullptr);
                    continue;
                }
                ASSERT_NE(o, nullptr);
                // The object carries the path as it was added, not as it was asked for. This also
                // tells apart two entries that differ in letter case.
                EXPECT_EQ(static_cast<Asset*>(o)->assetPath(), expected->path);
                EXPECT_EQ(o->ClassName(), kinds[expected->kind].type.name);
            }
        }
        // The paths are numbered from 0 to paths - 1, so this number lies just past the last.
        EXPECT_FALSE(b->Contains("assets/same/path_" + std::to_string(paths) + ".x"));
        b->Unload(true);
    }
}

// Bundles of different sizes opened and closed in turn, each time in memory
// a closed one may have held: every open reads its own bytes.
TEST_F(ManyBundles, BundlesOpenedAfterOthersClosedReadTheirOwnBytes) {
    // The bundles differ in both directions: "large" has many short entries, "huge" has two of
    // more than 20000 bytes each. Opening them in turn changes the size of the memory needed from
    // one to the next.
    const std::pair<std::string, int> bundles[] = {{"tiny", 1}, {"large", 40}, {"huge", 2}, {"small", 3}};
    // Each text holds its bundle's name and its index, so bytes left over from another bundle or
    // entry cannot pass for the right ones.
    auto text = [](const std::string& bundle, int i) {
        return bundle + " " + std::to_string(i) + std::string(bundle == "huge" ? 20000 : 10, 'x');
    };
    for (const auto& [name, count] : bundles)
        for (int i = 0; i < count; ++i) Write(name + "/t" + std::to_string(i) + ".txt", text(name, i));
    BuildOk();
    for (int pass = 0; pass < 3; ++pass)
        for (const auto& [name, count] : bundles) {
            SCOPED_TRACE(name + " pass " + std::to_string(pass));
            AssetBundle* b = AssetBundle::LoadFromFile(bundleFile(name + ".motor3d.bytes"));
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->name(), name + ".motor3d.bytes");
            ASSERT_EQ(b->entries().size(), static_cast<size_t>(count));
            for (int i = 0; i < count; ++i) {
                auto* t = b->LoadAsset<TextAsset>("Assets/" + name + "/t" + std::to_string(i) + ".txt");
                ASSERT_NE(t, nullptr) << i;
                EXPECT_EQ(t->text(), text(name, i));
            }
            // Passes 0 and 2 destroy the objects with their bundle, while pass 1 leaves them
            // alive. The last pass thus opens the same files while objects from the earlier
            // opening may still exist.
            b->Unload(pass % 2 == 0);
        }
}

}  // namespace
