/*
 * Runs animation nodes and hands the values they compute to their setters. Exec marks a node as
 * running and calls OnExec, which in a leaf makes a zero-length Update; further Update calls carry
 * it on until callFinish. Composites drive their children through the same two calls and read
 * IsFinish to tell when to move on or end.
 */
#include "ui/tween/FNode.h"

#include <algorithm>

#include "engine/Object.h"

namespace vaskor::ui {

using engine::Vector3;

IFSetter* FNode::Setter() const { return setter_ ? setter_() : nullptr; }

void FNode::SetSetter(IFSetter* setter) {
    if (!setter) {
        setter_ = nullptr;
        return;
    }
    // Setters are components: held weakly, a destroyed one reads as none.
    if (auto* obj = dynamic_cast<engine::Object*>(setter)) {
        engine::Ref<engine::Object> ref(obj);
        setter_ = [ref] { return dynamic_cast<IFSetter*>(ref.get()); };
    } else {
        // A setter that is no engine object is kept as a plain pointer, so it must outlive its use
        // by this node.
        setter_ = [setter] { return setter; };
    }
}

int FNode::AddFinishHandler(FinishHandler h) {
    finish_.emplace_back(++nextHandle_, std::move(h));
    return nextHandle_;
}

void FNode::RemoveFinishHandler(int handle) {
    finish_.erase(std::remove_if(finish_.begin(), finish_.end(), [handle](const auto& p) { return p.first == handle; }),
                  finish_.end());
}

void FNode::Exec() {
    // The flags go first because a leaf's OnExec calls Update, which returns at once unless
    // IsRuning is set.
    IsFinish = false;
    IsRuning = true;
    OnExec();
}

void FNode::callSetter(const FValue& v) {
    if (IFSetter* s = Setter()) s->OnSet(v);
}

void FNode::callFinish(const FValue& v) {
    // The node's state is complete before the handlers run and is not written after them, so a
    // handler that calls Exec leaves the node running again.
    IsFinish = true;
    IsRuning = false;
    callSetter(v);
    FinishValue = v;
    // A handler may add or remove handlers (or restart the node): call a copy.
    auto handlers = finish_;
    for (auto& [h, fn] : handlers)
        if (fn) fn(v);
}

// ------------------------------------------------------------------ leaves

void NumberTo::Init(float s, float e, float t) {
    start = s;
    end = e;
    time = t;
    step = e - s;
}
void NumberTo::OnExec() {
    addTime = 0;
    Update(0);
}
void NumberTo::Update(float dt) {
    if (!IsRuning) return;
    // With start 10, end 20, time 1 and steps of 0.5, Exec hands 10, the next two updates hand 10
    // and 15, and the third finishes with 20.
    if (time <= addTime) return callFinish(end);
    callSetter(start + (addTime / time) * step);
    addTime += dt;
}

void NumberCurveTo::Init(float s, float e, engine::AnimationCurve c, float t) {
    SetStartEnd(s, e);
    curve = std::move(c);
    time = t;
    curTime = 0;
}
void NumberCurveTo::SetStartEnd(float s, float e) {
    start = s;
    end = e;
    sub = e - s;
}
void NumberCurveTo::OnExec() {
    curTime = 0;
    nowValue = start;
    Update(0);
}
void NumberCurveTo::Update(float dt) {
    if (!IsRuning) return;
    if (time <= curTime) {
        // The end value goes through the curve too: with start 0, end 10 and a curve worth 0.5 at
        // 1, the node finishes on 5.
        nowValue = start + sub * curve.Evaluate(1);
        return callFinish(nowValue);
    }
    nowValue = start + curve.Evaluate(curTime / time) * sub;
    callSetter(nowValue);
    curTime += dt;
}

void Vec3Leaf::OnExec() {
    addTime = 0;
    Update(0);
}
void Vec3Leaf::Update(float dt) {
    if (!IsRuning) return;
    // With time 1 and steps of 0.4, elapsed reaches 1.2 and the finish is evaluated at t = 1.2; a
    // time of 0 gives t = 1 instead of a division by zero.
    const float t = time > 0 ? addTime / time : 1;
    if (time <= addTime) return callFinish(ValueAt(t));
    callSetter(ValueAt(t));
    addTime += dt;
}

void Vec3Bezier::Init(Vector3 s, Vector3 e, Vector3 p, float t) {
    startPoint = s;
    endPoint = e;
    controlPoint = p;
    time = t;
    addTime = 0;
}
Vector3 Vec3Bezier::ValueAt(float t) const {
    const float u = 1 - t;
    return startPoint * (u * u) + controlPoint * (2 * t * u) + endPoint * (t * t);
}

void Vec3SpeedCurve::Init(Vector3 s, Vector3 e, engine::AnimationCurve x, engine::AnimationCurve y, float t) {
    SetStartEnd(s, e);
    xCurve = std::move(x);
    yCurve = std::move(y);
    time = t;
    addTime = 0;
}
void Vec3SpeedCurve::SetStartEnd(Vector3 s, Vector3 e) {
    startPoint = s;
    endPoint = e;
    move = e - s;
}
Vector3 Vec3SpeedCurve::ValueAt(float t) const {
    // Only x and y follow the curves; z has its end value from the first call on.
    return {startPoint.x + xCurve.Evaluate(t) * move.x, startPoint.y + yCurve.Evaluate(t) * move.y, endPoint.z};
}

// -------------------------------------------------------------- composites

void Sequence::OnExec() {
    if (fNodes.empty()) return callFinish({});
    curIndex = 0;
    curNode = fNodes[0];
    if (curNode) curNode->Exec();
}
void Sequence::Update(float dt) {
    if (!IsRuning) return;
    if (curNode) curNode->Update(dt);
    // A null child counts as finished. A child that finished inside its own Exec is noticed here
    // on the next Update, so each child takes at least one update.
    if (curNode && !curNode->IsFinish) return;
    if (curIndex + 1 < static_cast<int>(fNodes.size())) {
        curNode = fNodes[++curIndex];
        if (curNode) curNode->Exec();  // its first update comes next frame
        return;
    }
    callFinish(curNode ? curNode->FinishValue : FValue{});
}

void Parallel::OnExec() {
    if (fNodes.empty()) return callFinish({});
    for (auto& n : fNodes)
        if (n) n->Exec();
}
void Parallel::Update(float dt) {
    if (!IsRuning) return;
    bool all = true;
    for (auto& n : fNodes) {
        if (!n) continue;
        // Called outside the && so that every child advances even after one is found unfinished.
        n->Update(dt);
        all = all && n->IsFinish;
    }
    if (all) callFinish({});
}

}  // namespace vaskor::ui
