/*
 * Builds name lookups over clip, bounds and attach records and moves attach nodes from the
 * per-frame data. The lookups share one scheme: a map from name to an index into a vector, so
 * duplicates are dropped from the map and order is kept. The clip manifest is filled in its
 * constructor, while the asset types need Init before Find can return anything. AttachNode::Sync
 * reads the record that a caller has put in CurrentAttachMetadata.
 */
#include "animation/AnimationRecords.h"

#include <cmath>

#include "core/Log.h"
#include "engine/Transform.h"

namespace vaskor::animation {

using core::Log;

bool AnimationMetadataBase::Playable() const {
    // Infinity would pass the comparison with zero, so finiteness is tested as well; the defaults
    // of 30 frames at 0.033333 pass.
    return TotalFrame > 0 && std::isfinite(FrameStep) && FrameStep > 0.0f;
}

AnimationManifest::AnimationManifest(std::string identity, std::optional<std::vector<ClipRecord>> clips, size_t capacity)
    : identity_(std::move(identity)), hasClips_(clips.has_value()) {
    if (!clips) return;
    // Sizes the reservation and is no limit: 5 records with capacity 2 are all taken, and with
    // capacity 0 it becomes 5.
    capacity_ = capacity ? capacity : clips->size();
    ordered_.reserve(capacity_);
    byName_.reserve(capacity_);
    for (auto& c : *clips) {
        if (!c || byName_.count(c->AnimationName)) continue;
        // The index is read before the push, and the name before the move empties c. Idle, Run,
        // Idle gives Idle 0 and Run 1, and the third is skipped.
        byName_.emplace(c->AnimationName, ordered_.size());
        ordered_.push_back(std::move(c));
    }
}

const ClipRecord* AnimationManifest::Find(const std::string& clipName) const {
    auto it = byName_.find(clipName);
    return it == byName_.end() ? nullptr : &ordered_[it->second];
}

void AnimationBoundsManifest::Init() {
    // Without the array built_ stays false, so a later call can still build the map. Once built,
    // the map holds positions in the public array, which must then keep its order and size.
    if (built_ || !AnimationBoundsMetadatas) return;
    built_ = true;
    byName_.reserve(AnimationBoundsMetadatas->size());
    for (size_t i = 0; i < AnimationBoundsMetadatas->size(); ++i)
        byName_.emplace((*AnimationBoundsMetadatas)[i].AnimationName, i);  // first of a name stays
}

const AnimationBoundsMetadata* AnimationBoundsManifest::Find(const std::string& clipName) const {
    auto it = byName_.find(clipName);
    return it == byName_.end() ? nullptr : &(*AnimationBoundsMetadatas)[it->second];
}

// The copy starts without a map and needs its own Init.
std::shared_ptr<engine::Asset> AnimationBoundsManifest::Clone() const {
    auto c = std::make_shared<AnimationBoundsManifest>();
    c->AnimationBoundsMetadatas = AnimationBoundsMetadatas;
    return c;
}

void AttachMetadata::Init() {
    if (built_ || !AnimationMetadatas) return;
    built_ = true;
    byName_.reserve(AnimationMetadatas->size());
    for (size_t i = 0; i < AnimationMetadatas->size(); ++i) {
        const auto& r = (*AnimationMetadatas)[i];
        // A record with just one of the two arrays is accepted silently, since Sync applies each
        // part on its own.
        if (!r.Positions && !r.Rotations) Log::e("{0} 位置数据不匹配!", AttachAlias.AliasName);
        byName_.emplace(r.AnimationName, i);
    }
}

const AttachAnimationMetadata* AttachMetadata::Find(const std::string& clipName) const {
    auto it = byName_.find(clipName);
    return it == byName_.end() ? nullptr : &(*AnimationMetadatas)[it->second];
}

void AttachManifest::Init() {
    if (built_ || !AttachMetadatas) return;
    built_ = true;
    ordered_.reserve(AttachMetadatas->size());
    byName_.reserve(AttachMetadatas->size());
    for (auto& m : *AttachMetadatas) {
        if (!m) continue;
        // Runs ahead of the duplicate check, so a record whose alias is already taken still gets
        // its clip map.
        m->Init();
        const std::string& name = m->AttachAlias.AliasName;
        if (byName_.count(name)) continue;
        byName_.emplace(name, ordered_.size());
        // Borrowed pointer: AttachMetadatas owns the record, so its entry must stay in place while
        // the map is used.
        ordered_.emplace_back(name, m.get());
    }
}

const AttachMetadata* AttachManifest::Find(const std::string& aliasName) const {
    auto it = byName_.find(aliasName);
    return it == byName_.end() ? nullptr : ordered_[it->second].second;
}

std::shared_ptr<engine::Asset> AttachManifest::Clone() const {
    auto c = std::make_shared<AttachManifest>();
    if (AttachMetadatas) {
        c->AttachMetadatas.emplace();
        for (auto& m : *AttachMetadatas) {
            // Missing entries are copied as null, which keeps every position the same as in the
            // source.
            if (!m) { c->AttachMetadatas->push_back(nullptr); continue; }
            // A new record per entry, copied field by field, so the clone shares none with the
            // source and its maps are unbuilt until Init.
            auto copy = std::make_shared<AttachMetadata>();
            copy->AttachAlias = m->AttachAlias;
            copy->_ScaleValue = m->_ScaleValue;
            copy->AnimationMetadatas = m->AnimationMetadatas;
            c->AttachMetadatas->push_back(std::move(copy));
        }
    }
    return c;
}

AttachNode::AttachNode(Alias alias, engine::Transform* node) : alias_(std::move(alias)), node_(node) {
    appendants_.reserve(10);
}

void AttachNode::Sync(int frame) {
    engine::Transform* t = node_.get();
    if (!t) return;
    const AttachAnimationMetadata* r = CurrentAttachMetadata;
    if (!r) {
        t->SetLocalPosition({0, 0, 0});
        t->SetLocalRotation(engine::Quaternion::identity());
        return;
    }
    if (frame < 0) return;
    const auto f = static_cast<size_t>(frame);
    // The arrays are checked separately: at frame 30, with 30 positions and 40 rotations, the
    // rotation alone changes.
    if (r->Positions && f < r->Positions->size()) t->SetLocalPosition((*r->Positions)[f]);
    if (r->Rotations && f < r->Rotations->size()) t->SetLocalRotation((*r->Rotations)[f]);
}

void AttachNode::Attach(engine::GameObject* obj) {
    engine::Transform* t = node_.get();
    if (!obj || !t) return;
    appendants_.emplace_back(obj);
    obj->transform()->SetParent(t, true);
}

void AttachNode::Detach(engine::GameObject* obj) {
    if (!obj) return;
    // Removes the first matching entry; the object loses its parent below even if it was not
    // listed.
    for (auto it = appendants_.begin(); it != appendants_.end(); ++it) {
        if (it->get() == obj) {
            appendants_.erase(it);
            break;
        }
    }
    obj->transform()->SetParent(nullptr, true);
}

}  // namespace vaskor::animation
