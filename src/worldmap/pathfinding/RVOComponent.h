#pragma once
// An agent that walks to a point along a path from the seeker on its object
// and steers with the avoidance controller beside it (Vaskor.RVOComponent).
//
// Goto stores the destination and asks for a path; the seeker answers in a
// later frame (OnPathComplete), which starts the agent. While it moves it
// plans again on its own 0.5 to 1.5 x repathRate seconds after the last
// request, never while one is pending, and it stops on arrival within the
// controller's radius, on Stop, or when its path is unusable (an error
// answer, fewer than two corners). Stop does not cancel a request already
// sent: its answer starts the agent again.
//
// Each frame the agent looks ahead along its path by moveNextDist (the
// point where the path leaves a circle of that radius round it), aims the
// controller there at a speed that falls off within slowdownDistance of the
// end, turns towards its movement and, on the ground plane, follows the
// height of the ground under it (a ray down against groundMask).
//
// Times are the engine's scaled game time; the random factor of the re-plan
// time comes from an injectable source.

#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/lua/Lua.h"

namespace engine {
class Path;
class RVOController;
class Seeker;
}  // namespace engine

namespace vaskor::worldmap {

class RVOComponent : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.RVOComponent")
public:
    ~RVOComponent() override;

    int groundMask = 0;
    engine::Vector3 targetPos;
    bool isMoving = false;
    bool isFinding = false;
    float moveNextDist = 1;
    float maxSpeed = 0;
    float slowdownDistance = 1;
    float repathRate = 1;
    float distance = 0;

    void Init();
    void Goto(float x, float y, float z);
    void RecalculatePath();
    void StartPath(engine::Vector3 target);
    void OnPathComplete(const std::shared_ptr<engine::Path>& p);
    void Stop() {
        isMoving = false;
        isFinding = false;
    }
    bool IsArrived();
    void SetOnCompletePath(engine::lua::LuaFunction function, engine::lua::LuaTable table);

    // The line-circle factor: the fraction along p -> q where the segment's
    // line leaves the circle of radius r round c (the line's nearest point
    // when they do not meet); 1 for a segment shorter than 1e-5.
    static float LineCircleIntersectionFactor(engine::Vector2 c, engine::Vector2 p, engine::Vector2 q, float r);

    // A number in [0, 1] for each re-plan; a seeded generator by default.
    void set_random(std::function<float()> r) { random_ = std::move(r); }

    engine::Seeker* seeker() const;
    engine::RVOController* controller() const;
    const std::shared_ptr<engine::Path>& path() const { return path_; }
    bool canSearchAgain() const { return canSearchAgain_; }
    int wp() const { return wp_; }
    bool hasVectorPath() const { return hasVectorPath_; }
    const std::vector<engine::Vector3>& vectorPath() const { return vectorPath_; }
    double nextRepath() const { return nextRepath_; }
    const engine::lua::LuaFunction& luaOnPathComplete() const { return luaOnPathComplete_; }

    void ApplyTemplateData(const nlohmann::json& fields) override;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Request(engine::Vector3 target);
    void Steer(engine::RVOController& c, engine::Vector3 position);

    engine::Ref<engine::Seeker> seeker_;
    engine::Ref<engine::RVOController> controller_;
    engine::lua::LuaTable luaInstance_;
    engine::lua::LuaFunction luaOnPathComplete_;
    std::shared_ptr<engine::Path> path_;
    bool canSearchAgain_ = true;
    int wp_ = 0;
    bool hasVectorPath_ = false;
    std::vector<engine::Vector3> vectorPath_;
    double nextRepath_ = 0;
    std::function<float()> random_;
};

}  // namespace vaskor::worldmap
