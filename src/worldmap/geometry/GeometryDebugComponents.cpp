/*
 * Builds test meshes and records clicks for the geometry scenes, each component working on its own
 * from the engine's callbacks. Two of them add a missing mesh filter and renderer to their object
 * before use, while MeshDrawBase only takes a filter that is already there.
 */
#include "worldmap/geometry/GeometryDebugComponents.h"

#include "core/Log.h"
#include "engine/Assets.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "worldmap/geometry/EnsureComponent.h"
#include "worldmap/geometry/NewMesh.h"
#include "worldmap/geometry/Polygon.h"
#include "worldmap/geometry/Triangulation.h"

namespace vaskor::worldmap {

using engine::Vector2;
using engine::Vector3;

void Draw::Start() {
    auto* filter = EnsureComponent<engine::MeshFilter>(gameObject());
    EnsureComponent<engine::MeshRenderer>(gameObject());
    filter->set_sharedMesh(Polygon::CurveMeshCreate({URect(Vector2{50, 50}, Vector2{100, 400})}, 3, 2, 5));
    const Vector3 turned = engine::Quaternion::AngleAxis(90, Vector3::up()) * Vector3{1, 0, 0};
    core::Log::c("=================================" + turned.ToString());
}

// Runs at start and every frame, so moved child objects show at once. Empty references are skipped
// and indexes count only the points kept: with the second of three missing, the others get 0 and
// 1.
void PolygonDrawer::Rebuild() {
    std::vector<Vector3> points, plane;
    std::vector<int32_t> indexes;
    for (const auto& v : vertices) {
        engine::GameObject* obj = v.get();
        if (!obj) continue;
        const Vector3 p = obj->transform()->localPosition();
        indexes.push_back(static_cast<int32_t>(points.size()));
        points.push_back(p);
        plane.push_back(p);
    }
    const std::vector<int32_t> tris = Triangulation::WidelyTriangleIndex(plane, indexes);
    auto* filter = EnsureComponent<engine::MeshFilter>(gameObject());
    EnsureComponent<engine::MeshRenderer>(gameObject())->set_sharedMaterial(material.get());
    engine::Mesh* mesh = filter->sharedMesh();
    // The first run creates the mesh; later runs refill the same one instead of making a new mesh
    // each frame.
    if (!mesh) {
        filter->set_sharedMesh(NewMesh(std::move(points), {}, std::vector<int>(tris.begin(), tris.end())));
    } else {
        mesh->Clear();
        FillMesh(*mesh, std::move(points), {}, std::vector<int>(tris.begin(), tris.end()));
        // set_sharedMesh isn't called on this path, so the filter is told of the new extent here.
        filter->SyncBounds();
    }
}

// Overwrites x and z each frame, so move the area through the four edge fields and not through the
// corners.
void CameraMoveArea::Update() {
    corners[0] = {left, corners[0].y, top};
    corners[1] = {right, corners[1].y, top};
    corners[2] = {right, corners[2].y, bottom};
    corners[3] = {left, corners[3].y, bottom};
}

// Destroys this component, not the object that carries it.
void CityCameraConfiger::Awake() { engine::Object::Destroy(this); }

void MeshDrawBase::Awake() { meshFilter_ = engine::Ref<engine::MeshFilter>(GetComponent<engine::MeshFilter>()); }

// The click is handled before the R key, so a point added in the same frame is cleared with the
// rest. The base step comes last and calls DrawMesh.
void polygon::Step() {
    if (engine::Input::GetMouseButtonDown(0)) {
        engine::RaycastHit hit;
        engine::Camera* cam = engine::Camera::main();
        if (cam && engine::Physics::Raycast(cam->ScreenPointToRay(engine::Input::mousePosition()), hit)) {
            points.push_back(transform()->InverseTransformPoint(hit.point));
            ++index;
        }
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::R)) {
        points.clear();
        index = 0;
        engine::SceneManager::LoadSceneAsync("meshCreateTest");
    }
    MeshDrawBase::Step();
}

void polygon::LogContact(const char* what, const engine::Collision& c) const {
    // A contact may carry no object; its name is then logged as empty.
    const std::string other = c.gameObject ? c.gameObject->name() : std::string();
    core::Log::e(std::string(what) + other + "and" + gameObject()->name());
}

}  // namespace vaskor::worldmap
