#pragma once
// The world map's element registry: every element the map scripts place is
// kept by id with its ground rectangle in one QuadTree<int>, and adding,
// moving or removing one answers whether it lies in the part of the ground
// the main camera sees (1) or not (0), so scripts can show or hide it at once.
//
// The visible area is the box around the ground points under the four
// viewport corners, widened by the border, cached: computed on the first read
// after creation or Clear, replaced by every SearchElementByMainCamera and
// reset by Clear. Visibility answers use the cache, not the camera's present
// view. Element rectangles are centred on the element's (x, z).
//
// Searches fill the manager's one result list and hand back that list: a
// later search changes a list handed out earlier. Main thread only.

#include <memory>
#include <vector>

#include "core/Singleton.h"
#include "engine/IntDictionary.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "worldmap/quadtree/Quad.h"
#include "worldmap/quadtree/QuadTree.h"

namespace engine {
class Camera;
}

namespace vaskor::worldmap {

class QuadTreeManager : public core::Singleton<QuadTreeManager> {
public:
    QuadTreeManager();

    // A new tree over (centerX - sizeX/2, centerZ - sizeZ/2, sizeX, sizeZ);
    // the previous tree, if any, is freed. The cached camera and area stay.
    void Init(int splitCount, float normalX, float normalY, float normalZ, float centerX, float centerY,
              float centerZ, float sizeX, float sizeZ, float borderX, float borderY, float borderZ);

    // The element operations and searches need Init first (std::logic_error).
    int AddElement(int elementId, float x, float y, float z, float sizeX, float sizeZ);
    int UpdateElement(int elementId, float x, float y, float z, float sizeX, float sizeZ);
    int DeleteElement(int elementId);
    // Deletes every element the centred rectangle finds; each id maps to the
    // visibility answer of its own delete. A new dictionary each call.
    std::shared_ptr<engine::IntDictionary> DeleteElement(float x, float z, float sizeX, float sizeZ);
    std::vector<int>& SearchElement(float x, float z, float sizeX, float sizeZ);
    std::vector<int>& SearchElementByMainCamera();
    void GetCameraVisualAreaLeftBottom(float& x, float& z);
    // Empties the tree (its region stays), forgets the camera, resets the
    // area, the plane and the border.
    void Clear();

    // The cached visible area, computed when it is Quad::Min().
    Quad CameraVisualArea();
    // The ground point under the viewport centre; the zero vector before Init,
    // after Clear, and when there is no camera or no finite ground point.
    engine::Vector3 CameraVisualAreaCenter();
    // (camera height - plane height) / (camera height - y); 0 without a camera.
    float CalcElementYRate(float y);

    QuadTree<int>* tree() const { return mQuadTree.get(); }
    const std::vector<int>& listCache() const { return mListCache; }

private:
    QuadTree<int>& Tree();
    engine::Camera* FindCamera();
    // The ground point under the viewport position; false when there is no
    // camera or the point is not finite (a view ray parallel to the ground).
    bool GroundPoint(float vx, float vy, engine::Vector3& out);
    Quad ComputeVisibleArea();
    static Quad Centred(float x, float z, float sizeX, float sizeZ);

    std::unique_ptr<QuadTree<int>> mQuadTree;
    engine::Ref<engine::Camera> mCamera;
    Quad mCameraVisualArea = Quad::Min();
    engine::Vector3 mPlaneNormal;
    engine::Vector3 mPlaneCenter;
    engine::Vector3 mVisibleBorder;
    std::unique_ptr<engine::Vector3[]> mCalcAssistCache;
    std::vector<int> mListCache;
};

}  // namespace vaskor::worldmap
