// Writes the committed seed corpus of the fuzz targets whose seeds are made
// by the client's own writers or built from the sample content (the others
// are written by make_seeds.py). Built in the main tree on request and run
// from the checkout's root:
//   ninja -C build fuzz_seeds && build/tests/fuzz/fuzz_seeds tests/fuzz/corpus

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "authoring/level/RTSLevelData.h"
#include "authoring/level/Tovra3LevelData.h"
#include "content/LzmaAlone.h"
#include "content/NrbfTestWriter.h"
#include "contentpack/ContentPack.h"
#include "contentpack/MapDataSource.h"
#include "engine/AssetBundle.h"
#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/ImageConversion.h"
#include "engine/JpegEncoding.h"
#include "engine/PlayerPrefs.h"
#include "engine/render/Texture2DArray.h"
#include "engine/animator/AnimatorController.h"
#include "animation/AnimationAssetKinds.h"
#include "animation/GPUInstancedMetaData.h"
#include "worldmap/grass/GrassInstanceMetaData.h"
#include "worldmap/terrain/TPainterData.h"

using namespace vaskor::test;
namespace fs = std::filesystem;

namespace {

// Corpus folder that Write puts in front of each seed's path; main must set it before the first
// writer runs.
std::string root;

// Creates the target's folder on demand and truncates an existing seed of the same name, so a
// rerun replaces seeds instead of appending to them. Binary mode keeps the bytes free of newline
// translation.
void Write(const std::string& target, const std::string& name, const std::string& bytes) {
    fs::create_directories(root + "/" + target);
    std::ofstream(root + "/" + target + "/" + name, std::ios::binary) << bytes;
}
// Copies the bytes into a string so that both overloads go through the same file-writing code.
void Write(const std::string& target, const std::string& name, const std::vector<uint8_t>& d) {
    Write(target, name, std::string(d.begin(), d.end()));
}
// Returns the file's bytes unchanged. A file that cannot be opened gives an empty string and no
// error, so the caller has to notice it.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
// Ends the program when the build yields nothing, with the writer's error on stderr, so an empty
// bundle never becomes a seed.
std::string Bundle(const engine::AssetBundleWriter& w) {
    std::string error;
    std::string bytes = w.Build(&error);
    if (bytes.empty()) {
        std::cerr << "fuzz_seeds: " << error << "\n";
        std::exit(1);
    }
    return bytes;
}

// Seeds two targets: nrbf_reader gets the map-data streams and one hand-built stream, lzma_header
// gets compressed files and one with an altered header.
void ObjectGraphs() {
    Write("nrbf_reader", "surface_tiles", mapdata::SurfaceTiles());
    Write("nrbf_reader", "terrain_objects", mapdata::TerrainObjects());
    Write("nrbf_reader", "mountain_groups", mapdata::MountainGroups());
    Write("nrbf_reader", "decorations", mapdata::Decorations());
    using namespace nrbf;
    // One object with five members, whose values follow the class record in member order: the
    // inline string 10 for name, a boxed -5, then references to 11, 12 and 13. Those three point
    // forward to the array records written after the object, so the ids must agree on both sides.
    NrbfWriter w;
    w.Header(1).Library(3, "Lib");
    w.UntypedClass(1, "Holder", {"name", "boxed", "tags", "doubles", "chars"}, 3);
    w.String(10, "x").Boxed(kInt64).I64(-5).Ref(11).Ref(12).Ref(13);
    // The three elements are the new string 20, a reference back to string 10 and a run of one
    // null. The declared length has to equal that sum, 1 + 1 + 1.
    w.StringArray(11, 3).String(20, "a").Ref(10).Nulls256(1);
    w.PrimitiveArray(12, kDouble, 1).F64(0.5);
    // Two characters in three bytes: 'A' takes one, and 0xC3 0xA9 is the UTF-8 form of an accented
    // e. The count is in characters, not bytes.
    w.PrimitiveArray(13, kChar, 2).U8('A').U8(0xC3).U8(0xA9);
    w.End();
    Write("nrbf_reader", "mixed_records", w.bytes);

    std::vector<uint8_t> text;
    // The phrase has 15 characters, so the index never reaches the literal's closing zero. The
    // 2000 bytes are 133 full repeats (1995) plus the first 5 characters.
    for (int i = 0; i < 2000; ++i) text.push_back(static_cast<uint8_t>("world map data "[i % 15]));
    Write("lzma_header", "text", vaskor::content::LzmaAlone::Compress(text).value());
    Write("lzma_header", "empty", vaskor::content::LzmaAlone::Compress({}).value());
    auto small = vaskor::content::LzmaAlone::Compress(std::vector<uint8_t>{1, 2, 3}).value();
    Write("lzma_header", "three_bytes", small);
    // In an LZMA-alone header, byte 0 holds the properties and bytes 1 to 4 the dictionary size,
    // so bytes 5 to 12 are the 8-byte uncompressed length; all ones means unknown. The change
    // comes after the three_bytes seed is written, which keeps its real length.
    for (int i = 5; i < 13; ++i) small[i] = 0xFF;  // unknown length, no end marker
    Write("lzma_header", "unknown_length", small);
}

// The sample content's map data, as the content-pack tool writes it, and
// the object-graph test streams of each kind.
void MapData(const fs::path& sample) {
    // SurfaceData, for example, is read from SurfaceData.bytes.mapdata.json and becomes the seed
    // sample_SurfaceData. A source that does not convert ends the program, and the seeds written
    // up to then stay on disk.
    for (const char* name : {"SurfaceData", "TerrainData", "MountainData", "DecorateData"}) {
        std::string bytes, error;
        const auto src = sample / "assets/DynLoad/WorldMap" / (std::string(name) + ".bytes.mapdata.json");
        if (!vaskor::contentpack::BuildMapDataAsset(Read(src), bytes, error)) {
            std::cerr << "fuzz_seeds: " << src << ": " << error << "\n";
            std::exit(1);
        }
        Write("map_data", std::string("sample_") + name, bytes);
    }
    // These two streams are also written for nrbf_reader by ObjectGraphs; each target has its own
    // corpus folder, so they are written again here.
    Write("map_data", "surface_tiles", mapdata::SurfaceTiles());
    Write("map_data", "mountain_groups", mapdata::MountainGroups());
}

// The sample unit's bundle as the content-pack tool builds it, and one
// bundle per area kind of its own with the template that reads it.
void Bundles(const fs::path& sample, const fs::path& scratch) {
    namespace cp = vaskor::contentpack;
    // Builds the sample's whole assets folder into scratch, then copies two of the results as
    // seeds. Since main empties scratch at the start, the files read below cannot be left over
    // from an earlier run.
    cp::BuildOptions o;
    o.sourceDir = (sample / "assets").string();
    o.outputDir = (scratch / "sample").string();
    const cp::BuildResult built = cp::Build(o);
    if (!built.ok) {
        for (const auto& e : built.errors) std::cerr << "fuzz_seeds: " << e << "\n";
        std::exit(1);
    }
    Write("bundle", "sample_knight", Read(scratch / "sample" / "units/knight.motor3d.bytes"));
    Write("bundle", "sample_quality", Read(scratch / "sample" / "dynload/quality.motor3d.bytes"));

    namespace anim = vaskor::animation;
    {
        // In this and the following bundles each $asset value repeats, letter for letter, a path
        // added earlier to the same writer, so renaming an asset means changing its references
        // too. The bundle target instantiates the templates and runs one frame, which lets the
        // components read this data.
        engine::AssetBundleWriter w("units/archer.motor3d.bytes");
        w.Add("Assets/Units/Archer.mesh", engine::AssetKind::Mesh,
              R"({"vertices": [0,0,0, 1,0,0, 0,1,0], "triangles": [0,1,2]})");
        w.Add("Assets/Units/Archer.mat", engine::AssetKind::Material, R"({"shader": "vaskor/MeshAnimation"})");
        // The clip name Shoot links five places: these bounds, the attachment data, the
        // controller's clip, the player's alias and the baked frames. A rename has to reach all of
        // them.
        w.Add("Assets/Units/Archer_bounds.asset", anim::kAnimationBoundsKind,
              R"({"AnimationBoundsMetadatas": [{"AnimationName": "Shoot", "ModelBounds": {"center": [0,1,0], "size": [1,2,1]}}]})");
        // Two frames of attachment data: six position numbers at three per frame and eight
        // rotation numbers at four per frame, in step with TotalFrame 2 in the template.
        // Model/Hand is the path of the Hand node under Model there, and the leading null puts an
        // empty entry in the list.
        w.Add("Assets/Units/Archer_attach.asset", anim::kAttachManifestKind,
              R"({"AttachMetadatas": [null, {"AttachAlias": {"AliasName": "hand", "Name": "Model/Hand"},
                  "_ScaleValue": [1,1,1], "AnimationMetadatas": [{"AnimationName": "Shoot",
                  "Positions": [0,0,0, 0,0,1], "Rotations": [0,0,0,1, 0,0,0,1]}]}]})");
        // The event at 0.25 falls halfway through the 0.5 clip, so it lies inside the clip's
        // length; moving one means checking the other.
        w.Add("Assets/Units/Archer.controller", engine::kAnimatorControllerKind,
              R"({"clips": [{"name": "Shoot", "length": 0.5, "loop": false,
                  "events": [{"time": 0.25, "functionName": "Hit", "stringParameter": "left"}]}],
                  "parameters": [{"name": "Base_FB", "defaultFloat": 0.5}]})");
        // The timing values depend on each other: 2 frames at a rate of 4 give Length 0.5 and
        // FrameStep 0.25, and the inner BakedMeshs list has one mesh per frame. AnimationRenderer,
        // Renderers and NodeName refer to the child nodes Model and Body by name.
        w.Add("Assets/Units/Archer.prefab", engine::AssetKind::Template,
              R"({"name": "Archer", "components": [{"type": "Vaskor.Animation.Runtime.AnimationPlayer",
                  "data": {"Identity": "archer", "AnimationAlias": [{"AliasName": "shoot", "Name": "Shoot"}],
                           "AttachManifest": {"$asset": "Assets/Units/Archer_attach.asset"},
                           "AnimationBoundsManifest": {"$asset": "Assets/Units/Archer_bounds.asset"},
                           "AnimationRenderer": "Model"}}],
                  "children": [{"name": "Model", "components": [
                    {"type": "Vaskor.Animation.Runtime.MeshAnimation.MeshAnimationRenderer",
                     "data": {"Renderers": ["Body"], "AnimationMetadatas": [
                       {"AnimationName": "Shoot", "Loop": false, "TotalFrame": 2, "FrameRate": 4, "Length": 0.5,
                        "FrameStep": 0.25, "BakedMeshs": [{"NodeName": "Body",
                          "BakedMeshs": [{"$asset": "Assets/Units/Archer.mesh"}, {"$asset": "Assets/Units/Archer.mesh"}]}]}]}}],
                    "children": [{"name": "Body", "components": [{"type": "Engine.MeshFilter",
                      "data": {"mesh": {"$asset": "Assets/Units/Archer.mesh"}}}, {"type": "Engine.MeshRenderer",
                      "data": {"materials": [{"$asset": "Assets/Units/Archer.mat"}]}}]},
                      {"name": "Hand"}]},
                   {"name": "Rig", "components": [{"type": "Engine.Animator",
                     "data": {"speed": 1, "controller": {"$asset": "Assets/Units/Archer.controller"}}}]}]})");
        Write("bundle", "bake_data_and_clips", Bundle(w));
    }
    {
        engine::AssetBundleWriter w("dynload/terrain.motor3d.bytes");
        // The payload must match the described size: 2 x 2 x 2 texels at 4 bytes for RGBA32 make
        // 32 bytes. The index texture below has no depth and needs 2 x 2 x 4 = 16.
        w.Add("Assets/Terrain/Albedo.asset", engine::kTextureArrayKind,
              R"({"width": 2, "height": 2, "depth": 2, "format": "RGBA32"})", std::string(2 * 2 * 2 * 4, '\x40'));
        w.Add("Assets/Terrain/Index.png", engine::AssetKind::Texture, R"({"width": 2, "height": 2, "format": "RGBA32"})",
              std::string(2 * 2 * 4, '\0'));
        w.Add("Assets/Terrain/Paint.shader", engine::AssetKind::Shader, R"({"name": "vaskor/TPainter"})");
        w.Add("Assets/Terrain/Paint.mat", engine::AssetKind::Material, R"({"shader": "vaskor/TPainter"})");
        // Albedo.asset fills both the albedo and the normal slot, and the specular slot is null,
        // so the atlas carries a shared and an absent reference. EnableSpecular is false in the
        // paint data that uses this atlas.
        w.Add("Assets/Terrain/Atlas.asset", vaskor::worldmap::kTPainterAtlasKind,
              R"({"TextonSize": 256, "DataGUID": "0f3c", "AlbedoMapsArray": {"$asset": "Assets/Terrain/Albedo.asset"},
                  "NormalMapsArray": {"$asset": "Assets/Terrain/Albedo.asset"}, "SpecularMapsArray": null})");
        // TilingOffset has one row of four numbers for each layer, so its two rows go with
        // LayerCount 2.
        w.Add("Assets/Terrain/Painted.asset", vaskor::worldmap::kTPainterDataKind,
              R"({"IndexMap": {"$asset": "Assets/Terrain/Index.png"}, "BlendMap": {"$asset": "Assets/Terrain/Index.png"},
                  "TilingOffset": [[1,1,0,0], [2,2,0.5,0.5]], "EnableNormalMap": true, "EnableSpecular": false,
                  "EnableHeightBasedBlend": true, "PainterMaterial": {"$asset": "Assets/Terrain/Paint.mat"},
                  "Atlas": {"$asset": "Assets/Terrain/Atlas.asset"}, "LayerCount": 2,
                  "PaintShader": {"$asset": "Assets/Terrain/Paint.shader"}, "BumpScale": 1, "Metallic": 0.5,
                  "Smoothness": 0.5, "SpecualrColor": [1,1,1,1], "HeightBlendWeight": 0.2})");
        w.Add("Assets/Terrain/Ground.prefab", engine::AssetKind::Template,
              R"({"name": "Ground", "components": [{"type": "Engine.MeshRenderer", "data": {"materials": [{"$asset": "Assets/Terrain/Paint.mat"}]}},
                  {"type": "TPainter.Runtime.TPainterController", "data": {"PainterData": {"$asset": "Assets/Terrain/Painted.asset"}}}]})");
        Write("bundle", "terrain_paint", Bundle(w));
    }
    {
        engine::AssetBundleWriter w("dynload/grass.motor3d.bytes");
        w.Add("Assets/Grass/blade.mesh", engine::AssetKind::Mesh,
              R"({"vertices": [0,0,0, 0.1,0,0, 0,1,0], "triangles": [0,1,2]})");
        w.Add("Assets/Grass/blade.mat", engine::AssetKind::Material, R"({"shader": "vaskor/Grass"})");
        // _positions holds two 4x4 matrices of 16 numbers, written row by row with the translation
        // in the fourth column: one at the origin, one at (2, 0, 3), both inside the 0 to 4
        // limits. _drawCount and the indexes 0 and 1 in _posIndexList depend on that count. The
        // grid has two outer entries of one cell, like _gridWide 2 and _gridHeight 1, and the
        // second cell is null.
        w.Add("Assets/Grass/Area.asset", vaskor::worldmap::grass::kGrassMetaDataKind,
              R"({"_datas": [{"_mesh": {"$asset": "Assets/Grass/blade.mesh"}, "_mat": {"$asset": "Assets/Grass/blade.mat"},
                  "_positions": [1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1, 1,0,0,2, 0,1,0,0, 0,0,1,3, 0,0,0,1],
                  "_drawCount": 2, "_dataDone": true, "_heightTexture": null, "_globalWindFrequency_x": 1,
                  "_windVector": [0,0,1,0]}],
                  "_max_z": 4, "_min_z": 0, "_max_x": 4, "_min_x": 0, "_wide_x": 4, "_height_z": 4,
                  "_gridWide": 2, "_gridHeight": 1,
                  "_serilizeGridDatas": [{"_grids": [{"_gridData": [{"_instanceID": 0, "_posIndexList": [0, 1]}]}]},
                                         {"_grids": [null]}]})");
        w.Add("Assets/Grass/Field.prefab", engine::AssetKind::Template,
              R"({"name": "Field", "components": [{"type": "Vaskor.CustomGrass.GrassGenerator",
                  "data": {"_GrassInstanceMetaData": {"$asset": "Assets/Grass/Area.asset"}, "_realTimeState": true,
                           "_grassDensity": 2, "_grassScale": [1,1,1], "_brushTexs": [null]}}]})");
        Write("bundle", "grass_area", Bundle(w));
    }
    {
        engine::AssetBundleWriter w("scenes/city_scenery.motor3d.bytes");
        w.Add("Assets/City/rock.mesh", engine::AssetKind::Mesh, R"({"vertices": [0,0,0, 1,0,0, 0,1,0], "triangles": [0,1,2]})");
        w.Add("Assets/City/rock.mat", engine::AssetKind::Material, R"({"shader": "vaskor/Scenery"})");
        // The matrix, lightmap and bounds lists each need _bundCount entries, here 2. The second
        // instance is translated to (5, 0, 5), and its bounds entry starts with the same three
        // numbers.
        w.Add("Assets/City/Scenery.asset", anim::kSceneryMetaDataKind,
              R"({"_instancedMetaDataList": [{"_assetID": 3, "_instancedData": {
                  "_mat": {"$asset": "Assets/City/rock.mat"}, "_mesh": {"$asset": "Assets/City/rock.mesh"},
                  "_lightmap": null, "_lightmapDir": null, "_receiveShadow": true, "_castShadow": 1, "_bundCount": 2,
                  "_instancedPos": [[1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1], [1,0,0,5, 0,1,0,0, 0,0,1,5, 0,0,0,1]],
                  "_instancedLightMap_ST": [[1,1,0,0], [1,1,0,0]], "_bounds": [[0,0,0,1], [5,0,5,1]]}}]})");
        w.Add("Assets/City/Scenery.prefab", engine::AssetKind::Template,
              R"({"name": "Scenery", "components": [{"type": "Vaskor.GPUInstancing.GPUInstancedSceneManager",
                  "data": {"_metaDataObj": {"$asset": "Assets/City/Scenery.asset"}, "_drawBounds": false}}]})");
        Write("bundle", "static_scenery", Bundle(w));
    }
}

// A texture's pixels through the engine's PNG and JPEG writers (the screen
// capture and the album upload).
void Images() {
    engine::Texture2D* t = engine::Texture2D::Create(5, 3);
    std::vector<engine::Color32> px;
    // Fifteen pixels fill the 5 by 3 texture. The factors keep each channel within a byte: at the
    // last index, 14, red is 238, green 129 and alpha 224. Alpha starts at 0, so the pixels range
    // from fully transparent to nearly opaque.
    for (int i = 0; i < 15; ++i)
        px.push_back({static_cast<uint8_t>(i * 17), static_cast<uint8_t>(255 - i * 9), 64, static_cast<uint8_t>(i * 16)});
    t->SetPixels32(px);
    Write("image_decode", "capture.png", engine::ImageConversion::EncodeToPNG(*t));
    Write("image_decode", "upload.jpg", engine::JpegEncoding::EncodeToJPG(*t));
    // Encodes the same pixels again with an explicit 5 in place of the default argument, so the
    // corpus has two JPEG variants of one image.
    Write("image_decode", "upload_q5.jpg", engine::JpegEncoding::EncodeToJPG(*t, 5));
}

// The stored preferences as Save writes them, with the client's own keys.
void Preferences(const fs::path& scratch) {
    // Clears the store first, so that values it already holds do not end up in the seed beside the
    // keys set here.
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::SetString("FIRST_LAUNCH_KEY", "NO");
    engine::PlayerPrefs::SetString("VersionKey", "1.0.1");
    engine::PlayerPrefs::SetString("ZandorGameLanguage", "zh-CN");
    engine::PlayerPrefs::SetInt("pay_totalPurchases", 3);
    engine::PlayerPrefs::SetFloat("SoundVolumeKey", 0.75f);
    // Negative zero compares equal to 0.0f but keeps its sign, so the file holds a float whose
    // sign an ordinary comparison would not show.
    engine::PlayerPrefs::SetFloat("BGMVolumeKey", -0.0f);
    // Has to come before the Read, because the seed is a copy of the file on disk, found in the
    // persistent folder that main gave to the engine.
    if (!engine::PlayerPrefs::Save()) std::exit(1);
    Write("player_prefs", "saved", Read(scratch / "persistent" / "PlayerPrefs.json"));
}

// Level documents of both formats as the editor writes them.
void Levels() {
    namespace rts = vaskor::authoring::rtslevel;
    namespace tv = vaskor::authoring::tovra;
    // This waypoint goes into the road lists of both formats, so a change here alters both seeds.
    // Its tmplId does not fit in 32 bits, which means that narrowing it anywhere on the way would
    // change the value.
    auto point = std::make_shared<rts::RTSWPData>();
    point->name = "start";
    point->tmplId = 9000000000123;
    point->type = 1;
    point->worldX = 1.5f;
    auto barrack = std::make_shared<rts::RTSWPBarrackData>();
    barrack->name = "north";
    barrack->type = 2;
    barrack->waveList.resize(1);
    barrack->waveList[0].waveId = 11;
    barrack->concentrate = {4, 0, -1.25f};
    // Left as constructed, so the road list also contains a waypoint with no field set by hand.
    auto guard = std::make_shared<rts::RTSWPGuardPointData>();
    auto escape = std::make_shared<rts::RTSWPEscapePointData>();
    escape->type = 7;
    escape->typelist = {rts::EscapeType::NPC, rts::EscapeType::Soldier};

    rts::RTSLevelData level;
    level.name = "Level 1";
    level.tmplId = 101;
    level.cameraPos = {1, 20, -5};
    // A braced list needs a single element type, so the derived pointers are converted to the base
    // pointer that point already has. Each one still refers to its complete derived object.
    for (const auto& wp : {point, std::shared_ptr<rts::RTSWPData>(barrack), std::shared_ptr<rts::RTSWPData>(guard),
                           std::shared_ptr<rts::RTSWPData>(escape)})
        level.roadList.push_back(wp);
    // The milestone is filled from the inside out: conditions and actions go into trig, trig into
    // m, and m into level. Keep that order, so that each part is complete before it is added to
    // its holder.
    rts::RTSMilestoneData m;
    m.milestoneId = 1;
    m.name = "first";
    m.bossList.push_back({501, 2.5f});
    rts::RTSTriggerData trig;
    trig.triggerId = 7;
    // The event, condition and action parameters are assigned through a dereference with no
    // allocation here, so they rely on construction having set up the object behind it.
    trig.triggerEvent.eventName = "EnterArea";
    *trig.triggerEvent.eventParams = {{"area", 3}};
    rts::RTSConditionData cond;
    cond.condName = "cond_hp_below";
    *cond.condParams = {{"hp", 0.25}};
    trig.condList.push_back(cond);
    rts::RTSActionData act;
    act.actionName = "act_spawn_wave";
    *act.actionParams = {{"waves", {1, 2}}, {"tag", "left"}};
    trig.actionList.push_back(act);
    m.triggerList.push_back(trig);
    level.milestoneList.push_back(m);
    rts::RTSDropProcessData drop;
    drop.dropId = 2;
    // Adds one node with default contents, so the drop process is written with a list that is not
    // empty.
    drop.nodeList.push_back({});
    level.dropProcessList.push_back(drop);
    // Both formats go into the same folder because the level_json target tries each input as
    // either one.
    Write("level_json", "first_format", rts::WriteLevel(level));

    tv::Tovra3LevelData third;
    third.name = "Tovra 1";
    third.maxWeaponSkillSlot = 3;
    auto tb = std::make_shared<tv::Tovra3WPBarrackData>();
    tb->type = 2;
    tb->waveList.resize(1);
    third.roadList.push_back(point);
    third.roadList.push_back(tb);
    tv::Tovra3MilestoneData tm;
    tm.milestoneId = 1;
    tm.switchFrame = 30;
    third.milestoneList.push_back(tm);
    tv::Tovra3TimerData timer;
    timer.name = "countdown";
    timer.time = 90;
    third.timerList.push_back(timer);
    tv::Tovra3IsoLatedAreaData area;
    area.name = "wall";
    // The explicit float argument settles the parameter's type at the call, independent of how the
    // literal is written.
    area.SetTypeParam<float>("speed", 2.5f);
    third.isoLatedAreaList.push_back(area);
    tv::Tovra3LevelProcessData process;
    process.nodeList.push_back({10, 2});
    third.levelProcessList.push_back(process);
    Write("level_json", "third_format", tv::WriteLevel(third, 2));
}

}  // namespace

// Boots the engine over an empty scratch folder, runs the six writers and removes the folder
// again. A writer that calls exit skips the cleanup at the end, and the remove_all before the boot
// clears what it left on the next run.
int main(int argc, char** argv) {
    root = argc > 1 ? argv[1] : "tests/fuzz/corpus";
    // Three steps up lead from tests/fuzz/corpus to the checkout's root, so a corpus folder given
    // as argument must lie equally deep in a tree that has content/sample. The folder must also
    // exist for the parent steps to resolve; ObjectGraphs creates it by writing seeds before
    // MapData reads the sample.
    const fs::path sample = fs::path(root) / "../../../content/sample";
    const fs::path scratch = fs::temp_directory_path() / "vaskor-fuzz-seeds";
    fs::remove_all(scratch);
    // Also creates scratch itself, and has to follow the remove_all, which would delete it again.
    fs::create_directories(scratch / "persistent");
    engine::EngineOptions o;
    o.persistentDataPath = (scratch / "persistent").string();
    o.streamingAssetsPath = (scratch / "streaming").string();
    engine::Engine::Boot(o);
    ObjectGraphs();
    MapData(sample);
    Bundles(sample, scratch);
    Images();
    Preferences(scratch);
    Levels();
    // Shutting down saves what a quit saves, so the persistent folder must still exist at this
    // point and is removed afterwards.
    engine::Engine::Shutdown();
    fs::remove_all(scratch);
    return 0;
}
