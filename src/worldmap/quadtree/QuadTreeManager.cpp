/*
 * Turns element positions into ground rectangles, stores them in the quadtree and tests them
 * against the area the camera sees. That area starts in GroundPoint, which meets one view ray with
 * the plane stored by Init; ComputeVisibleArea boxes four such points, and CameraVisualArea caches
 * the box. Element calls and searches go through Tree(), which throws until Init has built a tree.
 * Rectangle searches and rectangle deletes share mListCache, so each overwrites the ids of the one
 * before.
 */
#include "worldmap/quadtree/QuadTreeManager.h"

#include <cmath>
#include <stdexcept>

#include "render/cameras/CameraManager.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"

namespace vaskor::worldmap {

using engine::Vector3;

QuadTreeManager::QuadTreeManager() { mListCache.reserve(50); }

void QuadTreeManager::Init(int splitCount, float normalX, float normalY, float normalZ, float centerX,
                           float centerY, float centerZ, float sizeX, float sizeZ, float borderX, float borderY,
                           float borderZ) {
    mPlaneNormal = {normalX, normalY, normalZ};
    mPlaneCenter = {centerX, centerY, centerZ};
    mVisibleBorder = {borderX, borderY, borderZ};
    // The tree takes a minimum corner and a size, not a centre: centerX 100 with sizeX 40 starts
    // at 80.
    mQuadTree = std::make_unique<QuadTree<int>>(splitCount, centerX - sizeX * 0.5f, centerZ - sizeZ * 0.5f, sizeX,
                                                sizeZ);
}

QuadTree<int>& QuadTreeManager::Tree() {
    if (!mQuadTree) throw std::logic_error("QuadTreeManager: Init has not been called");
    return *mQuadTree;
}

Quad QuadTreeManager::Centred(float x, float z, float sizeX, float sizeZ) {
    // The ground's z is stored as the quad's Y. For x 10 and sizeX 4 the rectangle runs from 8 to
    // 12.
    float minX = x - sizeX * 0.5f;
    float minY = z - sizeZ * 0.5f;
    return Quad(minX, minY, minX + sizeX, minY + sizeZ);
}

int QuadTreeManager::AddElement(int elementId, float x, float y, float z, float sizeX, float sizeZ) {
    Quad q = Centred(x, z, sizeX, sizeZ);
    Tree().Insert(elementId, q);
    return CameraVisualArea().Intersects(q) ? 1 : 0;
}

int QuadTreeManager::UpdateElement(int elementId, float x, float y, float z, float sizeX, float sizeZ) {
    Quad c = Centred(x, z, sizeX, sizeZ);
    auto& tree = Tree();
    // An unknown id is answered with 0, the same value as a known element outside the visible
    // area.
    if (!tree.Contains(elementId)) return 0;
    Quad q = tree.Update(elementId, c.MinX, c.MinY, sizeX, sizeZ);
    return CameraVisualArea().Intersects(q) ? 1 : 0;
}

int QuadTreeManager::DeleteElement(int elementId) {
    auto& tree = Tree();
    if (!tree.Contains(elementId)) return 0;
    // The tree hands back the rectangle it removed, so visibility can still be judged after the
    // element is gone.
    Quad q = tree.Delete(elementId);
    return CameraVisualArea().Intersects(q) ? 1 : 0;
}

std::shared_ptr<engine::IntDictionary> QuadTreeManager::DeleteElement(float x, float z, float sizeX, float sizeZ) {
    auto result = std::make_shared<engine::IntDictionary>();
    SearchElement(x, z, sizeX, sizeZ);
    // Deleting does not search, so the list stays as found while it is walked.
    for (int id : mListCache) result->Set(id, DeleteElement(id));
    return result;
}

std::vector<int>& QuadTreeManager::SearchElement(float x, float z, float sizeX, float sizeZ) {
    Tree().SearchArea(Centred(x, z, sizeX, sizeZ), mListCache);
    return mListCache;
}

std::vector<int>& QuadTreeManager::SearchElementByMainCamera() {
    // Fetched before the area is recomputed, so a call before Init throws and leaves the cached
    // area as it was.
    auto& tree = Tree();
    mCameraVisualArea = ComputeVisibleArea();
    tree.SearchArea(mCameraVisualArea, mListCache);
    return mListCache;
}

void QuadTreeManager::GetCameraVisualAreaLeftBottom(float& x, float& z) {
    Quad a = CameraVisualArea();
    x = a.MinX;
    z = a.MinY;
}

void QuadTreeManager::Clear() {
    Tree().Clear();
    mCamera.reset();
    mCameraVisualArea = Quad::Min();
    mPlaneNormal = mPlaneCenter = mVisibleBorder = Vector3::zero();
    mListCache.clear();
}

Quad QuadTreeManager::CameraVisualArea() {
    // Quad::Min() doubles as the mark for "not computed". When no corner gives a ground point the
    // result is that same value, so the next read tries again.
    if (mCameraVisualArea == Quad::Min()) mCameraVisualArea = ComputeVisibleArea();
    return mCameraVisualArea;
}

Vector3 QuadTreeManager::CameraVisualAreaCenter() {
    Vector3 d = mPlaneNormal - Vector3::zero();
    // A squared length below 1e-10 means a normal shorter than 0.00001, which is how the plane
    // stands after Clear. The point itself is worked out afresh on each call, not read from the
    // cached area.
    if (Vector3::Dot(d, d) < 1e-10f) return Vector3::zero();
    Vector3 p;
    if (!GroundPoint(0.5f, 0.5f, p)) return Vector3::zero();
    return p;
}

float QuadTreeManager::CalcElementYRate(float y) {
    engine::Camera* cam = FindCamera();
    if (!cam) return 0;
    float h = cam->transform()->position().y;
    // With the camera at 100, the plane at 0 and y 20 the rate is 100 / 80 = 1.25; an element on
    // the plane gets 1.
    return (h - mPlaneCenter.y) / (h - y);
}

engine::Camera* QuadTreeManager::FindCamera() {
    // A null reference leads to a new lookup, so a missing camera is asked for again on the next
    // call.
    if (engine::Camera* c = mCamera.get()) return c;
    engine::Camera* c = render::CameraManager::Instance().Main();
    mCamera = engine::Ref<engine::Camera>(c);
    return c;
}

bool QuadTreeManager::GroundPoint(float vx, float vy, Vector3& out) {
    engine::Camera* cam = FindCamera();
    if (!cam) return false;
    Vector3 p = cam->ScreenToWorldPoint(
        {static_cast<float>(cam->pixelWidth()) * vx, static_cast<float>(cam->pixelHeight()) * vy, cam->nearClipPlane()});
    Vector3 d;
    if (cam->orthographic()) {
        // Orthographic view rays all run along the camera's forward direction; perspective rays
        // fan out from its position through p.
        d = cam->transform()->forward();
    } else {
        d = (p - cam->transform()->position()).Normalized();
    }
    float denom = Vector3::Dot(mPlaneNormal, d);
    // Distance along the ray to the plane; the normal's length cancels out, so it need not be 1.
    // From height 10 with an upward normal, a plane at 0 and d.y -0.5, t is -10 / -0.5 = 20. A
    // parallel ray divides by zero, which the finite test below turns into false.
    float t = Vector3::Dot(mPlaneNormal, mPlaneCenter - p) / denom;
    out = p + d * t;
    return std::isfinite(out.x) && std::isfinite(out.y) && std::isfinite(out.z);
}

Quad QuadTreeManager::ComputeVisibleArea() {
    if (!mCalcAssistCache) mCalcAssistCache = std::make_unique<Vector3[]>(4);
    static constexpr float kCorners[4][2] = {{0, 1}, {0, 0}, {1, 1}, {1, 0}};
    bool any = false;
    float minX = 0, minZ = 0, maxX = 0, maxZ = 0;
    for (int i = 0; i < 4; ++i) {
        Vector3& p = mCalcAssistCache[i];
        // A corner whose view ray never meets the ground is left out, so no
        // infinity or NaN reaches the area.
        if (!GroundPoint(kCorners[i][0], kCorners[i][1], p)) continue;
        // The first usable corner sets all four bounds. Starting from the zeros instead would
        // stretch an area far from the origin back to it.
        if (!any) {
            minX = maxX = p.x;
            minZ = maxZ = p.z;
            any = true;
            continue;
        }
        if (p.x < minX) minX = p.x;
        if (p.z < minZ) minZ = p.z;
        if (p.x > maxX) maxX = p.x;
        if (p.z > maxZ) maxZ = p.z;
    }
    if (!any) return Quad::Min();
    return Quad(minX - mVisibleBorder.x, minZ - mVisibleBorder.z, maxX + mVisibleBorder.x, maxZ + mVisibleBorder.z);
}

}  // namespace vaskor::worldmap
