#pragma once
// Scene components of the geometry test scenes. Scripts do not see them.
// Debug lines, gizmos and on-screen labels draw nothing in this client, so
// what is left of each is the data it builds.
//
//   Draw                shows the rounded outline band of one rectangle and
//                       logs a rotated vector
//   PolygonDrawer       a polygon mesh through its child objects' positions
//   CameraMoveArea      the rectangle a camera may move in, as four corners
//   CityCameraConfiger  removes itself in a playing application
//   MeshDrawBase        takes its mesh filter; DrawMesh each frame
//   polygon             collects clicked ground points (its file name keeps it
//                       apart from Polygon on case-blind file systems)

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/physics/Physics.h"

namespace engine {
class Material;
class MeshFilter;
}  // namespace engine

namespace vaskor::worldmap {

class Draw : public engine::MonoBehaviour {
    ENGINE_CLASS("Draw")
protected:
    void Start() override;
};

class PolygonDrawer : public engine::MonoBehaviour {
    ENGINE_CLASS("PolygonDrawer")
public:
    std::vector<engine::Ref<engine::GameObject>> vertices;
    engine::Ref<engine::Material> material;

protected:
    void Start() override { Rebuild(); }
    void Update() override { Rebuild(); }

private:
    void Rebuild();
};

class CameraMoveArea : public engine::MonoBehaviour {
    ENGINE_CLASS("CameraMoveArea")
public:
    float left = 0, right = 0, top = 0, bottom = 0;
    // (left, top), (right, top), (right, bottom), (left, bottom) on the
    // ground; each corner keeps its own y.
    engine::Vector3 corners[4];

protected:
    void Update() override;
};

class CityCameraConfiger : public engine::MonoBehaviour {
    ENGINE_CLASS("CityCameraConfiger")
protected:
    void Awake() override;
};

class MeshDrawBase : public engine::MonoBehaviour {
public:
    static constexpr std::string_view kClassName = "MeshDrawBase";
    std::string_view ClassName() const override { return kClassName; }

protected:
    void Awake() override;
    void Update() override { Step(); }
    // The per-frame step: DrawMesh.
    virtual void Step() { DrawMesh(); }
    virtual void DrawMesh() = 0;

    engine::Ref<engine::MeshFilter> meshFilter_;
};

class polygon : public MeshDrawBase, public engine::PhysicsMessages {
    ENGINE_CLASS("polygon")
public:
    // Ground points hit by primary-button clicks, in this object's space,
    // with the running index of the next one.
    std::vector<engine::Vector3> points;
    int index = 0;

    void OnCollisionEnter(const engine::Collision& c) override { LogContact("enter----", c); }
    void OnCollisionStay(const engine::Collision& c) override { LogContact("stay----", c); }
    void OnCollisionExit(const engine::Collision& c) override { LogContact("exit----", c); }

protected:
    void Step() override;
    void DrawMesh() override {}

private:
    void LogContact(const char* what, const engine::Collision& c) const;
};

}  // namespace vaskor::worldmap
