#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "RenderFixture.h"
#include "engine/Assets.h"
#include "engine/render/Graphics.h"
#include "engine/render/PlanarReflection.h"
#include "engine/render/RenderTexture.h"

namespace {

using namespace engine;
namespace rf = engine::reflection;
using vaskor::test::Near;

class PlanarReflectionTest : public vaskor::test::RenderTest {};

Vector4 Clip(const Matrix4x4& proj, const Matrix4x4& view, Vector3 world) {
    const Vector3 v = view.MultiplyPoint3x4(world);
    return proj * Vector4{v.x, v.y, v.z, 1};
}

// A camera looking at a plane from its front; the reflection camera sees
// the mirrored scene, its near plane on the mirror.
TEST_F(PlanarReflectionTest, MirrorMatrixAndObliqueNearPlaneForATableOfPlanes) {
    struct Case {
        Vector3 point, normal, cameraPos;
        float offset;
    } cases[] = {
        {{0, 0, 0}, {0, 1, 0}, {0, 10, -10}, 0.0f},         // water at the origin
        {{3, -2, 5}, {0, 1, 0}, {1, 4, -6}, 0.07f},         // water below the origin, with the clip offset
        {{-5, 1, 0}, {1, 0, 0}, {4, 2, -3}, 0.0f},          // wall mirror facing +x
        {{0, 0, 6}, Vector3{0.3f, 0.2f, -1}.Normalized(), {1, 1, -4}, 0.05f},  // tilted mirror
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point.ToString() + " n " + c.normal.ToString());
        const Vector4 plane = rf::PlaneThrough(c.point, c.normal, c.offset);
        const Matrix4x4 r = rf::ReflectionMatrix(plane);
        // The mirror plane (moved by the offset) is fixed; points off it swap sides.
        const Vector3 onPlane = c.point + c.normal * c.offset;
        EXPECT_TRUE(Near(r.MultiplyPoint3x4(onPlane), onPlane, 1e-4f));
        EXPECT_TRUE(Near(r.MultiplyPoint3x4(onPlane + c.normal * 2), onPlane - c.normal * 2, 1e-4f));

        Camera* cam = MakeCamera("Cam", c.cameraPos);
        cam->transform()->LookAt(c.point);
        const Matrix4x4 view = cam->worldToCameraMatrix() * r;
        const Vector4 cp = rf::CameraSpacePlane(view, c.point, c.normal, 1.0f, c.offset);
        const Matrix4x4 proj = rf::ObliqueProjection(cam->projectionMatrix(), cp);

        // Points of the plane in view land on the near plane.
        const Vector3 t = Vector3::Cross(c.normal, Vector3{0.1f, 0.7f, 0.7f}).Normalized();
        for (float s : {0.0f, 0.5f, -0.5f}) {
            const Vector4 clip = Clip(proj, view, onPlane + t * s);
            ASSERT_GT(std::fabs(clip.w), 1e-4f);
            EXPECT_NEAR(clip.z / clip.w, -1.0f, 1e-3f) << s;
        }
        // What stands in front of the mirror is drawn; what lies behind it is clipped.
        const Vector4 front = Clip(proj, view, onPlane + c.normal * 0.5f);
        const float zFront = front.z / front.w;
        EXPECT_GT(zFront, -1.0f);
        EXPECT_LT(zFront, 1.0f);
        const Vector4 behind = Clip(proj, view, onPlane - c.normal * 0.5f);
        EXPECT_LT(behind.z / behind.w, -1.0f);
        Object::DestroyImmediate(cam->gameObject());
    }
}

TEST_F(PlanarReflectionTest, RendersRecordInvertCullingAndFlagsAndPathsAreKept) {
    Camera* cam = MakeCamera("Cam");
    EXPECT_FALSE(GL::invertCulling());
    GL::set_invertCulling(true);
    cam->Render();
    EXPECT_TRUE(cam->lastRender().invertCulling);
    GL::set_invertCulling(false);
    cam->Render();
    EXPECT_FALSE(cam->lastRender().invertCulling);

    cam->set_renderingPath(RenderingPath::DeferredShading);
    EXPECT_EQ(cam->renderingPath(), RenderingPath::DeferredShading);
    cam->set_hideFlags(HideFlags::HideAndDontSave);
    EXPECT_TRUE(HasFlags(cam->hideFlags(), HideFlags::DontSave));
    EXPECT_FALSE(HasFlags(HideFlags::DontSave, HideFlags::HideInHierarchy));

    GL::set_invertCulling(true);
    Restart();  // the flag goes with the engine
    EXPECT_FALSE(GL::invertCulling());
}

TEST_F(PlanarReflectionTest, FindByPathFromTheRoot) {
    auto* root = GameObject::Create("Root");
    auto* child = GameObject::Create("Child");
    child->transform()->SetParent(root->transform(), false);
    auto* other = GameObject::Create("Child");  // a root of the same name
    EXPECT_EQ(GameObject::Find("/Root/Child"), child);
    EXPECT_EQ(GameObject::Find("/Child"), other);
    EXPECT_EQ(GameObject::Find("/Root/Missing"), nullptr);
    EXPECT_EQ(GameObject::Find("/Child/Root"), nullptr);
}

TEST_F(PlanarReflectionTest, MaterialsHoldRenderTexturesInPlaceOfAssetTextures) {
    auto* m = static_cast<Material*>(KeepAsset(std::make_shared<Material>("S")));
    auto* tex = static_cast<Texture2D*>(KeepAsset(std::make_shared<Texture2D>()));
    RenderTexture* rt = RenderTexture::New(8, 8);
    EXPECT_FALSE(m->HasProperty("_Ref"));
    m->SetTexture("_Ref", tex);
    m->SetRenderTexture("_Ref", rt);
    EXPECT_TRUE(m->HasProperty("_Ref"));
    EXPECT_EQ(m->GetTexture("_Ref"), nullptr);
    EXPECT_EQ(m->GetRenderTexture("_Ref"), rt);
    auto* copy = Material::CreateCopy(*m);
    EXPECT_EQ(copy->GetRenderTexture("_Ref"), rt);
    m->SetTexture("_Ref", tex);
    EXPECT_EQ(m->GetRenderTexture("_Ref"), nullptr);
    EXPECT_EQ(m->GetTexture("_Ref"), tex);
    Object::DestroyImmediate(rt);
    EXPECT_EQ(copy->GetRenderTexture("_Ref"), nullptr);
}

}  // namespace
