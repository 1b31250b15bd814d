/*
 * Keeps one hex map in step with its settings: a template or a call fills mapSizeSet, NewLayout
 * turns that into a layout shared with both node containers, and ReFreshProjector sizes the
 * overlay texture and the projector from the same layout. Layout, texture, containers and road
 * object are built on first use, so the accessors do not depend on Start having run.
 * RedrawMapByCube has the containers refresh what they hold, while RedrawMapByData empties them
 * and fills them from the records it is given. Writing mapSizeSet does not touch a layout that is
 * already built; a redraw does that.
 */
#include "authoring/hexmap/a_AdditionalMapStream.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "authoring/hexmap/a_Util.h"
#include <nlohmann/json.hpp>

#include "engine/Console.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace vaskor::authoring::hexmap::HexMapEditor {

namespace {

void Warn(const std::string& what) { engine::Debug::LogWarning("HexMapEditor.a_AdditionalMapStream: " + what); }

// Both numbers are checked before either is written, so a and b change together or keep what they
// held.
bool ReadPair(const nlohmann::json& f, const char* key, float& a, float& b) {
    auto it = f.find(key);
    if (it == f.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
        return false;
    a = (*it)[0].get<float>();
    b = (*it)[1].get<float>();
    return true;
}

void ReadBool(const nlohmann::json& f, const char* key, bool& out) {
    if (auto it = f.find(key); it != f.end() && it->is_boolean()) out = it->get<bool>();
}

// The upper bound is exclusive because 2147483647 has no exact float: 2147483648.0f is one past
// the largest int32_t, and casting it in ReadMapSizeSet would be undefined.
bool FitsInt(float v) { return std::isfinite(v) && v >= -2147483648.0f && v < 2147483648.0f; }

// The authored map area over `set`; a set that cannot be laid out (or rows
// and columns beyond 32 bits) is refused whole with the reason, and `set`
// keeps what it held.
void ReadMapSizeSet(const nlohmann::json& f, a_MapSizeSet& set) {
    // Keys are read into a copy that starts from the present values, so a missing key keeps its
    // setting and both refusals below can return without undoing anything.
    a_MapSizeSet read = set;
    engine::fields::ReadFloat(f, "mapSize", read.mapSize);
    engine::fields::ReadInt(f, "offset", read.offset);
    ReadPair(f, "origin", read.origin.x, read.origin.y);
    engine::fields::ReadFloat(f, "size", read.size);
    ReadBool(f, "flat", read.flat);
    float rows = static_cast<float>(read.rowCol.x), cols = static_cast<float>(read.rowCol.y);
    if (ReadPair(f, "rowCol", rows, cols)) {
        if (!FitsInt(rows) || !FitsInt(cols)) {
            engine::Debug::LogError("HexMapEditor.a_AdditionalMapStream: \"mapSizeSet\" refused: \"rowCol\" is out of range");
            return;
        }
        // The cast drops the fraction, so [4.7, 4] is stored as {4, 4}.
        read.rowCol = {static_cast<int32_t>(rows), static_cast<int32_t>(cols)};
    }
    if (std::string why = read.Check(); !why.empty()) {
        engine::Debug::LogError("HexMapEditor.a_AdditionalMapStream: \"mapSizeSet\" refused: " + why);
        return;
    }
    set = read;
}

}  // namespace

// Settings are only stored here; an existing layout, its nodes and the projector take them up at
// the next redraw, which Start also runs.
void a_AdditionalMapStream::ApplyTemplateData(const nlohmann::json& f, const engine::TemplateScope& scope) {
    if (!f.is_object()) return;
    if (auto it = f.find("mapSizeSet"); it != f.end()) {
        if (it->is_object())
            ReadMapSizeSet(*it, mapSizeSet);
        else
            Warn("\"mapSizeSet\" is not an object");
    }
    std::string error;
    engine::Ref<engine::Object> ref;
    // A reference to something other than a projector is logged and the old projector stays; a
    // null one passes the type test and clears it.
    if (f.contains("projector")) {
        if (!engine::fields::ReadObject(f, "projector", ref, scope, error))
            Warn(error);
        else if (ref && !dynamic_cast<engine::Projector*>(ref.get()))
            Warn("\"projector\" names no projector");
        else
            projector = dynamic_cast<engine::Projector*>(ref.get());
    }
    if (f.contains("Player")) {
        if (!engine::fields::ReadObject(f, "Player", ref, scope, error))
            Warn(error);
        else
            Player = dynamic_cast<engine::GameObject*>(ref.get());
    }
    if (f.contains("dot")) {
        if (!engine::fields::ReadObject(f, "dot", dot, scope, error)) Warn(error);
    }
    ReadBool(f, "ShowModel", ShowModel);
    ReadBool(f, "showHex", showHex);
    engine::fields::ReadInt(f, "index", index);
    engine::fields::ReadInt(f, "sceneID", sceneID);
    engine::fields::ReadInt(f, "defaultUnlockArea", defaultUnlockArea);
    if (auto it = f.find("sceneName"); it != f.end() && it->is_string()) sceneName = it->get<std::string>();
}

// The reference points into layout_, so a later SetLayout or NewLayout changes what it refers to.
const a_Layout& a_AdditionalMapStream::Layout() {
    if (!layout_) NewLayout();
    return *layout_;
}

// Containers that do not exist yet are skipped: Interaction and Unlock pass them the current
// layout when they build them.
void a_AdditionalMapStream::SetLayout(const a_Layout& layout) {
    layout_ = layout;
    if (interaction_) interaction_->SetLayout(layout);
    if (unlock_) unlock_->SetLayout(layout);
}

// The a_Layout constructor throws std::invalid_argument when mapSizeSet fails its Check, so code
// that writes the public field directly must keep it valid. The template reader and
// RedrawMapByData check before they store a set.
void a_AdditionalMapStream::NewLayout() { SetLayout(a_Layout(mapSizeSet)); }

engine::Texture2D* a_AdditionalMapStream::Tex() {
    if (!tex_) tex_ = CreatTex(Layout().Rect());
    return tex_.get();
}

a_MapDataContainer& a_AdditionalMapStream::Interaction() {
    if (!interaction_)
        interaction_ = std::make_unique<a_MapDataContainer>(Layout(), transform(), "Interaction", ShowModel);
    return *interaction_;
}

a_MapDataContainer& a_AdditionalMapStream::Unlock() {
    if (!unlock_) unlock_ = std::make_unique<a_MapDataContainer>(Layout(), transform(), "Unlock", ShowModel);
    return *unlock_;
}

// Looks for a live child named "road" before creating one, so a road object already in the scene
// keeps its MapNode and cells.
engine::Transform* a_AdditionalMapStream::roadParent() {
    if (engine::Transform* t = roadParent_.get()) return t;
    engine::Transform* t = nullptr;
    for (engine::Transform* c : transform()->children())
        if (!c->gameObject()->IsDestroyed() && c->gameObject()->name() == "road") {
            t = c;
            break;
        }
    if (!t) {
        engine::GameObject* go = engine::GameObject::Create("road");
        go->AddComponent<MapNode>();
        t = go->transform();
        t->SetParent(transform(), false);
        t->SetLocalPosition({0, 0, 0});
    }
    roadParent_ = t;
    return t;
}

void a_AdditionalMapStream::RedrawMapByCube() {
    NewLayout();
    ReFreshChild();
    ReFreshProjector();
}

void a_AdditionalMapStream::ReFreshChild() {
    Interaction().ReFreshChild();
    Unlock().ReFreshChild();
    // Null when an existing "road" child carries no MapNode; ResetMapData adds one in that case.
    road_ = roadParent()->gameObject()->GetComponent<MapNode>();
}

void a_AdditionalMapStream::RedrawMapByData(std::string sceneName_, int32_t index_, int32_t sceneID_,
                                            int32_t defaultUnlockArea_, a_MapSizeSet mapSizeSet_,
                                            const std::vector<engine::Vector3Int>& roadCells,
                                            const std::vector<a_MapNode>& unlockNode,
                                            const std::vector<a_MapNode>& childNode) {
    // Checked before the first assignment, so a refused call leaves the old map as it was.
    if (std::string why = mapSizeSet_.Check(); !why.empty()) {
        engine::Debug::LogError("HexMapEditor.a_AdditionalMapStream: RedrawMapByData refused: " + why);
        return;
    }
    sceneName = std::move(sceneName_);
    index = index_;
    sceneID = sceneID_;
    defaultUnlockArea = defaultUnlockArea_;
    mapSizeSet = mapSizeSet_;
    NewLayout();
    // The new layout has to be in place by now, as the records added below rely on it. This call
    // also sets road_, which the next line reads, and clears the road cells, so roadCells must not
    // refer to that same list.
    ResetMapData();
    if (MapNode* r = road_.get()) r->data.objArea = roadCells;
    // Copied by value because height and scale are overwritten: the height is looked up at the
    // cell's centre on the new layout, whatever the record said. Interaction records go in as
    // given.
    for (a_MapNode rec : unlockNode) {
        rec.height = a_Util::GetMapCollidPos(Layout().CubeToCenter(rec.pos), 0).y;
        rec.scale = 1;
        Unlock().Add(rec);
    }
    for (const a_MapNode& rec : childNode) Interaction().Add(rec);
    ReFreshProjector();
}

// Leaves the road object with a MapNode and an empty cell list, so road() can be used right
// afterwards.
void a_AdditionalMapStream::ResetMapData() {
    Interaction().Clear();
    Unlock().Clear();
    engine::Transform* rp = roadParent();
    a_Util::ClearChild(rp);
    MapNode* r = rp->gameObject()->GetComponent<MapNode>();
    if (!r) r = rp->gameObject()->AddComponent<MapNode>();
    r->data.objArea.clear();
    road_ = r;
}

void a_AdditionalMapStream::ReFreshProjector() {
    // The old overlay goes with the redraw that replaces it.
    if (engine::Texture2D* old = tex_.get()) engine::Object::DestroyImmediate(old);
    // Rebuilt even when no projector is set, so that Tex() fits the current layout.
    tex_ = CreatTex(Layout().Rect());
    engine::Projector* p = projector.get();
    if (!p) return;
    const a_MapSizeSet& set = Layout().MapSizeSet();
    // With mapSize 4 and origin (-2, -2), half is 2, so the projector stands at (0, 50, 0) with an
    // orthographic size of 2 and spans -2 to 2.
    const float half = set.mapSize * 0.5f;
    p->orthographicSize = half;
    p->transform()->SetPosition({set.origin.x + half, kProjectorHeight, set.origin.y + half});
    if (auto* m = dynamic_cast<engine::Material*>(p->material())) {
        m->SetVector("_HexVector", {set.size, 0, set.mapSize, 0});
        // The material needs the new texture, since the one it was given before has just been
        // destroyed.
        m->SetTexture("_MainTex", tex_.get());
    }
}

void a_AdditionalMapStream::SetUnlockArea(int32_t i, const std::vector<engine::Vector3Int>& area) {
    MapNode* chosen = Unlock().GetNodeByIndex(i);
    if (!chosen) return;
    chosen->data.objArea = area;
    for (MapNode* other : Unlock().GetAllNode()) {
        if (other == chosen) continue;
        // The same absolute cell, seen from the other node.
        const engine::Vector3Int shift = chosen->data.pos - other->data.pos;
        auto& cells = other->data.objArea;
        // Areas hold offsets from their own node. With the chosen node at (2, 0, -2) and the other
        // at (1, 0, -1), shift is (1, 0, -1), so the chosen offset (0, 0, 0) is erased from the
        // other as (1, 0, -1).
        for (const auto& c : area) std::erase(cells, c + shift);
    }
}

// ShowModel is stored first because the accessors may build a container right here and pass it on.
void a_AdditionalMapStream::SetModleVisible(bool visible) {
    ShowModel = visible;
    Interaction().SetRenderEnable(visible);
    Unlock().SetRenderEnable(visible);
}

void a_AdditionalMapStream::SetPorjectVisible(bool visible) {
    showHex = visible;
    if (engine::Projector* p = projector.get()) p->set_enabled(visible);
}

engine::Texture2D* a_AdditionalMapStream::CreatTex(const engine::RectInt& rect) {
    // The first power of two at or above the larger maximum, at least 1:
    // a map whose rectangle ends at or below 0 still gets one texel.
    const int32_t larger = std::max(rect.xMax(), rect.yMax());
    // Maxima of 5 and 3 step through 1, 2, 4 and 8, giving a side of 8. The kMaxSize test ends the
    // doubling on very large maps.
    int side = 1;
    while (side < larger && side < engine::Texture2D::kMaxSize) side *= 2;
    engine::Texture2D* tex = engine::Texture2D::Create(side, side);
    if (!tex) return nullptr;
    tex->filterMode = engine::Texture2D::FilterMode::Point;
    const std::vector<engine::Color32> green(static_cast<size_t>(side) * static_cast<size_t>(side),
                                             engine::Color32{0, 255, 0, 0});
    tex->SetPixels32(green);
    tex->Apply();
    return tex;
}

void a_AdditionalMapStream::OnDestroy() {
    // The component made this texture through CreatTex, so it also destroys it.
    if (engine::Texture2D* t = tex_.get()) engine::Object::DestroyImmediate(t);
}

}  // namespace vaskor::authoring::hexmap::HexMapEditor
