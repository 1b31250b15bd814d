/*
 * Keeps the transform tree and derives world values from it on demand. Setters write local values
 * and mark the subtree stale; the next read goes through World() to UpdateWorld, which pulls fresh
 * values from the parent first. World setters convert into the parent's space before storing.
 * SetParent joins it all: it relinks the tree, moves the subtree to the new scene, restores the
 * world pose if asked and then settles activation.
 */
#include "engine/Transform.h"

#include <algorithm>
#include <memory>

#include "engine/Engine_private.h"
#include "engine/GameObject.h"

namespace engine {

namespace {

// The change counters of all transforms, in chunks that never move; a freed
// counter is handed to the next transform made (moved on, so a reader that
// still held it sees a change).
class ChangeCounters {
public:
    uint32_t* Take() {
        if (!free_.empty()) {
            uint32_t* c = free_.back();
            free_.pop_back();
            ++*c;
            return c;
        }
        // used_ counts the slots handed out of the last chunk. Growing chunks_ moves the owning
        // pointers but not the arrays, so counters already given out stay where they are.
        if (used_ == kChunk) {
            chunks_.push_back(std::make_unique<uint32_t[]>(kChunk));
            used_ = 0;
        }
        return &chunks_.back()[used_++];
    }
    void Give(uint32_t* c) { free_.push_back(c); }

private:
    static constexpr size_t kChunk = 4096;
    std::vector<std::unique_ptr<uint32_t[]>> chunks_;
    // Starts as "full" so that the first Take makes a chunk before it touches chunks_.back().
    size_t used_ = kChunk;
    std::vector<uint32_t*> free_;
};

// Never destroyed: transforms may outlive static destruction order.
ChangeCounters& Counters() {
    static auto* c = new ChangeCounters;
    return *c;
}

}  // namespace

Transform::Transform() : changeCounter_(Counters().Take()) {}

Transform::~Transform() { Counters().Give(changeCounter_); }

// The world values as the parent chain gives them: the matrix is the
// parent's matrix times the local one, the position the local position
// through the parent's matrix, the rotation the parent's rotation times the
// local one (normalised), the scale the local scale times each ancestor's
// local scale from the parent up.
void Transform::UpdateWorld() const {
    const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    if (parent_) {
        // World() refreshes a stale parent first, so a fresh transform has fresh ancestors.
        // MarkStale relies on this when it skips children that are already stale.
        const WorldValues& p = parent_->World();
        world_.matrix = p.matrix * local;
        world_.position = p.matrix.MultiplyPoint3x4(localPosition_);
        world_.rotation = (p.rotation * localRotation_).Normalized();
        Vector3 s = localScale_;
        // Multiplies component by component and ignores rotation: a local x of 2 under a parent's
        // 3 gives 6. SetParent's division by the parent's lossyScale undoes exactly this product,
        // rounding aside.
        for (const Transform* a = parent_; a; a = a->parent_) s = Vector3::Scale(s, a->localScale_);
        world_.lossyScale = s;
    } else {
        world_.matrix = local;
        world_.position = localPosition_;
        world_.rotation = localRotation_;
        world_.lossyScale = localScale_;
    }
    worldStale_ = false;
}

void Transform::MarkStale() {
    worldStale_ = true;
    ++*changeCounter_;
    for (Transform* c : children_)
        if (!c->worldStale_) c->MarkStale();
}

void Transform::SetPosition(Vector3 p) {
    localPosition_ = parent_ ? parent_->worldToLocalMatrix().MultiplyPoint3x4(p) : p;
    WorldChanged();
}

void Transform::SetRotation(Quaternion q) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
    localRotation_ = parent_ ? (parent_->rotation().Inverse() * q).Normalized() : q.Normalized();
    WorldChanged();
}

void Transform::LookAt(Vector3 target, Vector3 up) {
    Vector3 dir = target - position();
    // Closer than about 1e-6 units there is no usable direction, and the rotation stays as it was.
    if (dir.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, up));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->IsChildOf(this)) return;  // would make a cycle
    GameObject* go = gameObject();
    OnBeforeParentChange();
    // The active state and world values must be read while the old parent is still linked. Reading
    // them also clears the stale flag, so the WorldChanged call after the relink really marks the
    // subtree.
    bool activeBefore = go->activeInHierarchy();
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = parent;
    WorldChanged();
    LayoutChanged();
    if (parent) {
        // The new child goes last among its siblings. Without a parent this block is skipped and
        // the object keeps its scene.
        parent->children_.push_back(this);
        // Children live in their parent's scene.
        std::vector<Transform*> stack{this};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            detail::I::scene(t->gameObject()) = parent->gameObject()->scene();
            for (Transform* c : t->children_) stack.push_back(c);
        }
    }
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vector3 ps = parent ? parent->lossyScale() : Vector3::one();
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        // With a world scale of 6 under a parent scale of 2 the local scale becomes 3. Where the
        // parent's component is zero no quotient exists, and the world value is stored instead.
        localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
        WorldChanged();
    }
    OnAfterParentChange(worldPositionStays);
    bool activeAfter = go->activeInHierarchy();
    // Compared after the hooks and the pose are done, so activation code sees the transform in its
    // final place.
    if (activeBefore != activeAfter) {
        if (activeAfter) {
            detail::ActivateTree(go);
        } else {
            detail::DeactivateTree(go);
        }
    }
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
    return children_[static_cast<size_t>(index)];
}

// Takes one name per round and follows the first child that matches, without going back to try a
// namesake. "a/" finds the same child as "a"; an empty path finds nothing.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (!c->gameObject()->IsDestroyed() && c->gameObject()->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return cur == this ? nullptr : const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        // A root is counted among its scene's root objects, and gets 0 when it has no scene.
        auto roots = gameObject()->scene() ? gameObject()->scene()->GetRootGameObjects() : std::vector<GameObject*>{};
        for (size_t i = 0; i < roots.size(); ++i)
            if (roots[i] == gameObject()) return static_cast<int>(i);
        return 0;
    }
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // The index counts positions after this transform is taken out: moving A to 1 in A, B, C gives
    // B, A, C. Clamping also lets SetAsLastSibling pass the full child count, one too many by
    // then.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// A transform counts as its own child, and a null other gives false.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

void Transform::DetachChildren() {
    // SetParent erases from children_, so the loop needs its own copy.
    auto copy = children_;
    for (Transform* c : copy) c->SetParent(nullptr, true);
}

}  // namespace engine
