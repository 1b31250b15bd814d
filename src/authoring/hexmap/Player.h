#pragma once
// A walking character for trying a hex map out. A primary click on the
// terrain (a ray from the main camera, at most 1000 long, "Terrain" layer
// only) picks the cell under the pointer; when that cell is road, is not
// where the player stands, and is reachable from the player's cell over
// road cells, the navigation agent walks there, the first child's animator
// plays "run", and a dotted path (a copy of `dot` every `gap` along the
// agent's corners, under the object "path") shows the way. Arriving plays
// "stand" and removes the dots. The main camera follows at `distance`
// behind the player, pitched and turned by `angel`; the scroll wheel moves
// it closer or farther.
//
// Arrival: within 0.1 of the destination in the ground plane, or once the
// agent has stopped within its stopping distance of the path's end (its
// stopping distance may be larger than 0.1: it would otherwise never stand).
//
// `road` and `layout` are given by whoever sets the scene up.

#include <deque>
#include <optional>

#include "authoring/hexmap/a_Layout.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/MathInt.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/TemplateFields.h"

namespace engine {
class Animator;
class Camera;
class GameObject;
class NavMeshAgent;
}  // namespace engine

namespace vaskor::authoring::hexmap::HexMapEditor {

class Player final : public engine::MonoBehaviour {
    ENGINE_CLASS("HexMapEditor.Player")
public:
    static constexpr float kRayLength = 1000;
    static constexpr float kArrived = 0.1f;  // ground distance that counts as there

    engine::Vector2Int angel{55, 0};  // camera pitch and yaw, degrees
    int fov = 60;
    float distance = 7.5f;
    float moveSpeed = 3;
    float stopDistance = 0.2f;
    float radius = 0.16f;
    float height = 1;
    float angularSpeed = 720;  // not applied to the agent
    float gap = 0.7f;
    float moveSmooth = 10;  // camera follow speed, units per second
    float fovSpeed = 20;
    engine::Ref<engine::Object> dot;
    CellSet road;
    std::optional<a_Layout> layout;

    bool playerStop() const { return playerStop_; }
    bool camStop() const { return camStop_; }
    engine::Vector3 destination() const { return destination_; }
    engine::GameObject* pathPar() const { return pathPar_.get(); }
    // The camera's place for the player's position now.
    engine::Vector3 CameraPoint() const;

    // Template form (every key optional): "fov", "distance", "moveSpeed",
    // "stopDistance", "radius", "height", "angularSpeed", "gap",
    // "moveSmooth", "fovSpeed" (numbers), "angel" ([pitch, yaw]) and "dot"
    // (a reference, TemplateFields.h). A bad reference is logged.
    void ApplyTemplateData(const nlohmann::json& fields, const engine::TemplateScope& scope) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void EndMove();
    void ClearDots();
    engine::Routine Move(engine::Vector3 target);
    // Whether a walk to target may start: its cell is road, it is not where
    // the player stands, and road cells lead there.
    bool CanWalkTo(engine::Vector3 target) const;
    void DrawPath();
    void PlaceDots(engine::Vector3 from, engine::Vector3 to);
    engine::Quaternion CameraRotation() const;

    engine::Ref<engine::Camera> Cam;
    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::GameObject> pathPar_;
    std::deque<engine::Ref<engine::GameObject>> pool;
    engine::Vector3 destination_;
    bool camStop_ = false;
    bool playerStop_ = true;
};

}  // namespace vaskor::authoring::hexmap::HexMapEditor
