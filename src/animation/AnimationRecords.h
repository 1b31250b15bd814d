#pragma once
// The records the bake tools write into a unit's assets and that the
// renderers and the player read: aliases, clip records, the run-time clip
// manifest of one model identity, the model bounds per clip, the attach
// points with their per-frame transforms, the attach node the player moves,
// and the per-unit values that dynamic instancing reads.
//
// Clip records, bounds and attach data are downloaded content: readers
// (the template data and the two asset decoders) check counts and sizes
// before anything is built from them (kMax* below).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/Countor.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace vaskor::animation {

// Caps on downloaded bake data.
inline constexpr int32_t kMaxClipFrames = 1 << 16;     // frames of one clip
inline constexpr int32_t kMaxTextureFrames = 1 << 22;  // frame index into a bone texture
inline constexpr size_t kMaxClips = 4096;              // clip records of one model
inline constexpr size_t kMaxAttachPoints = 256;

struct Alias {
    std::string AliasName;  // the name scripts use
    std::string Name;       // clip name (or, for the animator kind's attach points, the node path)
};

// Base of each renderer kind's clip record.
struct AnimationMetadataBase {
    virtual ~AnimationMetadataBase() = default;
    std::string AnimationName;
    bool Loop = true;
    int32_t TotalFrame = 30;
    int32_t FrameRate = 30;
    float Length = 1.0f;
    float FrameStep = 0.033333f;  // seconds per frame

    // A clip the clock can step: at least one frame and a positive, finite
    // frame step (the clock divides by it).
    bool Playable() const;
};

using ClipRecord = std::shared_ptr<AnimationMetadataBase>;

// All clip records of one model identity, shared by every renderer of that
// identity and counted per renderer.
class AnimationManifest final : public core::Countor {
public:
    // `capacity`: how many clips the map is made for (the record count when 0).
    AnimationManifest(std::string identity, std::optional<std::vector<ClipRecord>> clips, size_t capacity = 0);
    const std::string& Identity() const { return identity_; }
    // False when the manifest was registered without a clip map.
    bool HasClips() const { return hasClips_; }
    const ClipRecord* Find(const std::string& clipName) const;
    // Records in map order (first record of a name wins).
    const std::vector<ClipRecord>& Ordered() const { return ordered_; }
    size_t Capacity() const { return capacity_; }

private:
    size_t capacity_ = 0;
    std::string identity_;
    bool hasClips_ = false;
    std::vector<ClipRecord> ordered_;
    std::unordered_map<std::string, size_t> byName_;
};

struct AnimationBoundsMetadata {
    std::string AnimationName;
    engine::Bounds ModelBounds;  // centre and size
};

// Model bounds per clip (asset kind 13, "AnimationBounds").
class AnimationBoundsManifest final : public engine::Asset {
    ENGINE_CLASS("Vaskor.Animation.Runtime.AnimationBoundsManifest")
public:
    std::optional<std::vector<AnimationBoundsMetadata>> AnimationBoundsMetadatas;
    // Builds the map once (first record of a name wins); nothing without
    // the array.
    void Init();
    bool MapBuilt() const { return built_; }
    const AnimationBoundsMetadata* Find(const std::string& clipName) const;
    std::shared_ptr<engine::Asset> Clone() const override;

private:
    bool built_ = false;
    std::unordered_map<std::string, size_t> byName_;
};

struct AttachAnimationMetadata {
    std::string AnimationName;
    std::optional<std::vector<engine::Vector3>> Positions;     // local position per frame
    std::optional<std::vector<engine::Quaternion>> Rotations;  // local rotation per frame
};

struct AttachMetadata {
    Alias AttachAlias;
    engine::Vector3 _ScaleValue;  // stored, not read
    std::optional<std::vector<AttachAnimationMetadata>> AnimationMetadatas;

    // Builds the per-clip map once (first record of a name wins); a record
    // with neither positions nor rotations logs "{0} 位置数据不匹配!" and
    // is kept.
    void Init();
    bool MapBuilt() const { return built_; }
    const AttachAnimationMetadata* Find(const std::string& clipName) const;

private:
    bool built_ = false;
    std::unordered_map<std::string, size_t> byName_;
};

// Per-frame transforms of the attach points (asset kind 14, "AttachManifest").
class AttachManifest final : public engine::Asset {
    ENGINE_CLASS("Vaskor.Animation.Runtime.AttachManifest")
public:
    // Entries may be missing (null), as authored.
    std::optional<std::vector<std::shared_ptr<AttachMetadata>>> AttachMetadatas;
    void Init();
    bool MapBuilt() const { return built_; }
    const AttachMetadata* Find(const std::string& aliasName) const;
    // The map in its order (alias name, record).
    const std::vector<std::pair<std::string, AttachMetadata*>>& Ordered() const { return ordered_; }
    std::shared_ptr<engine::Asset> Clone() const override;

private:
    bool built_ = false;
    std::vector<std::pair<std::string, AttachMetadata*>> ordered_;
    std::unordered_map<std::string, size_t> byName_;
};

// One attach point of a unit: the node the player moves and what hangs on it.
class AttachNode {
public:
    AttachNode(Alias alias, engine::Transform* node);
    const Alias& AttachAlias() const { return alias_; }
    engine::Transform* Node() const { return node_.get(); }
    const AttachAnimationMetadata* CurrentAttachMetadata = nullptr;
    const std::vector<engine::Ref<engine::GameObject>>& Appendants() const { return appendants_; }

    // Without a record: zero local position, identity local rotation. With
    // one: the frame's position and rotation where the record has them; a
    // frame outside an array leaves that part unchanged.
    void Sync(int frame);
    // Hangs the object under the node keeping its world pose / takes it off.
    void Attach(engine::GameObject* obj);
    void Detach(engine::GameObject* obj);

private:
    Alias alias_;
    engine::Ref<engine::Transform> node_;
    std::vector<engine::Ref<engine::GameObject>> appendants_;
};

// Per-unit values of a renderer taken over by dynamic instancing.
struct CustomMatProperty {
    int32_t _currFrameIndex = 0;
    int32_t _preFrameIndex = 0;
    float _currFrameWeight = 0;
    float _dissolution = 0;
    engine::Vector4 _particleColor;
    float _particleOnOff = -1.0f;
    float _grayInt = 0;
};

}  // namespace vaskor::animation
