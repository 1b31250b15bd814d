/*
 * Tracks which bounding spheres each group's target camera can see and reports changes. Groups
 * register themselves on construction and leave on disposal or destruction. CullFor walks the
 * registry and runs Test on the groups aimed at the given camera; Test compares each sphere with
 * its stored flag and calls onStateChanged only when that flag flips.
 */
#include "engine/render/CullingGroup.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Geometry.h"

namespace engine {

namespace {
// Live groups in creation order. A group that goes leaves a null slot (the
// list may be walked while a handler disposes); slots are compacted when no
// walk is in progress.
struct Registry {
    std::vector<CullingGroup*> groups;
    // A depth rather than a flag, so if a handler starts another walk, only the outermost one
    // compacts the slots.
    int walking = 0;
    bool holes = false;
};
Registry& Groups() {
    static Registry r;
    return r;
}
void Leave(CullingGroup* g) {
    auto& r = Groups();
    auto it = std::find(r.groups.begin(), r.groups.end(), g);
    // Normal when a disposed group is later destroyed, as both steps call Leave.
    if (it == r.groups.end()) return;
    if (r.walking > 0) {
        *it = nullptr;
        r.holes = true;
    } else {
        r.groups.erase(it);
    }
}
}  // namespace

CullingGroup::CullingGroup() { Groups().groups.push_back(this); }

CullingGroup::~CullingGroup() { Leave(this); }

Camera* CullingGroup::targetCamera() const { return static_cast<Camera*>(camera_.get()); }

void CullingGroup::set_targetCamera(Camera* camera) { camera_ = Ref<Object>(camera); }

void CullingGroup::SetBoundingSpheres(std::span<const BoundingSphere> spheres) {
    // Only the span is kept, so the caller's array must outlive its use here. The count drops to
    // 0, so nothing is tested until SetBoundingSphereCount is called.
    spheres_ = spheres;
    visible_.assign(spheres.size(), 0);
    count_ = 0;
}

void CullingGroup::SetBoundingSphereCount(int count) {
    const int n = std::clamp(count, 0, static_cast<int>(spheres_.size()));
    // Dropped spheres turn invisible without an event. Going from 5 to 3 clears flags 3 and 4, so
    // if they return in view they are reported as newly visible.
    for (int i = n; i < count_; ++i) visible_[static_cast<size_t>(i)] = 0;
    count_ = n;
}

bool CullingGroup::IsVisible(int index) const {
    return index >= 0 && index < count_ && visible_[static_cast<size_t>(index)] != 0;
}

void CullingGroup::Dispose() {
    if (disposed_) return;
    disposed_ = true;
    onStateChanged = nullptr;
    Leave(this);
}

void CullingGroup::Test(Camera& camera) {
    const FrustumPlanes planes = GeometryUtility::CalculateFrustumPlanes(camera.worldToProjectionMatrix());
    // Indices past a count changed by a handler are not tested.
    for (int i = 0; i < count_ && !disposed_; ++i) {
        const BoundingSphere& s = spheres_[static_cast<size_t>(i)];
        bool in = true;
        // A sphere is out once it lies wholly behind one plane: with radius 2, a distance of -1.5
        // is still in and -2.5 is out.
        for (const Plane& p : planes)
            if (p.GetDistanceToPoint(s.position) < -s.radius) {
                in = false;
                break;
            }
        unsigned char& was = visible_[static_cast<size_t>(i)];
        if ((was != 0) == in) continue;
        // Stored before the handler runs, so IsVisible already gives the new state there. The
        // reference isn't used afterwards, as the handler may replace the flags.
        was = in ? 1 : 0;
        if (onStateChanged) {
            CullingGroupEvent e;
            e.index = i;
            e.isVisible = in;
            e.wasVisible = !in;
            Engine::Guarded([&] { onStateChanged(e); });
        }
    }
}

void CullingGroup::CullFor(Camera& camera) {
    auto& r = Groups();
    ++r.walking;
    const size_t n = r.groups.size();  // groups made by a handler wait for the next render
    for (size_t i = 0; i < n; ++i) {
        // Read by index each time, because a handler that creates a group can make the vector
        // reallocate.
        CullingGroup* g = r.groups[i];
        if (g && !g->disposed_ && g->targetCamera() == &camera) g->Test(camera);
    }
    if (--r.walking == 0 && r.holes) {
        std::erase(r.groups, nullptr);
        r.holes = false;
    }
}

}  // namespace engine
