#pragma once
// Visibility of many bounding spheres for one camera, without renderers.
//
// The owner hands in an array of spheres it keeps alive and writes in place,
// says how many of them are in use, and names the camera. While that camera
// renders, after its pre-cull callbacks and before its renderers are culled,
// every sphere in use is tested against the camera's frustum; a sphere whose
// visibility differs from the last test fires onStateChanged with its index.
// Every sphere starts invisible. Spheres past the count in use are treated
// as invisible again without an event. A zero-radius sphere is a point.
//
//   CullingGroup group;
//   group.set_targetCamera(cam);
//   group.SetBoundingSpheres(spheres);            // std::array<BoundingSphere, N>
//   group.SetBoundingSphereCount(n);
//   group.onStateChanged = [](const CullingGroupEvent& e) { ... };
//   ...
//   group.Dispose();                               // or let it go
//
// Main thread only. A test allocates nothing; the handler may dispose or
// create groups (new ones are tested from the next render on).

#include <functional>
#include <span>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class Camera;

struct BoundingSphere {
    Vector3 position;
    float radius = 0;
};

struct CullingGroupEvent {
    int index = 0;
    bool isVisible = false;
    bool wasVisible = false;
    bool hasBecomeVisible() const { return isVisible && !wasVisible; }
    bool hasBecomeInvisible() const { return !isVisible && wasVisible; }
};

class CullingGroup {
public:
    using StateChanged = std::function<void(const CullingGroupEvent&)>;

    CullingGroup();
    ~CullingGroup();
    CullingGroup(const CullingGroup&) = delete;
    CullingGroup& operator=(const CullingGroup&) = delete;

    Camera* targetCamera() const;
    void set_targetCamera(Camera* camera);

    // The spheres, held by reference (the owner keeps them alive and writes
    // them in place); resets every sphere to invisible and the count to 0.
    void SetBoundingSpheres(std::span<const BoundingSphere> spheres);
    // Clamped to 0..the sphere array's length.
    void SetBoundingSphereCount(int count);
    int boundingSphereCount() const { return count_; }

    // The visibility reported by the last test (false past the count).
    bool IsVisible(int index) const;

    StateChanged onStateChanged;

    // Leaves the engine: no more tests, no more events.
    void Dispose();
    bool disposed() const { return disposed_; }

    // The engine's cull step: tests every group that targets `camera`.
    static void CullFor(Camera& camera);

private:
    void Test(Camera& camera);
    Ref<Object> camera_;
    std::span<const BoundingSphere> spheres_;
    std::vector<unsigned char> visible_;
    int count_ = 0;
    bool disposed_ = false;
};

}  // namespace engine
