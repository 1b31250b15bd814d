/*
 * Reads a tree of node builders from JSON, builds animation nodes from it and runs them as a
 * component. ApplyTemplateData has to come before Awake, which builds the nodes from the builder
 * present at that moment. Play then starts the root, Update advances it by the scaled frame time,
 * and the root's finish handler calls the Lua callback. Nodes with a key are also entered in a
 * map, where GetFNode finds them.
 */
#include "ui/tween/FAnimation.h"

#include <nlohmann/json.hpp>

#include "engine/Console.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Time.h"
#include "script/LuaCallbacker.h"
#include "ui/scroll/SceneRefs.h"
#include "ui/tween/FSetters.h"

namespace vaskor::ui {

using nlohmann::json;

namespace {

// As in the two readers below, an absent key is a success that keeps the default, and only a
// present value of the wrong kind fails.
bool ReadF(const json& j, const char* k, float& out) {
    auto it = j.find(k);
    if (it == j.end()) return true;
    if (!it->is_number()) return false;
    out = it->get<float>();
    return true;
}
bool ReadV(const json& j, const char* k, engine::Vector3& out) {
    auto it = j.find(k);
    if (it == j.end()) return true;
    if (!it->is_array() || it->size() != 3) return false;
    // The elements are checked before the first one is copied, so a bad array leaves `out` whole.
    for (const auto& e : *it)
        if (!e.is_number()) return false;
    out = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
    return true;
}
bool ReadCurve(const json& j, const char* k, engine::AnimationCurve& out) {
    auto it = j.find(k);
    return it == j.end() || out.Read(*it);
}
bool ReadBase(const json& j, FBaseBuilder& b, const engine::TemplateScope& scope) {
    if (auto it = j.find("Key"); it != j.end()) {
        if (!it->is_string()) return false;
        b.Key = it->get<std::string>();
    }
    if (auto it = j.find("SetterType"); it != j.end()) {
        if (!it->is_number_integer()) return false;
        b.SetterType = it->get<int32_t>();
    }
    engine::Ref<engine::GameObject> go;
    // The outcome of this lookup does not enter the return value: a record without a usable object
    // still counts as well formed, and ApplyBase then sets no setter.
    ReadSceneRef(j, "SetterObject", go, scope);
    b.SetterObject = engine::Ref<engine::Object>(go.get());
    return true;
}

// The first record of a list; false for a list of the wrong shape.
const json* First(const json& j, const char* k, bool& ok) {
    // An absent or empty list gives null without touching `ok`. The flag is only ever lowered
    // here, so a failure noted earlier by the caller survives.
    auto it = j.find(k);
    if (it == j.end()) return nullptr;
    if (!it->is_array()) {
        ok = false;
        return nullptr;
    }
    if (it->empty()) return nullptr;
    if (!(*it)[0].is_object()) {
        ok = false;
        return nullptr;
    }
    return &(*it)[0];
}

// Setter, key and map entry of a leaf from its base fields.
void ApplyBase(FNode& node, const std::shared_ptr<FNode>& self, const FBaseBuilder& b, FNodeMap& map) {
    // A setter is attached only if the object is a GameObject, the type has a class name and the
    // component found is an IFSetter. Otherwise the node is built without one.
    if (auto* go = dynamic_cast<engine::GameObject*>(b.SetterObject.get())) {
        const std::string_view cls = FSetterClassName(b.SetterType);
        if (!cls.empty())
            if (auto* s = dynamic_cast<IFSetter*>(go->GetComponent(cls))) node.SetSetter(s);
    }
    node.Key = b.Key;
    // Keys are not checked for duplicates: the node built last takes the entry. Nodes without a
    // key cannot be looked up.
    if (!b.Key.empty()) map[b.Key] = self;
}

// A leaf from the first record of its list; zero values without one.
template <class Node, class B, class InitFn>
std::shared_ptr<FNode> Leaf(const std::vector<B>& list, FNodeMap& map, InitFn init) {
    auto n = std::make_shared<Node>();
    if (!list.empty()) {
        // `n` is passed both as the node to fill and as the shared pointer for the map, so the map
        // becomes a co-owner of the node.
        ApplyBase(*n, n, list.front(), map);
        init(*n, list.front());
    }
    return n;
}

}  // namespace

bool FNodeBuilder::Read(const json& j, const engine::TemplateScope& scope, std::string& error, int depth, int& nodes) {
    if (!j.is_object()) {
        error = "a node builder is not an object";
        return false;
    }
    // `nodes` is one counter for the whole tree, while `depth` belongs to the branch. Testing both
    // before the children are read bounds the recursion; the root has depth 0, so a node at
    // exactly kMaxDepth is still accepted.
    if (++nodes > kMaxNodes || depth > kMaxDepth) {
        error = "the node tree is larger than " + std::to_string(kMaxNodes) + " nodes or deeper than " +
                std::to_string(kMaxDepth);
        return false;
    }
    bool ok = true;
    // An Id or Desc of the wrong type is ignored, unlike nodeType, which makes the read fail.
    if (auto it = j.find("Id"); it != j.end() && it->is_number_integer()) Id = it->get<int32_t>();
    if (auto it = j.find("Desc"); it != j.end() && it->is_string()) Desc = it->get<std::string>();
    if (auto it = j.find("nodeType"); it != j.end()) {
        if (it->is_number_integer()) nodeType = it->get<int32_t>();
        else ok = false;
    }
    if (const json* r = First(j, "numberToList", ok)) {
        NumberToBuilder b;
        // `ok` stands last so that the fields are read even after an earlier list failed, while
        // that failure is still carried on. Within the record, reading stops at the first wrong
        // field.
        ok = ReadBase(*r, b, scope) && ReadF(*r, "Start", b.Start) && ReadF(*r, "End", b.End) &&
             ReadF(*r, "Time", b.Time) && ok;
        // The record is kept even after a failure, with defaults in the fields that were not
        // reached.
        numberToList.push_back(std::move(b));
    }
    if (const json* r = First(j, "numberCurveToList", ok)) {
        NumberCurveToBuilder b;
        ok = ReadBase(*r, b, scope) && ReadF(*r, "Start", b.Start) && ReadF(*r, "End", b.End) &&
             ReadF(*r, "Time", b.Time) && ReadCurve(*r, "Curve", b.Curve) && ok;
        numberCurveToList.push_back(std::move(b));
    }
    if (const json* r = First(j, "vec3BezierList", ok)) {
        Vec3BezierBuilder b;
        ok = ReadBase(*r, b, scope) && ReadV(*r, "Start", b.Start) && ReadV(*r, "End", b.End) &&
             ReadV(*r, "Control", b.Control) && ReadF(*r, "Time", b.Time) && ok;
        vec3BezierList.push_back(std::move(b));
    }
    if (const json* r = First(j, "vec3SpeedCurveList", ok)) {
        Vec3SpeedCurveBuilder b;
        ok = ReadBase(*r, b, scope) && ReadV(*r, "Start", b.Start) && ReadV(*r, "End", b.End) &&
             ReadF(*r, "Time", b.Time) && ReadCurve(*r, "XCurve", b.XCurve) && ReadCurve(*r, "YCurve", b.YCurve) && ok;
        vec3SpeedCurveList.push_back(std::move(b));
    }
    // Set before the children are read, so the message of a failing child replaces this one.
    if (!ok) error = "a node builder field has the wrong shape";
    if (auto it = j.find("Children"); it != j.end() && it->is_array()) {
        for (const auto& c : *it) {
            auto child = std::make_shared<FNodeBuilder>();
            std::string e;
            const bool childOk = child->Read(c, scope, e, depth + 1, nodes);
            // Added before its result is tested: a faulty child stays in the tree with what it had
            // read, while its later siblings are not read.
            AddChildren(child);
            if (!childOk) {
                error = e;
                return false;
            }
        }
    }
    return ok;
}

std::shared_ptr<FNode> FNodeBuilder::Build(FNodeMap& map) const {
    // nodeType alone decides which list is used; records in the other lists are ignored.
    switch (static_cast<FNodeType>(nodeType)) {
        case FNodeType::NumberTo:
            return Leaf<NumberTo>(numberToList, map, [](NumberTo& n, const NumberToBuilder& b) {
                n.Init(b.Start, b.End, b.Time);
            });
        case FNodeType::NumberCurveTo:
            return Leaf<NumberCurveTo>(numberCurveToList, map, [](NumberCurveTo& n, const NumberCurveToBuilder& b) {
                n.Init(b.Start, b.End, b.Curve, b.Time);
            });
        case FNodeType::Vec3Bezier:
            return Leaf<Vec3Bezier>(vec3BezierList, map, [](Vec3Bezier& n, const Vec3BezierBuilder& b) {
                n.Init(b.Start, b.End, b.Control, b.Time);
            });
        case FNodeType::Vec3SpeedCurve:
            return Leaf<Vec3SpeedCurve>(vec3SpeedCurveList, map, [](Vec3SpeedCurve& n, const Vec3SpeedCurveBuilder& b) {
                n.Init(b.Start, b.End, b.XCurve, b.YCurve, b.Time);
            });
        case FNodeType::Sequence:
        case FNodeType::Parallel: {
            std::vector<std::shared_ptr<FNode>> kids;
            // Children are built in list order. One that yields null, such as a child of unknown
            // type, is left out, so a sequence simply becomes shorter.
            for (const auto& c : Children)
                if (c)
                    if (auto k = c->Build(map)) kids.push_back(std::move(k));
            if (nodeType == static_cast<int32_t>(FNodeType::Sequence)) {
                auto n = std::make_shared<Sequence>();
                n->Init(std::move(kids));
                return n;
            }
            auto n = std::make_shared<Parallel>();
            n->Init(std::move(kids));
            return n;
        }
    }
    return nullptr;
}

int FNodeBuilder::GenId(int num) {
    // Numbers the tree parent first and returns the next free number. GenId(1) on a root with
    // children A and B, where A has one child, gives root 1, A 2, A's child 3 and B 4, and returns
    // 5.
    Id = num++;
    for (auto& c : Children)
        if (c) num = c->GenId(num);
    return num;
}

void FNodeBuilder::AddChildren(std::shared_ptr<FNodeBuilder> child) {
    if (!child) return;
    // Parent points at this very object, so a builder must not be copied or moved once it has
    // children.
    child->Parent = this;
    Children.push_back(std::move(child));
}

// ---------------------------------------------------------------- component

FAnimation::FAnimation() = default;
FAnimation::~FAnimation() = default;

void FAnimation::ApplyTemplateData(const json& j, const engine::TemplateScope& scope) {
    if (!j.is_object()) return;
    if (auto it = j.find("Name"); it != j.end() && it->is_string()) Name = it->get<std::string>();
    ReadF(j, "Speed", Speed);
    if (auto it = j.find("nodeBuilder"); it != j.end() && it->is_object()) {
        auto b = std::make_shared<FNodeBuilder>();
        std::string error;
        int nodes = 0;
        // A failed read is logged but the builder is kept, so Awake still builds from the part
        // that was read.
        if (!b->Read(*it, scope, error, 0, nodes))
            engine::Debug::LogError("FAnimation " + Name + ": " + error);
        nodeBuilder = std::move(b);
    }
}

void FAnimation::Awake() {
    if (!nodeBuilder) return;
    rootNode_ = nodeBuilder->Build(nodeMap_);
    // The handler captures `this`; the handle is kept so that OnDestroy can remove it.
    if (rootNode_) finishHandle_ = rootNode_->AddFinishHandler([this](const FValue&) { OnRootFinish(); });
}

void FAnimation::Update() {
    // Speed scales time: at Speed 2 a frame of 0.02 s advances the tree by 0.04 s, and at 0 it
    // stands still.
    if (rootNode_) rootNode_->Update(engine::Time::deltaTime() * Speed);
}

void FAnimation::Play() {
    if (rootNode_) rootNode_->Exec();
}

std::shared_ptr<FNode> FAnimation::GetFNode(std::string_view key) const {
    auto it = nodeMap_.find(key);
    return it == nodeMap_.end() ? nullptr : it->second;
}

void FAnimation::SetLuaFinish(engine::lua::LuaTable obj, engine::lua::LuaFunction func) {
    // The old holder is reset explicitly, since dropping the pointer may not destroy it:
    // OnRootFinish can still have a copy during a call.
    if (luaCallback_) luaCallback_->Reset();
    luaCallback_ = std::make_shared<script::LuaCallbacker>();
    luaCallback_->Init(std::move(obj), std::move(func));
}

void FAnimation::OnRootFinish() {
    // Kept for every later finish: Call does not release the holder.
    auto cb = luaCallback_;
    // The local copy keeps the holder alive if the script sets another callback or destroys the
    // component during Call.
    if (!cb) return;
    // An exception from the script is logged here and does not pass on into the node that reported
    // the finish.
    try {
        cb->Call(false);
    } catch (const std::exception& e) {
        engine::Debug::LogError("FAnimation " + Name + " finish callback: " + e.what());
    }
}

void FAnimation::OnDestroy() {
    // Nodes handed out by GetFNode can outlive the component, so the handler with its `this` must
    // be taken off.
    if (rootNode_) rootNode_->RemoveFinishHandler(finishHandle_);
    if (luaCallback_) luaCallback_->Reset();
    luaCallback_.reset();
}

void RegisterFAnimationClasses() {
    engine::ComponentFactory::Register<FAnimation>();
    // The setters are registered along with the component because ApplyBase looks them up on
    // objects by class name.
    RegisterFSetterClasses();
}

}  // namespace vaskor::ui
