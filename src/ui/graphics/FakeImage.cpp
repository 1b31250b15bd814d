/*
 * Scales the vertices of `m_mesh` to the rectangle on a rebuild, while touches are judged by the
 * alpha of the sprite's texture, so the drawn shape and the touch shape come from different
 * assets. The override sprite, when set, replaces the plain one for texture, preferred size and
 * touches alike. GetMeshDimensions supplies the extents both for the rebuild and for
 * SetNativeSize. Without a mesh the rebuild is left to the base class.
 */
#include "ui/graphics/FakeImage.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "content/ShaderHelper.h"
#include "core/Logman.h"
#include "engine/Console.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/RectTransform.h"
#include "ui/SetPropertyUtility.h"
#include "ui/graphics/BaseImage.h"

namespace vaskor::ui {

using engine::Sprite;
using engine::Vector2;
using engine::Vector4;

void FakeImage::set_sprite(Sprite* s) {
    if (SetPropertyUtility2::SetClass(m_Sprite, engine::Ref<Sprite>(s))) SetAllDirty();
}

Sprite* FakeImage::overrideSprite() const {
    if (Sprite* o = m_OverrideSprite.get()) return o;
    return m_Sprite.get();
}

void FakeImage::set_overrideSprite(Sprite* s) {
    if (SetPropertyUtility2::SetClass(m_OverrideSprite, engine::Ref<Sprite>(s))) SetAllDirty();
}

void FakeImage::set_preserveAspect(bool v) {
    // The aspect flag changes vertex positions only, so the material and layout are not marked,
    // unlike in the sprite setters.
    if (SetPropertyUtility2::SetStruct(m_PreserveAspect, v)) SetVerticesDirty();
}

engine::Texture2D* FakeImage::m_defaultTex() {
    // Outside every scene and the unused-asset sweep, like the engine's
    // white texture.
    static const std::shared_ptr<engine::Texture2D> t = [] {
        auto tex = std::make_shared<engine::Texture2D>();
        tex->set_name("FakeImageDefault");
        tex->width = 1;
        tex->height = 1;
        const engine::Color32 px[1] = {{10, 27, 55, 255}};
        tex->SetPixels32(px);
        tex->Apply();
        return tex;
    }();
    return t.get();
}

// Tries the sprite's texture, then the material's, then the default. Although const, the second
// case can change the material itself: one on another shader is moved to `mShader` and its colour
// set to white, which anything else holding that material sees too. Once the shader name matches,
// later calls leave the colour alone.
engine::Object* FakeImage::mainTexture() const {
    if (Sprite* s = overrideSprite(); s && s->texture.get()) return s->texture.get();
    engine::Material* m = material();
    if (m && m->GetTexture("_MainTex")) {
        if (m->shaderName() != mShader) {
            if (engine::Shader* sh = content::ShaderHelper::Find(mShader)) m->set_shaderName(sh->name());
            m->SetColor("_Color", engine::Color::white());
        }
        return m->GetTexture("_MainTex");
    }
    return m_defaultTex();
}

float FakeImage::pixelsPerUnit() const { return SpritePixelsPerUnit(overrideSprite(), *this); }

float FakeImage::preferredWidth() const {
    Sprite* s = overrideSprite();
    return s ? s->rect.width / pixelsPerUnit() : 0;
}

float FakeImage::preferredHeight() const {
    Sprite* s = overrideSprite();
    return s ? s->rect.height / pixelsPerUnit() : 0;
}

Vector4 FakeImage::GetMeshDimensions() const {
    const engine::Mesh* mesh = m_mesh.get();
    if (!mesh) {
        engine::Debug::LogError("fatal error !!! ---  mesh is null");
        return {};
    }
    if (mesh->vertices.empty()) return {};
    // Seeded from the first vertex, not from zero, so a mesh spanning x 3 to 7 is measured as 3 to
    // 7 and not 0 to 7.
    Vector4 d{mesh->vertices[0].x, mesh->vertices[0].y, mesh->vertices[0].x, mesh->vertices[0].y};
    for (const auto& v : mesh->vertices) {
        d.x = std::min(d.x, v.x);
        d.y = std::min(d.y, v.y);
        d.z = std::max(d.z, v.x);
        d.w = std::max(d.w, v.y);
    }
    return d;
}

void FakeImage::OnPopulateMesh(engine::ui::VertexHelper& vh) {
    const engine::Mesh* mesh = m_mesh.get();
    if (!mesh) {
        MaskableGraphic::OnPopulateMesh(vh);
        return;
    }
    vh.Clear();
    if (auto* cr = GetComponent<engine::ui::CanvasRenderer>()) cr->Clear();
    const engine::Rect r = GetPixelAdjustedRect();
    float W = r.width, H = r.height;
    const Vector4 dim = GetMeshDimensions();
    const float mw = dim.z - dim.x, mh = dim.w - dim.y;
    // Written as "not above 0" so that NaN extents are caught as well as zero ones.
    if (!(mw > 0) || !(mh > 0)) {
        // A flat (or empty) mesh cannot be scaled to the rectangle.
        if (!warnedFlatMesh_) core::Logman::LogWarning("FakeImage: the mesh has no width or height; nothing is drawn");
        warnedFlatMesh_ = true;
        return;
    }
    if (m_PreserveAspect) {
        const float q = mw / mh;
        // A mesh twice as wide as high (q = 2) in a 100 x 100 rectangle becomes 100 x 50; with q =
        // 0.5 it becomes 50 x 100. The test on H comes first to keep W / H from dividing by zero.
        if (H > 0 && q > W / H)
            H = W / q;
        else
            W = q * H;
    }
    const engine::Color32 c = engine::ui::ToColor32(color());
    for (size_t i = 0; i < mesh->vertices.size(); ++i) {
        const auto& v = mesh->vertices[i];
        // A mesh may carry fewer uvs than vertices; the rest get (0, 0).
        const Vector2 uv = i < mesh->uv.size() ? mesh->uv[i] : Vector2{};
        // At width 100, a mesh spanning x 0 to 4 lands on 0 to 100 and one spanning -2 to 2 on -50
        // to 50. Depth is not scaled.
        vh.AddVert({W / mw * v.x, H / mh * v.y, v.z}, c, {uv.x, uv.y, 0, 0});
    }
    const auto& t = mesh->triangles;
    // The bound ignores an incomplete last triple of indices.
    for (size_t i = 0; i + 2 < t.size(); i += 3) vh.AddTriangle(t[i], t[i + 1], t[i + 2]);
    SetLayoutDirty();
}

void FakeImage::SetNativeSize() {
    if (!overrideSprite() || !m_mesh.get()) return;
    auto* rt = rectTransform();
    if (!rt) return;
    const Vector4 d = GetMeshDimensions();
    // sizeDelta is measured against the distance between the anchors, so they are brought together
    // first; the size set next is then the rectangle's full size.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({d.z - d.x, d.w - d.y});
    SetAllDirty();
}

void FakeImage::Cull(engine::Rect clipRect, bool validRect) {
    if (!validRect) return;
    auto* rt = rectTransform();
    auto* cr = canvasRenderer();
    if (!rt || !cr) return;
    // Culled when its rectangle (in the canvas's world space) misses the clip.
    const auto c = rt->GetWorldCorners();
    // Corner 0 is the lower left and corner 2 the upper right. Merely touching counts as a miss: a
    // rectangle starting at x = 100 is culled by a clip that ends at 100.
    cr->cull = c[2].x <= clipRect.x || c[0].x >= clipRect.xMax() || c[2].y <= clipRect.y || c[0].y >= clipRect.yMax();
}

void FakeImage::SetClipRect(engine::Rect clipRect, bool validRect) {
    if (!validRect) return;
    if (auto* cr = canvasRenderer()) cr->EnableRectClipping(clipRect);
}

namespace {
// Floor keeps the result at 0 or above for negative input too: with length 10, 23 gives 3 and -1
// gives 9. The length must not be 0; the caller checks that.
float Repeat(float t, float length) { return t - std::floor(t / length) * length; }
}  // namespace

bool FakeImage::IsRaycastLocationValid(Vector2 screenPoint, engine::Object* eventCamera) {
    // At the default threshold of 1 the whole test is skipped, so no readable texture is needed.
    if (m_EventAlphaThreshold >= 1) return true;
    Sprite* s = overrideSprite();
    if (!s) return true;
    Vector2 local;
    if (!ScreenToLocal(*this, screenPoint, eventCamera, local)) return false;
    const auto* rt = rectTransform();
    const engine::Rect rect = GetPixelAdjustedRect();
    // Moves the origin from the pivot to the lower left corner: with pivot 0.5 and width 100, -50
    // to 50 becomes 0 to 100.
    local.x += rt->pivot().x * rect.width;
    local.y += rt->pivot().y * rect.height;

    // Sliced borders: the border strips map one to one, the middle repeats
    // over the sprite's middle.
    const float ppu = pixelsPerUnit();
    const Vector4 border = s->border;
    Vector4 adj = ppu != 0 ? Vector4{border.x / ppu, border.y / ppu, border.z / ppu, border.w / ppu} : border;
    const float size[2] = {rect.width, rect.height};
    const float spriteSize[2] = {s->rect.width, s->rect.height};
    float nearB[2] = {adj.x, adj.y}, farB[2] = {adj.z, adj.w};
    const float nearPx[2] = {border.x, border.y}, farPx[2] = {border.z, border.w};
    float p[2] = {local.x, local.y};
    for (int i = 0; i < 2; ++i) {
        const float both = nearB[i] + farB[i];
        // Borders that do not fit are shrunk in proportion: 30 + 30 on a length of 40 become 20 +
        // 20.
        if (both > size[i] && both != 0) {
            nearB[i] *= size[i] / both;
            farB[i] *= size[i] / both;
        }
        if (p[i] <= nearB[i]) continue;
        if (size[i] - p[i] <= farB[i]) {
            // Keeps the distance to the far edge: on a length of 200 with a 60 pixel sprite, 195
            // becomes 55, still 5 from the end.
            p[i] -= size[i] - spriteSize[i];
            continue;
        }
        const float middle = spriteSize[i] - nearPx[i] - farPx[i];
        // With a 60 pixel sprite, borders of 10 and one pixel per unit, the middle is 40 long:
        // position 95 is 85 past the border, repeats to 5 and reads pixel 15. A sprite with no
        // middle reads at the near border.
        p[i] = middle > 0 ? Repeat(p[i] - nearB[i], middle) + nearPx[i] : nearPx[i];
    }
    const engine::Texture2D* tex = s->texture.get();
    if (!tex || !tex->isReadable() || tex->width <= 0 || tex->height <= 0) {
        const std::string why = tex ? "Texture '" + tex->name() + "' is not readable." : std::string("The sprite has no texture.");
        engine::Debug::LogError("Using clickAlphaThreshold lower than 1 on Image whose sprite texture cannot be read. " + why +
                                " Also make sure to disable sprite packing for this sprite.");
        // The touch is accepted when alpha cannot be read, so the graphic stays usable; the error
        // is logged on each such test.
        return true;
    }
    const engine::Rect tr = s->textureRect();
    // The sprite may sit anywhere in its texture, so its textureRect origin is added: origin 128
    // plus 64 in a 256 wide texture gives u = 0.75.
    const float u = (tr.x + p[0]) / static_cast<float>(tex->width);
    const float v = (tr.y + p[1]) / static_cast<float>(tex->height);
    return tex->GetPixelBilinear(u, v).a >= m_EventAlphaThreshold;
}

}  // namespace vaskor::ui
