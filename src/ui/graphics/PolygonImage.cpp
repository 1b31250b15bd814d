/*
 * Draws a sprite as two halves that open symmetrically around a centre line, each clipped by
 * radial cuts. OnPopulateMesh fits and trims the rectangle, splits it in two, writes each half
 * into the shared scratch arrays and passes them through Cut twice, once per sweep direction. Cut
 * turns a fraction into an angle, and CutCorner moves positions and uvs alike, so the texture
 * stays undistorted.
 */
#include "ui/graphics/PolygonImage.h"

#include <cmath>
#include <numbers>

#include "engine/Assets.h"
#include "engine/ui/RectTransform.h"

namespace vaskor::ui {

using engine::Vector3;

namespace {

// Shared by every instance: rebuilds run on the main thread one at a time.
Vector3 gPositions[4];
Vector3 gUvs[4];

float Lerp(float a, float b, float t) { return a + (b - a) * t; }
using engine::Clamp01;

// Cuts the quad along a ray from q[corner] and keeps the side chosen by invert. The points must
// run round the quad in order. cos and sin act as fractions of its sides, so 45 degrees aims at
// the opposite corner whatever the proportions. The larger is scaled to 1, which puts the end of
// the ray on the border: at 67.5 degrees cos becomes 0.414 and sin 1.
void CutCorner(Vector3 (&q)[4], float cos, float sin, bool invert, int corner) {
    const int i0 = corner, i1 = (corner + 1) % 4, i2 = (corner + 2) % 4, i3 = (corner + 3) % 4;
    if ((corner & 1) == 1) {
        if (sin > cos) {
            cos /= sin;
            sin = 1;
            if (invert) {
                q[i1].x = Lerp(q[i0].x, q[i2].x, cos);
                q[i2].x = q[i1].x;
            }
        } else if (cos > sin) {
            sin /= cos;
            cos = 1;
            if (!invert) {
                q[i2].y = Lerp(q[i0].y, q[i2].y, sin);
                q[i3].y = q[i2].y;
            }
        } else {
            cos = 1;
            sin = 1;
        }
        if (!invert)
            q[i3].x = Lerp(q[i0].x, q[i2].x, cos);
        else
            q[i1].y = Lerp(q[i0].y, q[i2].y, sin);
    } else {
        if (cos > sin) {
            sin /= cos;
            cos = 1;
            if (!invert) {
                q[i1].y = Lerp(q[i0].y, q[i2].y, sin);
                q[i2].y = q[i1].y;
            }
        } else if (sin > cos) {
            cos /= sin;
            sin = 1;
            if (invert) {
                q[i2].x = Lerp(q[i0].x, q[i2].x, cos);
                q[i3].x = q[i2].x;
            }
        } else {
            cos = 1;
            sin = 1;
        }
        if (invert)
            q[i3].y = Lerp(q[i0].y, q[i2].y, sin);
        else
            q[i1].x = Lerp(q[i0].x, q[i2].x, cos);
    }
}

// False when nothing of the quads is left.
bool Cut(Vector3 (&pos)[4], Vector3 (&uv)[4], float value, bool invert, int corner) {
    if (value < 0.001f) return false;
    // Odd corners see the sweep mirrored, so the kept side flips for them.
    const bool inv = invert ^ ((corner & 1) == 1);
    float a;
    if (inv) {
        a = 1 - Clamp01(value);
    } else {
        // A full sweep leaves the quad whole. With inv set the same value gives angle 0, which
        // moves nothing either.
        if (value > 0.999f) return true;
        a = Clamp01(value);
    }
    const float angle = a * std::numbers::pi_v<float> / 2;
    const float c = std::cos(angle), s = std::sin(angle);
    CutCorner(pos, c, s, inv, corner);
    CutCorner(uv, c, s, inv, corner);
    return true;
}

}  // namespace

void PolygonImage::OnPopulateMesh(engine::ui::VertexHelper& vh) {
    const auto* s = dynamic_cast<const engine::Sprite*>(sprite.get());
    if (!isPolygon || fillAmount() >= 1 || !s) {
        Image::OnPopulateMesh(vh);
        return;
    }
    vh.Clear();
    engine::Rect r = GetPixelAdjustedRect();
    const engine::Vector2 size{s->rect.width, s->rect.height};
    if (preserveAspect && size.x > 0 && size.y > 0) {
        const float spriteRatio = size.x / size.y, rectRatio = r.width / r.height;
        const engine::Vector2 pivot = rectTransform()->pivot();
        // The freed space is shared out by the pivot: a square sprite in a 200 x 100 rectangle
        // becomes 100 wide, and with pivot.x 0.5 it moves right by 50.
        if (spriteRatio > rectRatio) {
            const float old = r.height;
            r.height = r.width / spriteRatio;
            r.y += (old - r.height) * pivot.y;
        } else {
            const float old = r.width;
            r.width = r.height * spriteRatio;
            r.x += (old - r.width) * pivot.x;
        }
    }
    const engine::Vector4 pad = s->padding();
    const float W = std::round(size.x), H = std::round(size.y);
    // Leaves out the sprite's transparent border, scaled to the rectangle: 10 of 100 pixels on the
    // left of a 200 wide rectangle move dx0 in by 20.
    const float dx0 = W > 0 ? r.x + r.width * pad.x / W : r.x, dy0 = H > 0 ? r.y + r.height * pad.y / H : r.y;
    const float dx1 = W > 0 ? r.x + r.width * (W - pad.z) / W : r.xMax();
    const float dy1 = H > 0 ? r.y + r.height * (H - pad.w) / H : r.yMax();
    const engine::Vector4 outer = s->outerUV();
    const engine::Color32 col = engine::ui::ToColor32(color());
    // Keeps the origin in 0..3: bottom, left, top, right.
    const int o = fillOrigin & 3;
    const float f2 = fillAmount() * 2;
    for (int half = 0; half < 2; ++half) {
        const bool leading = (half == 0) == (o == 0 || o == 1);
        float fx0 = 0, fx1 = 1, fy0 = 0, fy1 = 1;
        if (o == 0 || o == 2) {
            fx0 = leading ? 0 : 0.5f;
            fx1 = leading ? 0.5f : 1;
        } else {
            fy0 = leading ? 0.5f : 0;
            fy1 = leading ? 1 : 0.5f;
        }
        const float x0 = Lerp(dx0, dx1, fx0), x1 = Lerp(dx0, dx1, fx1);
        const float y0 = Lerp(dy0, dy1, fy0), y1 = Lerp(dy0, dy1, fy1);
        const float u0 = Lerp(outer.x, outer.z, fx0), u1 = Lerp(outer.x, outer.z, fx1);
        const float v0 = Lerp(outer.y, outer.w, fy0), v1 = Lerp(outer.y, outer.w, fy1);
        gPositions[0] = {x0, y0, 0};
        gPositions[1] = {x0, y1, 0};
        gPositions[2] = {x1, y1, 0};
        gPositions[3] = {x1, y0, 0};
        gUvs[0] = {u0, v0, 0};
        gUvs[1] = {u0, v1, 0};
        gUvs[2] = {u1, v1, 0};
        gUvs[3] = {u1, v0, 0};
        // The corner both halves share at the middle of the origin's side: for origin 0, corner 3
        // of the left half and corner 0 of the right.
        const int corner = (half + o + 3) % 4;
        // At fill 0.75 f2 is 1.5. For origin 0 the left half gets 1 here and stays whole, then 0.5
        // below, which leaves the triangle beside the centre line. With f2 at 1 or less, one of
        // the two values is 0 and the half is skipped.
        if (!Cut(gPositions, gUvs, Clamp01(f2 - static_cast<float>(half)), true, corner)) continue;
        if (!Cut(gPositions, gUvs, Clamp01(f2 - static_cast<float>(1 - half)), false, corner)) continue;
        const int base = vh.currentVertCount();
        for (int i = 0; i < 4; ++i) vh.AddVert(gPositions[i], col, {gUvs[i].x, gUvs[i].y, 0, 0});
        vh.AddTriangle(base, base + 1, base + 2);
        vh.AddTriangle(base + 2, base + 3, base);
    }
}

}  // namespace vaskor::ui
