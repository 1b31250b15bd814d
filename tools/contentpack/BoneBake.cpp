/*
 * Turns a JSON description of bones and clips into rows of skinning matrices, stored as float
 * texels, and the JSON metadata that describes them. The bones are read first, parents before
 * children, so that Pose can build world matrices in one pass, and the inverse bind pose is worked
 * out once from them. Each clip then poses the skeleton frame by frame and appends to one shared
 * pixel list, so the order of the clips fixes the order of the rows. Input is checked as it is
 * read and both outputs are set at the very end, so a failed bake leaves them unchanged.
 */
#include "contentpack/BoneBake.h"

#include <nlohmann/json.hpp>

#include <cstring>
#include <map>
#include <vector>

#include "engine/Math.h"

namespace vaskor::contentpack {

using nlohmann::json;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;

namespace {

constexpr size_t kMaxBones = 256;
constexpr int kMaxFrames = 4096;

// Checks all three entries before it writes, so on failure out keeps its earlier value.
bool Vec3(const json& j, Vector3& out) {
    if (!j.is_array() || j.size() != 3) return false;
    for (auto& v : j)
        if (!v.is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
    return true;
}

struct Bone {
    std::string name;
    // Index into the bone list, below the bone's own index; -1 marks a root.
    int parent = -1;
    Vector3 offset;
};

struct Key {
    // Used when a key names no axis. An angle left out is 0, so a key with only "to": 30 turns
    // from 0 to 30 degrees.
    Vector3 axis{0, 0, 1};
    float from = 0, to = 0;
};

// World matrices of every bone for per-bone local rotations.
std::vector<Matrix4x4> Pose(const std::vector<Bone>& bones, const std::vector<Quaternion>& local) {
    std::vector<Matrix4x4> world(bones.size());
    // One forward pass is enough because a parent's index is lower than its child's, so its world
    // matrix is already filled in.
    for (size_t i = 0; i < bones.size(); ++i) {
        Matrix4x4 m = Matrix4x4::TRS(bones[i].offset, local[i], {1, 1, 1});
        world[i] = bones[i].parent < 0 ? m : world[static_cast<size_t>(bones[i].parent)] * m;
    }
    return world;
}

}  // namespace

bool BakeBoneTexture(const json& src, std::string& metadata, std::string& blob, std::string& error) {
    auto bl = src.find("bones");
    if (bl == src.end() || !bl->is_array() || bl->empty() || bl->size() > kMaxBones) {
        error = "\"bones\" must list 1 to 256 bones";
        return false;
    }
    std::vector<Bone> bones;
    std::map<std::string, size_t> byName;
    for (auto& b : *bl) {
        Bone bone;
        if (!b.is_object() || !b.contains("name") || !b["name"].is_string()) { error = "a bone has no name"; return false; }
        bone.name = b["name"].get<std::string>();
        if (auto p = b.find("parent"); p != b.end()) {
            // bones.size() is the index this bone is about to get. The third bone, index 2, may
            // therefore name 0, 1 or -1, but not itself.
            if (!p->is_number_integer() || p->get<int>() >= static_cast<int>(bones.size()) || p->get<int>() < -1) {
                error = "bone " + bone.name + ": the parent must be an earlier bone or -1";
                return false;
            }
            bone.parent = p->get<int>();
        }
        if (auto o = b.find("offset"); o != b.end() && !Vec3(*o, bone.offset)) {
            error = "bone " + bone.name + ": offset needs 3 numbers";
            return false;
        }
        if (!byName.emplace(bone.name, bones.size()).second) { error = "bone " + bone.name + " is named twice"; return false; }
        bones.push_back(std::move(bone));
    }
    auto cl = src.find("clips");
    if (cl == src.end() || !cl->is_array() || cl->empty()) { error = "\"clips\" must list at least one clip"; return false; }

    // Default rotations: the bind pose is made of the offsets alone.
    const std::vector<Quaternion> bindLocal(bones.size());
    std::vector<Matrix4x4> invBind = Pose(bones, bindLocal);
    for (auto& m : invBind) m = m.Inverse();

    const size_t rowFloats = bones.size() * 12;
    std::vector<float> pixels;
    json clipsOut = json::array();
    int totalFrames = 0;
    for (auto& c : *cl) {
        if (!c.is_object() || !c.contains("name") || !c["name"].is_string() || !c.contains("frames") ||
            !c["frames"].is_number_integer() || c["frames"].get<int>() < 1) {
            error = "a clip needs a name and at least one frame";
            return false;
        }
        const std::string name = c["name"].get<std::string>();
        const int frames = c["frames"].get<int>();
        // Written as a subtraction because totalFrames + frames could overflow for a huge count.
        // totalFrames stays within 0 to 4096, so the difference can't go negative.
        if (frames > kMaxFrames - totalFrames) { error = "the clips hold more than 4096 frames"; return false; }
        std::vector<std::pair<size_t, Key>> keys;
        if (auto k = c.find("keys"); k != c.end()) {
            if (!k->is_object()) { error = "clip " + name + ": keys is not an object"; return false; }
            for (auto& [boneName, kv] : k->items()) {
                auto it = byName.find(boneName);
                Key key;
                // The order matters: value() throws on anything but an object, so is_object() has
                // to be tested before it.
                if (it == byName.end() || !kv.is_object() || (kv.contains("axis") && !Vec3(kv["axis"], key.axis)) ||
                    !kv.value("from", json(0)).is_number() || !kv.value("to", json(0)).is_number()) {
                    error = "clip " + name + ": the key of " + boneName + " is malformed or names no bone";
                    return false;
                }
                key.from = kv.value("from", 0.0f);
                key.to = kv.value("to", 0.0f);
                keys.emplace_back(it->second, key);
            }
        }
        for (int f = 0; f < frames; ++f) {
            // Both ends are reached: three frames give t = 0, 0.5 and 1, so a key from -30 to 30
            // gives -30, 0 and 30 degrees. A single frame stays at "from" and avoids dividing by
            // zero.
            const float t = frames > 1 ? static_cast<float>(f) / static_cast<float>(frames - 1) : 0.0f;
            std::vector<Quaternion> local(bones.size());
            for (auto& [bone, key] : keys) local[bone] = Quaternion::AngleAxis(key.from + (key.to - key.from) * t, key.axis);
            std::vector<Matrix4x4> world = Pose(bones, local);
            for (size_t b = 0; b < bones.size(); ++b) {
                // The inverse bind matrix takes a vertex into the bone's space and the world
                // matrix moves it to the pose. In the bind pose the two cancel out.
                Matrix4x4 skin = world[b] * invBind[b];
                for (int row = 0; row < 3; ++row)
                    for (int col = 0; col < 4; ++col) pixels.push_back(skin.m[row][col]);
            }
        }
        // Recorded before the total grows: clips of 8 and 5 frames start at rows 0 and 8.
        clipsOut.push_back({{"name", name}, {"StartIndex", totalFrames}, {"TotalFrame", frames}});
        totalFrames += frames;
    }
    blob.resize(pixels.size() * sizeof(float));
    std::memcpy(blob.data(), pixels.data(), blob.size());
    // Four floats make one texel, so two bones give 24 floats and a width of 6.
    metadata = json{{"width", static_cast<int>(rowFloats / 4)}, {"height", totalFrames}, {"format", "RGBAFloat"},
                    {"clips", clipsOut}}
                   .dump();
    return true;
}

}  // namespace vaskor::contentpack
