// LuaUtil: sort orders, materials and colours, textures, lines and the
// meshes scripts build vertex by vertex.

#include <string>

#include "content/ShaderHelper.h"
#include "core/Log.h"
#include "core/StringExpansion.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/lua/LuaException.h"
#include "engine/render/LayerMask.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/StaticBatching.h"
#include "engine/ui/Canvas.h"
#include "render/order/ParticleMask.h"
#include "root/LuaUtil.h"
#include "worldmap/geometry/MapMeshHelpler.h"

namespace vaskor::root {

using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::Renderer;
using engine::lua::ScriptError;

// Shared build buffers: the Begin call sizes one, the setters fill it by index and the End call
// copies it into a mesh. There is one of each for the whole program, so finish one mesh before
// beginning the next.
std::vector<engine::Vector3> LuaUtil::tempVertices;
std::vector<engine::Vector2> LuaUtil::tempUvs;
// Fixed buffers for a quad. They have no Begin step and keep their values from one use to the
// next.
std::array<engine::Vector3, 4> LuaUtil::vertices4{};
std::array<engine::Vector2, 4> LuaUtil::uvs4{};
std::array<int, 6> LuaUtil::triangles{};

namespace {

// The first renderer of the active descendants, the object's own first.
Renderer* FirstActiveRenderer(GameObject& go) { return go.GetComponentInChildren<Renderer>(false); }

// The mesh of the object's own mesh filter; fails without filter or mesh.
Mesh& FilterMesh(GameObject& obj, const char* member) {
    auto* filter = obj.GetComponent<engine::MeshFilter>();
    if (!filter) throw ScriptError(std::string(member) + ": " + obj.name() + " has no mesh filter");
    Mesh* mesh = filter->mesh();
    if (!mesh) throw ScriptError(std::string(member) + ": the mesh filter of " + obj.name() + " has no mesh");
    return *mesh;
}

// Serves the growing buffers and the fixed arrays alike. Indices count from 0, and a bad one
// throws before anything is written.
template <class Buffer>
void CheckIndex(const Buffer& buffer, int index, const char* member) {
    if (index < 0 || static_cast<size_t>(index) >= buffer.size())
        throw ScriptError(std::string(member) + ": index " + std::to_string(index) + " is outside the buffer of " +
                          std::to_string(buffer.size()));
}

void CheckCapacity(int capacity, const char* member) {
    // A mesh holds at most 32-bit indexed vertices; anything past that is a
    // script's mistake, not a buffer to allocate.
    constexpr int kMaxCapacity = 1 << 24;
    // 0 passes and leaves an empty buffer, in which CheckIndex then refuses every index. The upper
    // bound is 16777216 elements.
    if (capacity < 0 || capacity > kMaxCapacity)
        throw ScriptError(std::string(member) + ": capacity " + std::to_string(capacity) + " is out of range");
}

// Six indices make two triangles, which become the triangles of submesh 0. They are not compared
// with the number of vertices here, so the mesh should have its vertices first.
void SetTriangles(Mesh& mesh, int tri1, int tri2, int tri3, int tri4, int tri5, int tri6) {
    LuaUtil::triangles = {tri1, tri2, tri3, tri4, tri5, tri6};
    mesh.SetTriangles(LuaUtil::triangles, 0);
}

}  // namespace

// ---- Sort orders -----------------------------------------------------------

int LuaUtil::GetRendererSortingOrder(GameObject& go) {
    Renderer* r = go.GetComponent<Renderer>();
    // 0 stands for an object without a renderer as well as for a real order of 0. Children are not
    // searched.
    return r ? r->sortingOrder() : 0;
}

void LuaUtil::SetRendererSortingOrder(GameObject& parent, int sortOrder) {
    // Reaches active objects only; what is inactive now keeps its old order when it is shown
    // later.
    for (Renderer* r : parent.GetComponentsInChildren<Renderer>(false)) r->set_sortingOrder(sortOrder);
}

// Covers renderers of every kind under the object, not particles alone.
void LuaUtil::SetParticleSystemRenderOrder(GameObject& obj, int order) { SetRendererSortingOrder(obj, order); }

void LuaUtil::SetSpriteRendererSortingOrder(GameObject& parent, int sortOrder) {
    for (auto* r : parent.GetComponentsInChildren<engine::SpriteRenderer>(true)) r->set_sortingOrder(sortOrder);
}

// The type of the second argument picks the overload: an int sets the order, a bool moves it by
// one. The step is relative, so a call with true and one with false cancel out and the sprites
// keep their order among themselves.
void LuaUtil::SetSpriteRendererSortingOrder(GameObject& gameObject, bool isAdd) {
    for (auto* r : gameObject.GetComponentsInChildren<engine::SpriteRenderer>(true))
        r->set_sortingOrder(r->sortingOrder() + (isAdd ? 1 : -1));
}

// Canvases, renderers and sorting groups get the same number, inactive ones included, so
// differences in order inside the effect are lost.
void LuaUtil::SetEffectSortOrder(GameObject& parent, int sortOrder) {
    for (auto* c : parent.GetComponentsInChildren<engine::ui::Canvas>(true)) c->set_sortingOrder(sortOrder);
    for (auto* r : parent.GetComponentsInChildren<Renderer>(true)) r->set_sortingOrder(sortOrder);
    for (auto* g : parent.GetComponentsInChildren<engine::SortingGroup>(true)) g->set_sortingOrder(sortOrder);
}

void LuaUtil::SetCanvasSortOrder(GameObject& obj, int sortingOrder) {
    if (auto* c = obj.GetComponent<engine::ui::Canvas>()) c->set_sortingOrder(sortingOrder);
}

void LuaUtil::SetCanvasOverrideSorting(GameObject& gameObject, bool overrideSorting, bool includeChildren) {
    auto* own = gameObject.GetComponent<engine::ui::Canvas>();
    if (!own) throw ScriptError("SetCanvasOverrideSorting: " + gameObject.name() + " has no canvas");
    // A nested canvas follows its own sorting order only while it overrides its parent's, so this
    // goes together with SetCanvasSortOrder.
    own->set_overrideSorting(overrideSorting);
    if (!includeChildren) return;
    // The children's pass covers active objects only.
    for (auto* c : gameObject.GetComponentsInChildren<engine::ui::Canvas>(false)) c->set_overrideSorting(overrideSorting);
}

void LuaUtil::SetSortingGroupValue(GameObject& go, int sortOrder) {
    auto* group = go.GetComponent<engine::SortingGroup>();
    // The object's own group comes first, then the first one found among active descendants;
    // others further down are left alone.
    if (!group) group = go.GetComponentInChildren<engine::SortingGroup>(false);
    if (group) group->set_sortingOrder(sortOrder);
}

void LuaUtil::SetSortOrderCanvas(const std::vector<engine::ui::Canvas*>* canvases, int sortOrder) {
    // A null list and null entries in it are skipped, so a script can pass a list with gaps. The
    // two methods below follow the same rule.
    if (!canvases) return;
    for (auto* c : *canvases)
        if (c) c->set_sortingOrder(sortOrder);
}

void LuaUtil::SetSortOrderRenderer(const std::vector<Renderer*>* renderers, int sortOrder) {
    if (!renderers) return;
    for (auto* r : *renderers)
        if (r) r->set_sortingOrder(sortOrder);
}

void LuaUtil::SetSortOrderSortingGroup(const std::vector<engine::SortingGroup*>* groups, int sortOrder) {
    if (!groups) return;
    for (auto* g : *groups)
        if (g) g->set_sortingOrder(sortOrder);
}

void LuaUtil::SetParticleMask(GameObject* gameObject) {
    if (!gameObject) return;
    // The mask acts on what is there when it wakes: a fresh one takes the
    // particles added since.
    if (auto* old = gameObject->GetComponent<render::ParticleMask>()) engine::Object::DestroyImmediate(old);
    // The mask found before was destroyed at once, not at the end of the frame, so the new one
    // does not wake beside it.
    gameObject->AddComponent<render::ParticleMask>();
}

// ---- Materials and colours ---------------------------------------------------

Material* LuaUtil::GetMaterial(GameObject& obj) {
    Renderer* r = obj.GetComponent<Renderer>();
    if (!r) r = FirstActiveRenderer(obj);
    if (r) {
        // The renderer's own material is preferred, since changes to it stay with this object. The
        // shared one in the first slot is a fallback, and editing that shows on other objects that
        // use it.
        if (Material* own = r->material()) return own;
        if (r->materialCount() > 0) return dynamic_cast<Material*>(r->sharedMaterialAt(0));
    }
    // Reached without a renderer, and also with a renderer that holds no material.
    core::Log::w("couldn't find renderer in gameobject name = {0}", obj.name());
    return nullptr;
}

void LuaUtil::SetShaderColor(Material* material, const std::string& propertyName, float r, float g, float b) {
    // Alpha is fixed at 1; a null material is ignored, which SetWarObjColor relies on when a
    // renderer has none.
    if (material) material->SetColor(propertyName, engine::Color(r, g, b, 1));
}

void LuaUtil::SetShaderColor(Material* material, int propertyId, float r, float g, float b) {
    if (material) material->SetColor(propertyId, engine::Color(r, g, b, 1));
}

void LuaUtil::SetWarObjColor(GameObject* obj, const std::string& propertyName, float r, float g, float b) {
    if (!obj) return;
    auto paint = [&](GameObject& go) {
        // Paints the shared material, so other objects that use it change colour too.
        if (Renderer* rd = go.GetComponent<Renderer>())
            SetShaderColor(dynamic_cast<Material*>(rd->sharedMaterial()), propertyName, r, g, b);
    };
    // The object and its direct children are painted; deeper descendants are not.
    paint(*obj);
    for (engine::Transform* child : obj->transform()->children()) paint(*child->gameObject());
}

Material* LuaUtil::CreatMaterial(GameObject* obj) {
    if (!obj) return nullptr;
    auto shared = [](GameObject& go) -> Material* {
        Renderer* r = go.GetComponent<Renderer>();
        return r ? dynamic_cast<Material*>(r->sharedMaterial()) : nullptr;
    };
    // The first material found is taken: the object's own, then those of its direct children in
    // order.
    Material* source = shared(*obj);
    for (engine::Transform* child : obj->transform()->children()) {
        if (source) break;
        source = shared(*child->gameObject());
    }
    // A copy, so changing it leaves the source and its users as they are. It is not put on a
    // renderer here; ChangeMaterial can do that.
    return source ? Material::CreateCopy(*source) : nullptr;
}

void LuaUtil::ChangeMaterial(GameObject* obj, Material* material) {
    if (!obj || !material) return;
    // Replaces the whole list: a renderer with three materials is left with this one.
    for (Renderer* r : obj->GetComponentsInChildren<Renderer>(false)) r->set_sharedMaterials({material});
}

void LuaUtil::AddMaterial(GameObject* go, Material* mat) {
    if (!go || !mat) return;
    Renderer* r = FirstActiveRenderer(*go);
    if (!r) return;
    std::vector<engine::Object*> mats = r->sharedMaterials();
    // Goes in front, so the others move up: A, B becomes mat, A, B. DelMaterial with index 0 takes
    // it out again.
    mats.insert(mats.begin(), mat);
    r->set_sharedMaterials(mats);
}

void LuaUtil::DelMaterial(GameObject* go, int index) {
    if (!go) return;
    Renderer* r = FirstActiveRenderer(*go);
    if (!r) return;
    std::vector<engine::Object*> mats = r->sharedMaterials();
    // The size is cast to int to keep the comparison signed; unsigned, an index of -1 would count
    // as past the end and be logged. A negative index is dropped without a message below.
    if (index >= static_cast<int>(mats.size())) {
        core::Log::e("索引超出数组长度！！");
        return;
    }
    if (index < 0) return;
    mats.erase(mats.begin() + index);
    r->set_sharedMaterials(mats);
}

Material* LuaUtil::GetTransparentPBR(Material* origin) {
    if (!origin) {
        core::Logman::LogError("Origin material is null!!");
        return nullptr;
    }
    if (origin->shaderName().empty()) {
        core::Logman::LogError("Origin material shader is null!!");
        return nullptr;
    }
    // The settings below belong to this family of shaders, so a material whose shader name does
    // not start this way is refused with null and left unchanged.
    if (!core::StringExpansion::BetterStartsWith(origin->shaderName(), "vaskor/PBR/Standard")) {
        core::Logman::LogError("Origin material shader not PBR!!");
        return nullptr;
    }
    // From here on the material passed in is changed itself and returned; no copy is made, so
    // objects that share it turn transparent too. Pass a copy, as from CreatMaterial, to spare
    // them.
    origin->SetOverrideTag("RenderType", "Transparent");
    origin->SetInt("_SrcBlend", 1);   // one
    // With these two factors the source colour counts in full and the background by what alpha
    // leaves: 0.4 at alpha 0.5 over 0.6 gives 0.4 + 0.6 * 0.5 = 0.7.
    origin->SetInt("_DstBlend", 10);  // one minus source alpha
    origin->SetInt("_ZWrite", 1);
    // The three keywords stand for alternative modes, so the other two are switched off before the
    // premultiplied one is switched on.
    origin->DisableKeyword("_ALPHATEST_ON");
    origin->DisableKeyword("_ALPHABLEND_ON");
    origin->EnableKeyword("_ALPHAPREMULTIPLY_ON");
    // Behind the usual transparent queue of 3000, so it is drawn after materials that use that
    // one.
    origin->renderQueue = 3100;
    return origin;
}

void LuaUtil::SetRenderQueue(GameObject& go, int renderQueue) {
    if (Renderer* r = go.GetComponent<Renderer>())
        if (Material* own = r->material()) own->renderQueue = renderQueue;
}

void LuaUtil::SetDUDMaterials(GameObject& go, const std::string& /*shaderName: accepted, not used*/) {
    for (Renderer* r : go.GetComponentsInChildren<Renderer>(false)) {
        // The name must contain DUD in capitals; other renderers are left alone.
        if (r->gameObject()->name().find("DUD") == std::string::npos) continue;
        for (Material* m : r->materials()) {
            if (!m) continue;
            // The variant is looked up by name, so a shader X turns into X-Clip if that exists. If
            // it does not, the material keeps its shader.
            if (engine::Shader* clip = content::ShaderHelper::Find(m->shaderName() + "-Clip"))
                m->set_shaderName(clip->name());
        }
    }
}

engine::Shader* LuaUtil::ShaderFind(const std::string& shaderName) { return content::ShaderHelper::Find(shaderName); }

void LuaUtil::SetSpriteRenderColor(GameObject& gameObject, float r, float g, float b, float a) {
    for (auto* s : gameObject.GetComponentsInChildren<engine::SpriteRenderer>(true)) s->set_color({r, g, b, a});
}

void LuaUtil::SetLightColor(GameObject* go, engine::Color color) {
    if (!go) return;
    if (auto* light = go->GetComponent<engine::Light>()) light->color = color;
}

engine::Transform* LuaUtil::GetLight() {
    // Directional lights for the Default layer; the first in the list is used, and null is
    // returned when there is none.
    const std::vector<engine::Light*> lights =
        engine::Light::GetLights(engine::LightType::Directional, engine::LayerMask::NameToLayer("Default"));
    if (lights.empty()) return nullptr;
    engine::Transform* t = lights.front()->transform();
    core::Logman::Log(t->forward().ToString());
    return t;
}

// ---- Textures ------------------------------------------------------------------

void LuaUtil::SetTexture(GameObject* go, const std::string& propName, engine::Sprite& sp) {
    if (!go) return;
    // The first mesh renderer among the object and its active descendants is used; without one, or
    // without a material on it, nothing happens.
    auto* r = go->GetComponentInChildren<engine::MeshRenderer>(false);
    Material* m = r ? r->material() : nullptr;
    if (!m) return;
    // Texture first, then offset and tiling under the same property name, since a sprite may cover
    // just part of its texture.
    m->SetTexture(propName, sp.texture.get(), sp.texturePath);
    worldmap::MapMeshHelpler::SetTextureOffsetAndTill(m, propName, &sp);
}

// The result is either the sprite's own texture or a new one. Callers must not change or destroy
// it blindly, because in the first case other sprites may still use it; comparing it with
// sp.texture tells which it is.
engine::Texture2D* LuaUtil::ConvertSprite2Texture(engine::Sprite& sp) {
    engine::Texture2D* source = sp.texture.get();
    if (!source) throw ScriptError("ConvertSprite2Texture: the sprite " + sp.name() + " has no texture");
    const engine::Rect tr = sp.textureRect();
    // Only a sprite that is the whole texture may stand for it; a strip of
    // an atlas as wide as the atlas is still only part of it.
    if (static_cast<int>(sp.rect.width) == source->width && static_cast<int>(sp.rect.height) == source->height &&
        static_cast<int>(tr.x) == 0 && static_cast<int>(tr.y) == 0)
        return source;
    // Checked before the new texture is created, because the copy below reads single pixels with
    // GetPixel.
    if (!source->isReadable())
        throw ScriptError("ConvertSprite2Texture: the texture of " + sp.name() + " is not readable");
    const int w = static_cast<int>(sp.rect.width), h = static_cast<int>(sp.rect.height);
    engine::Texture2D* out = engine::Texture2D::Create(w, h);
    if (!out) throw ScriptError("ConvertSprite2Texture: the sprite " + sp.name() + " has no size");
    const int x0 = static_cast<int>(tr.x), y0 = static_cast<int>(tr.y);
    const int cw = static_cast<int>(tr.width), ch = static_cast<int>(tr.height);
    // Starts out transparent, so what the packed area does not cover stays clear. For a 64 by 64
    // sprite with 60 by 50 packed pixels, the last 4 columns and 14 rows remain empty.
    std::vector<engine::Color32> px(static_cast<size_t>(w) * static_cast<size_t>(h), engine::Color32{0, 0, 0, 0});
    for (int y = 0; y < std::min(h, ch); ++y)
        for (int x = 0; x < std::min(w, cw); ++x) {
            const int sx = x0 + x, sy = y0 + y;
            // Pixels that would lie outside the source are skipped and stay transparent.
            if (sx < 0 || sy < 0 || sx >= source->width || sy >= source->height) continue;
            // Rows follow one another: with w 64, pixel x 3 in row 2 is at 2 * 64 + 3 = 131.
            px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = source->GetPixel(sx, sy);
        }
    out->SetPixels32(px);
    // Without Apply the pixels would stay in main memory and not reach the texture that is drawn.
    out->Apply();
    return out;
}

// ---- Lines ---------------------------------------------------------------------

void LuaUtil::SetLandLine(engine::LineRenderer& line, float width) {
    // Tiling repeats the texture along the line instead of stretching it over the whole length.
    line.textureMode = engine::LineTextureMode::Tile;
    line.loop = true;
    // Works with the TransformZ alignment below: the strip faces along the transform's z axis,
    // which this turn makes vertical, so the line lies flat on the ground instead of turning to
    // the camera.
    line.transform()->SetRotation(engine::Quaternion::Euler(90, 0, 0));
    line.alignment = engine::LineAlignment::TransformZ;
    line.startWidth = width;
    line.endWidth = width;
}

void LuaUtil::SetLinesWidth(const std::vector<engine::LineRenderer*>& lines, float width) {
    for (auto* l : lines) {
        if (!l) continue;
        l->startWidth = width;
        l->endWidth = width;
    }
}

// ---- Meshes --------------------------------------------------------------------

Mesh* LuaUtil::GetMesh(GameObject& obj) {
    auto* filter = obj.GetComponent<engine::MeshFilter>();
    // Null for a missing filter, where the End methods that take an object throw through
    // FilterMesh.
    return filter ? filter->mesh() : nullptr;
}

void LuaUtil::SetMesh(GameObject& obj, Mesh* mesh) {
    auto* filter = obj.GetComponent<engine::MeshFilter>();
    if (!filter) return;
    filter->set_mesh(mesh);
    filter->set_sharedMesh(mesh);
}

void LuaUtil::SetVerticesBegin(int capacity) {
    CheckCapacity(capacity, "SetVerticesBegin");
    // Each slot is reset to zero, so nothing remains from the mesh built before. Slots a script
    // does not set stay at the origin and still go into the mesh, so capacity should be the exact
    // vertex count.
    tempVertices.assign(static_cast<size_t>(capacity), engine::Vector3{});
}

void LuaUtil::SetVerticesXYZ(int index, float x, float y, float z) {
    CheckIndex(tempVertices, index, "SetVerticesXYZ");
    tempVertices[static_cast<size_t>(index)] = {x, y, z};
}

void LuaUtil::SetVerticesEnd(GameObject& obj) { SetMeshVerticesEnd(FilterMesh(obj, "SetVerticesEnd")); }
// Copies the whole buffer and leaves it filled, so the same vertices can go to several meshes
// after one Begin.
void LuaUtil::SetMeshVerticesEnd(Mesh& mesh) { mesh.vertices = tempVertices; }

void LuaUtil::SetUVsBegin(int capacity) {
    CheckCapacity(capacity, "SetUVsBegin");
    // The UV buffer is separate from the vertices and sized on its own; give both the same
    // capacity, as a mesh pairs them by index.
    tempUvs.assign(static_cast<size_t>(capacity), engine::Vector2{});
}

void LuaUtil::SetUVsXY(int index, float x, float y) {
    CheckIndex(tempUvs, index, "SetUVsXY");
    tempUvs[static_cast<size_t>(index)] = {x, y};
}

void LuaUtil::SetUvsEnd(GameObject& obj) { SetMeshUvsEnd(FilterMesh(obj, "SetUvsEnd")); }
void LuaUtil::SetMeshUvsEnd(Mesh& mesh) { mesh.uv = tempUvs; }

// index runs from 0 to 3. Corners that are not set keep those of the quad before, so set all four
// for a new shape.
void LuaUtil::SetVertices4XYZ(int index, float x, float y, float z) {
    CheckIndex(vertices4, index, "SetVertices4XYZ");
    vertices4[static_cast<size_t>(index)] = {x, y, z};
}

void LuaUtil::SetVertices4Mesh(Mesh& mesh) { mesh.vertices.assign(vertices4.begin(), vertices4.end()); }

void LuaUtil::SetUvs4(int index, float x, float y) {
    CheckIndex(uvs4, index, "SetUvs4");
    uvs4[static_cast<size_t>(index)] = {x, y};
}

void LuaUtil::SetUvs4Mesh(Mesh& mesh) { mesh.uv.assign(uvs4.begin(), uvs4.end()); }

// For a quad with corners 0 to 3 in order round its edge, 0, 1, 2, 0, 2, 3 covers it with two
// triangles. The order within a triangle decides which side is visible.
void LuaUtil::SetTriangles6(GameObject& obj, int tri1, int tri2, int tri3, int tri4, int tri5, int tri6) {
    SetTriangles(FilterMesh(obj, "SetTriangles6"), tri1, tri2, tri3, tri4, tri5, tri6);
}

void LuaUtil::SetMeshTriangles6(Mesh& mesh, int tri1, int tri2, int tri3, int tri4, int tri5, int tri6) {
    SetTriangles(mesh, tri1, tri2, tri3, tri4, tri5, tri6);
}

void LuaUtil::Combine(GameObject& gameObject) {
    std::vector<GameObject*> batch;
    for (auto* r : gameObject.GetComponentsInChildren<engine::MeshRenderer>(false)) {
        GameObject* go = r->gameObject();
        // Objects with _Shadow in their name stay out of the batch and so remain separate.
        if (go->name().find("_Shadow") != std::string::npos) continue;
        batch.push_back(go);
    }
    // The object becomes the root of the batch: afterwards the parts move with it and can no
    // longer be moved one by one.
    engine::StaticBatchingUtility::Combine(batch, &gameObject);
}

}  // namespace vaskor::root
