// LuaUtil: where screen touches meet the ground plane, ray casts against the
// colliders, planes and the view frustum, rectangle coverage through the
// polygon clipper, navigation paths and the chase cameras.

#include <polyclipping/clipper.hpp>

#include <cmath>

#include "engine/Console.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/lua/LuaException.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Geometry.h"
#include "render/cameras/CameraManager.h"
#include "root/LuaUtil.h"
#include "worldmap/geometry/URect.h"

namespace vaskor::root {

using engine::Camera;
using engine::GameObject;
using engine::Vector3;

namespace {

// Pi / 180, which turns degrees into radians: 90 becomes about 1.5708.
constexpr float kDeg2Rad = 0.017453292f;
// GetHeight casts from y = 50 straight down for 51 units, so it covers heights from 50 to -1.
// Ground above or below that range is not found; change the two numbers together.
constexpr float kCastHeight = 50.0f;
constexpr float kCastDistance = 51.0f;
constexpr float kDebugLineSeconds = 10000.0f;
constexpr float kFollowRate = 5.0f;

// A rectangle as the clipper's closed path: bottom-left, bottom-right,
// top-right, top-left, each coordinate truncated toward zero.
ClipperLib::Path RectPath(const worldmap::URect& r) {
    // Clipper computes on integers, so fractions are lost here: 2.9 becomes 2 and -2.9 becomes -2.
    // A rectangle lying between two whole numbers, such as 2.1 to 2.9, shrinks to no width.
    auto p = [](engine::Vector2 v) {
        return ClipperLib::IntPoint(static_cast<ClipperLib::cInt>(std::trunc(v.x)), static_cast<ClipperLib::cInt>(std::trunc(v.y)));
    };
    return {p(r.bottomLeft), p(r.bottomRight), p(r.topRight), p(r.topLeft)};
}

}  // namespace

// One buffer lives for the rest of the program and is shared by its callers, so a hit read from it
// holds until the next Raycast overwrites it.
std::array<engine::RaycastHit, 1>& LuaUtil::results() {
    static std::array<engine::RaycastHit, 1> buffer{};
    return buffer;
}

// ---- Ground projections ---------------------------------------------------------

Vector3 LuaUtil::CalcPlanePosition(Camera& camera, Vector3 screenPos, float planeHeight) {
    // screenPos.z is the depth in front of the camera. With a perspective camera it must not be 0,
    // or p is the camera's own position and the direction below has no length.
    const Vector3 p = camera.ScreenToWorldPoint(screenPos);
    // Orthographic rays run parallel along the camera's forward; perspective rays spread from its
    // position through p.
    const Vector3 dir = camera.orthographic() ? camera.transform()->forward() : (p - camera.transform()->position()).Normalized();
    // Parallel to the ground (dir.y 0) the answer is not finite, and stays so.
    const float t = (planeHeight - p.y) / dir.y;
    // For p.y 10, dir.y -0.5 and plane height 0, t is -10 / -0.5 = 20, and 20 steps of -0.5 bring
    // y to 0. A negative t is accepted too and gives a point behind p.
    return p + dir * t;
}

// x and y are fractions of the view: 0.5 and 0.5 on 1920 by 1080 give pixel 960, 540.
// CalcScreenPositionToPlanePosition takes pixels instead.
Vector3 LuaUtil::CalcScreenToPlanePosition(Camera& camera, float x, float y, float planeHeight) {
    return CalcPlanePosition(
        camera, {x * static_cast<float>(camera.pixelWidth()), y * static_cast<float>(camera.pixelHeight()), camera.nearClipPlane()},
        planeHeight);
}

Vector3 LuaUtil::CalcScreenPositionToPlanePosition(Camera& camera, float x, float y, float planeHeight) {
    float d = camera.nearClipPlane();
    if (camera.orthographic()) {
        float pitch = 0, yaw = 0, roll = 0;
        GetEulerRotation(*camera.gameObject(), pitch, yaw, roll);
        d = (camera.transform()->position().y - planeHeight) / std::cos(pitch * kDeg2Rad);
    }
    return CalcPlanePosition(camera, {x, y, d}, planeHeight);
}

void LuaUtil::CalcScreenPositionToPlanePosition_xyz(Camera& camera, float pointX, float pointY, float planeHeight, float& x,
                                                    float& y, float& z) {
    const Vector3 p = CalcScreenPositionToPlanePosition(camera, pointX, pointY, planeHeight);
    x = p.x;
    y = p.y;
    z = p.z;
}

// ---- Ray casts --------------------------------------------------------------------

bool LuaUtil::Raycast(Camera& camera, Vector3 pos, Vector3& hitPoint, float maxDistance, int layerMask) {
    // The nearest hit, kept in the one-slot buffer: the first hit in the
    // colliders' order would let a far collider shadow a near one.
    engine::RaycastHit& slot = results()[0];
    if (engine::Physics::Raycast(camera.ScreenPointToRay(pos), slot, maxDistance, layerMask)) {
        hitPoint = slot.point;
        return true;
    }
    // The origin stands for a miss but can also be a real hit point, so callers must go by the
    // return value.
    hitPoint = Vector3::zero();
    return false;
}

float LuaUtil::GetHeight(float x, float z, int layerMask) {
    engine::RaycastHit hit;
    // A miss answers 0, the same as ground at height 0.
    if (engine::Physics::Raycast(engine::Ray({x, kCastHeight, z}, {0, -1, 0}), hit, kCastDistance, layerMask)) return hit.point.y;
    return 0;
}

// ---- Planes, rings and the frustum ------------------------------------------------

void LuaUtil::GetRandomPosInCircleArea(float radius, float inradius, float& x, float& z) {
    // The point is drawn in a disc as wide as the ring, then pushed outward by inradius. With
    // radius 5, inradius 3 and u (0.5, 0), v is (1, 0), its length 1, and the answer (4, 0).
    const engine::Vector2 u = engine::Random::insideUnitCircle();
    const engine::Vector2 v = u * (radius - inradius);
    const float len = v.Magnitude();
    // A ring without width (radius == inradius) scales every point to the
    // centre; its direction then comes from the unscaled point, so the
    // answer lies on the ring rather than at the origin.
    const engine::Vector2 dir = len > 0 ? v / len : u.Normalized();
    const engine::Vector2 r = dir * (len + inradius);
    x = r.x;
    z = r.y;
}

void LuaUtil::GetPlaneByTwoPoint(Vector3 leftBottom, Vector3 rightTop, engine::Plane& plane) {
    const Vector3 d = rightTop - leftBottom;
    // The product comes to (0, 2 dx dz, -2 dx dy), at right angles to both d and the x axis, so
    // the plane holds both corners and runs parallel to x. For d (4, 3, 0) it is (0, 0, -24), an
    // upright plane. Corners with equal x give a zero normal and so no plane.
    const Vector3 normal = Vector3::Cross({-d.x, d.y, d.z}, {d.x, d.y, d.z});
    plane = engine::Plane(normal, leftBottom + d * 0.5f);
}

void LuaUtil::GetCrossPoint(const engine::Plane& plane, Vector3 center, Vector3 direction, float& time, Vector3& crossPoint) {
    const engine::Ray ray(center, direction);
    // The signed distance, behind the origin as well: Plane::Raycast answers
    // it either way and 0 when parallel.
    plane.Raycast(ray, time);
    // Scales the ray's own direction, the one time was measured along, rather than the argument.
    // When parallel, time is 0 and the answer is center itself.
    crossPoint = center + ray.direction * time;
}

bool LuaUtil::IsVisible(float x, float y, float z, float sizeX, float sizeY, float sizeZ) {
    const engine::FrustumPlanes& planes = render::CameraManager::Instance().GetMainCameraFrustumPlanes(false);
    return engine::GeometryUtility::TestPlanesAABB(planes, engine::Bounds{{x, y, z}, {sizeX, sizeY, sizeZ}});
}

int LuaUtil::GetDeltaArea(const std::vector<worldmap::URect>& rects, const std::vector<worldmap::URect>& rects2) {
    ClipperLib::Paths subject;
    subject.reserve(rects.size());
    for (const worldmap::URect& r : rects) subject.push_back(RectPath(r));
    int count = 0;
    ClipperLib::Paths solution;
    for (const worldmap::URect& r : rects2) {
        // A new clipper per rectangle, because added paths pile up: a reused one would still hold
        // the earlier clip rectangles.
        ClipperLib::Clipper clipper;
        clipper.AddPaths(subject, ClipperLib::ptSubject, true);
        clipper.AddPath(RectPath(r), ClipperLib::ptClip, true);
        solution.clear();
        clipper.Execute(ClipperLib::ctIntersection, solution, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
        // Counts the rectangles of rects2 that share no area with rects; a first outline of three
        // points or fewer counts as none. With rects covering 0 to 10, a square from 5 to 15 is
        // not counted and one from 20 to 30 is.
        if (solution.empty() || solution.front().size() <= 3) ++count;
    }
    return count;
}

// ---- Navigation ---------------------------------------------------------------------

std::shared_ptr<engine::NavMeshPath> LuaUtil::CalcNavMeshPath(engine::NavMeshAgent& agent, float x, float y, float z,
                                                              int& status) {
    auto path = std::make_shared<engine::NavMeshPath>();
    // The path is returned whatever the outcome, so callers read status before walking it.
    agent.CalculatePath({x, y, z}, *path);
    status = static_cast<int>(path->status());
    return path;
}

// ---- Chase cameras --------------------------------------------------------------------

void LuaUtil::LookAt(GameObject& camera, GameObject& target, float height, float distance, float moveDamping,
                     float rotateDamping) {
    engine::Transform& cam = *camera.transform();
    engine::Transform& tgt = *target.transform();
    const float dt = engine::Time::deltaTime();
    // Both velocities start at zero on each call, so a step depends on the present gap, the
    // damping time and dt, not on earlier frames.
    float yawVelocity = 0, heightVelocity = 0;
    // The angle version takes the short way round: from 350 to 10 degrees it turns by 20, not by
    // 340.
    const float yaw = engine::Mathf::SmoothDampAngle(cam.eulerAngles().y, tgt.eulerAngles().y, yawVelocity, rotateDamping,
                                                     engine::Mathf::Infinity, dt);
    const float y = engine::Mathf::SmoothDamp(cam.position().y, tgt.position().y + height, heightVelocity, moveDamping,
                                              engine::Mathf::Infinity, dt);
    // Stands distance behind the target along the eased yaw: at yaw 0 and distance 5 that is 5
    // units down z. The eased height then replaces y, so x and z follow the target without easing
    // of their own.
    Vector3 p = tgt.position() - engine::Quaternion::Euler(0, yaw, 0) * Vector3::forward() * distance;
    p.y = y;
    cam.SetPosition(p);
    cam.SetRotation(engine::Quaternion::LookRotation(tgt.position() - p, Vector3::up()));
}

void LuaUtil::Follow(GameObject& camera, GameObject& target, float x, float y, float z) {
    engine::Transform& cam = *camera.transform();
    const Vector3 goal = target.transform()->position();
    // At 0.02 seconds a frame k is 0.1, a tenth of the gap; from 0.2 seconds on it is clamped to
    // 1, so a long frame lands on the goal instead of overshooting.
    const float k = engine::Clamp01(engine::Time::deltaTime() * kFollowRate);
    const Vector3 p = cam.position() + (goal + Vector3{x, y, z} - cam.position()) * k;
    cam.SetPosition(p);
    // The offset shapes the position alone; the view turns toward the target itself, seen from the
    // new position p.
    cam.SetRotation(engine::Mathf::Slerp(cam.rotation(), engine::Quaternion::LookRotation(goal - p), k));
}

// ---- Development aids -------------------------------------------------------------------

void LuaUtil::GetCameraVisualArea() {
    Camera* main = render::CameraManager::Instance().Main();
    if (!main) throw engine::lua::ScriptError("GetCameraVisualArea: there is no main camera");
    const float w = static_cast<float>(main->pixelWidth()), h = static_cast<float>(main->pixelHeight());
    const float n = main->nearClipPlane();
    for (Vector3 corner : {Vector3{0, 0, n}, Vector3{w, 0, n}, Vector3{0, h, n}, Vector3{w, h, n}}) {
        const engine::Ray ray = main->ScreenPointToRay(corner);
        engine::RaycastHit hit;
        // A corner whose ray meets no collider draws no line.
        if (engine::Physics::Raycast(ray, hit)) engine::Debug::DrawLine(ray.origin, hit.point, engine::Color(0, 1, 0, 1));
    }
}

void LuaUtil::DrawLine(float screenX, float screenY, float worldX, float worldY, float worldZ) {
    // The two screen values are passed on unprojected, with z 0 as the start of the line.
    DrawLine(screenX, screenY, 0, worldX, worldY, worldZ);
}

void LuaUtil::DrawLine(float originX, float originY, float originZ, float worldX, float worldY, float worldZ) {
    engine::Debug::DrawLine({originX, originY, originZ}, {worldX, worldY, worldZ}, engine::Color(1, 0, 0, 1), kDebugLineSeconds);
}

void LuaUtil::RigidbodySetCollisionDetection(engine::Rigidbody& body, int /*typ: accepted, not used*/) {
    body.collisionDetectionMode = engine::CollisionDetectionMode::ContinuousDynamic;
}

}  // namespace vaskor::root
