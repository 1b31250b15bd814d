#pragma once
// The node tree of the UI node animations: leaves drive one number or one
// 3-D vector over time and hand every value to a setter; Sequence runs its
// children one after another, Parallel together.
//
// Timing of a leaf (the values lag the clock by one frame):
//   Exec: elapsed = 0, then Update(0), which hands the start value.
//   Update(dt) while running: time <= elapsed -> finish with the final
//   value; else hand the value at `elapsed`, then elapsed += dt.
// So a leaf of time 0 or less finishes inside Exec. Exec restarts a running
// or finished node from the beginning.

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/Math.h"

namespace vaskor::ui {

// What a node hands over: nothing, a number or a vector.
struct FValue {
    enum class Kind { None, Number, Vector };
    Kind kind = Kind::None;
    float number = 0;
    engine::Vector3 vector;
    FValue() = default;
    FValue(float n) : kind(Kind::Number), number(n) {}
    FValue(engine::Vector3 v) : kind(Kind::Vector), vector(v) {}
};

class IFSetter {
public:
    virtual ~IFSetter() = default;
    virtual void OnSet(const FValue& value) = 0;
};

enum class FNodeType : int32_t {
    NumberTo = 0,
    NumberCurveTo = 1,
    Sequence = 2,
    Parallel = 3,
    Vec3Bezier = 4,
    Vec3SpeedCurve = 5
};

class FNode {
public:
    using FinishHandler = std::function<void(const FValue&)>;
    virtual ~FNode() = default;

    bool IsFinish = false;
    bool IsRuning = false;
    std::string Key;
    FValue FinishValue;
    // Engine object of the setter component (weak), so a destroyed setter
    // object is simply skipped.
    IFSetter* Setter() const;
    void SetSetter(IFSetter* setter);

    // FinishEvent: any number of handlers; a handle removes one.
    int AddFinishHandler(FinishHandler h);
    void RemoveFinishHandler(int handle);

    void Exec();
    virtual void Update(float dt) {}

    // The one finish handler a script assigned (opaque here: the script
    // layer keeps its function in it), and its handle.
    std::any scriptFinish;
    int scriptFinishHandle = 0;

protected:
    virtual void OnExec() {}
    void callSetter(const FValue& v);
    void callFinish(const FValue& v);

private:
    std::function<IFSetter*()> setter_;  // resolves the weak setter
    std::vector<std::pair<int, FinishHandler>> finish_;
    int nextHandle_ = 0;
};

class NumberTo : public FNode {
public:
    float start = 0, end = 0, time = 0, addTime = 0, step = 0;
    void Init(float s, float e, float t);
    void Update(float dt) override;

protected:
    void OnExec() override;
};

class NumberCurveTo : public FNode {
public:
    float start = 0, end = 0, sub = 0, time = 0, curTime = 0, nowValue = 0;
    engine::AnimationCurve curve;
    void Init(float s, float e, engine::AnimationCurve c, float t);
    void SetStartEnd(float s, float e);
    void SetTime(float t) { time = t; }
    void Update(float dt) override;

protected:
    void OnExec() override;
};

// The shared timing of the vector leaves: the value at t = elapsed / time,
// and at the finish the same formula at the t reached (which can lie past 1).
class Vec3Leaf : public FNode {
public:
    float time = 0, addTime = 0;
    engine::Vector3 startPoint, endPoint;
    virtual engine::Vector3 ValueAt(float t) const = 0;
    void Update(float dt) override;

protected:
    void OnExec() override;
};

class Vec3Bezier : public Vec3Leaf {
public:
    engine::Vector3 controlPoint;
    void Init(engine::Vector3 s, engine::Vector3 e, engine::Vector3 p, float t);
    engine::Vector3 ValueAt(float t) const override;
};

class Vec3SpeedCurve : public Vec3Leaf {
public:
    engine::Vector3 move;
    engine::AnimationCurve xCurve, yCurve;
    void Init(engine::Vector3 s, engine::Vector3 e, engine::AnimationCurve x, engine::AnimationCurve y, float t);
    void SetStartEnd(engine::Vector3 s, engine::Vector3 e);
    void SetTime(float t) { time = t; }
    engine::Vector3 ValueAt(float t) const override;
};

class Sequence : public FNode {
public:
    std::vector<std::shared_ptr<FNode>> fNodes;
    int curIndex = 0;
    std::shared_ptr<FNode> curNode;
    void Init(std::vector<std::shared_ptr<FNode>> nodes) { fNodes = std::move(nodes); }
    void Update(float dt) override;

protected:
    void OnExec() override;
};

class Parallel : public FNode {
public:
    std::vector<std::shared_ptr<FNode>> fNodes;
    void Init(std::vector<std::shared_ptr<FNode>> nodes) { fNodes = std::move(nodes); }
    void Update(float dt) override;

protected:
    void OnExec() override;
};

}  // namespace vaskor::ui
