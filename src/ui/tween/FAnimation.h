#pragma once
// The node animation component: builds its node tree from the builder
// records its template carries when it wakes, advances the root every frame
// by the scaled frame time x Speed, and tells the script each time the root
// finishes.
//
// Template data of the component (every key optional):
//   {"Name": "", "Speed": 1, "nodeBuilder": <builder>}
//   builder: {"Id": 0, "Desc": "", "nodeType": 0..5,
//             "numberToList":       [{<base>, "Start": f, "End": f, "Time": f}],
//             "numberCurveToList":  [{<base>, "Start", "End", "Time", "Curve": <curve>}],
//             "vec3BezierList":     [{<base>, "Start": [x,y,z], "End": [..], "Control": [..], "Time": f}],
//             "vec3SpeedCurveList": [{<base>, "Start", "End", "Time", "XCurve": <curve>, "YCurve": <curve>}],
//             "Children": [<builder>, ...]}
//   base: "Key": text, "SetterObject": <object reference>, "SetterType": 0..4
// Only the list matching nodeType is read, and only its first record;
// Children only for Sequence (2) and Parallel (3). Curves take the engine's
// curve form (AnimationCurve.h). Trees deeper than kMaxDepth or larger than
// kMaxNodes are cut there (logged).

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/ComponentFactory.h"
#include "engine/Math.h"
#include "engine/lua/LuaRef.h"
#include "ui/tween/FNode.h"

namespace engine {
class TemplateScope;
}

namespace vaskor::script {
class LuaCallbacker;
}

namespace vaskor::ui {

using FNodeMap = std::map<std::string, std::shared_ptr<FNode>, std::less<>>;

struct FBaseBuilder {
    std::string Key;
    engine::Ref<engine::Object> SetterObject;  // a scene object
    int32_t SetterType = 0;
};
struct NumberToBuilder : FBaseBuilder {
    float Start = 0, End = 0, Time = 0;
};
struct NumberCurveToBuilder : FBaseBuilder {
    float Start = 0, End = 0, Time = 0;
    engine::AnimationCurve Curve;
};
struct Vec3BezierBuilder : FBaseBuilder {
    engine::Vector3 Start, End, Control;
    float Time = 0;
};
struct Vec3SpeedCurveBuilder : FBaseBuilder {
    engine::Vector3 Start, End;
    float Time = 0;
    engine::AnimationCurve XCurve, YCurve;
};

class FNodeBuilder {
public:
    static constexpr int kMaxDepth = 32;
    static constexpr int kMaxNodes = 4096;

    int32_t Id = 0;
    std::string Desc;
    int32_t nodeType = 0;
    std::vector<NumberToBuilder> numberToList;
    std::vector<NumberCurveToBuilder> numberCurveToList;
    std::vector<Vec3BezierBuilder> vec3BezierList;
    std::vector<Vec3SpeedCurveBuilder> vec3SpeedCurveList;
    std::vector<std::shared_ptr<FNodeBuilder>> Children;
    FNodeBuilder* Parent = nullptr;  // run time only

    // The node tree; nullptr for an unknown nodeType. Every node with a key
    // enters `map` (a later one replaces an earlier one of the same key).
    std::shared_ptr<FNode> Build(FNodeMap& map) const;
    // Authoring: numbers the tree in pre-order from `num`; the next free number.
    int GenId(int num);
    void AddChildren(std::shared_ptr<FNodeBuilder> child);

    // Reads the template form above; false (logged by the caller) for data
    // of the wrong shape, with what could be read kept.
    bool Read(const nlohmann::json& j, const engine::TemplateScope& scope, std::string& error, int depth, int& nodes);
};

class FAnimation final : public engine::MonoBehaviour {
    ENGINE_CLASS("Game.UI.Animation.FAnimation")
public:
    FAnimation();
    ~FAnimation() override;

    std::shared_ptr<FNodeBuilder> nodeBuilder;
    std::string Name;
    float Speed = 1;

    void Play();
    // The node built with that key, or nullptr.
    std::shared_ptr<FNode> GetFNode(std::string_view key) const;
    // Replaces the finish callback: func(obj) at every later finish of the root.
    void SetLuaFinish(engine::lua::LuaTable obj, engine::lua::LuaFunction func);
    const std::shared_ptr<FNode>& rootNode() const { return rootNode_; }

    void ApplyTemplateData(const nlohmann::json& j, const engine::TemplateScope& scope) override;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnRootFinish();
    std::shared_ptr<FNode> rootNode_;
    FNodeMap nodeMap_;
    std::shared_ptr<script::LuaCallbacker> luaCallback_;
    int finishHandle_ = 0;
};

void RegisterFAnimationClasses();

}  // namespace vaskor::ui
