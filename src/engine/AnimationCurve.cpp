/*
 * Builds, reads and samples keyframe curves. The constructor, AddKey and Read each leave keys_ in
 * ascending time order, and the binary search in Evaluate depends on that. Evaluate first has
 * WrapTime bring the time into the key range, then blends the two keys around it. Keys may share a
 * time: the value jumps there, and the later key in the list gives the value at that exact time.
 */
#include "engine/AnimationCurve.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

// A missing key is fine and leaves `out` as the caller set it. A present value must be a known
// integer or name; a number written as 2.0 is refused.
bool ReadWrap(const nlohmann::json& j, const char* key, WrapMode& out) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (it->is_number_integer()) {
        switch (it->get<int>()) {
            case 0: out = WrapMode::Default; return true;
            case 1: out = WrapMode::Once; return true;
            case 2: out = WrapMode::Loop; return true;
            case 4: out = WrapMode::PingPong; return true;
            case 8: out = WrapMode::ClampForever; return true;
            default: return false;
        }
    }
    if (!it->is_string()) return false;
    const std::string& s = it->get_ref<const std::string&>();
    if (s == "Default") out = WrapMode::Default;
    else if (s == "Once" || s == "Clamp") out = WrapMode::Once;
    else if (s == "Loop") out = WrapMode::Loop;
    else if (s == "PingPong") out = WrapMode::PingPong;
    else if (s == "ClampForever") out = WrapMode::ClampForever;
    else return false;
    return true;
}

bool Number(const nlohmann::json& j, float& out) {
    if (!j.is_number()) return false;
    out = j.get<float>();
    // Checked after narrowing: 1e39 fits a double but becomes infinite as a float, so it is
    // refused.
    return std::isfinite(out);
}

float Slope(const Keyframe& a, const Keyframe& b) {
    const float dt = b.time - a.time;
    // Keys at the same time get slope 0 instead of a division by zero. From (1, 2) to (3, 8) the
    // slope is 3.
    return dt > 0 ? (b.value - a.value) / dt : 0.0f;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // Stable, so keys with equal times keep their given order, which decides the value at that
    // time.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    const float s = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    // A segment reads just the left key's out tangent and the right key's in tangent, so the outer
    // two stay 0.
    return AnimationCurve({{t0, v0, 0, s}, {t1, v1, s, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    // With flat ends, a quarter of the time covers 0.15625 of the value change.
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

int AnimationCurve::AddKey(Keyframe k) {
    // A new key goes after those of equal time: adding time 1 to 0, 1, 1, 2 returns index 3.
    // Neighbours keep their old tangents.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), k.time,
                               [](float t, const Keyframe& key) { return t < key.time; });
    // Taken before the insert, which may reallocate and invalidate `it`.
    const auto at = it - keys_.begin();
    keys_.insert(it, k);
    return static_cast<int>(at);
}

void AnimationCurve::SetLinearTangents() {
    for (size_t i = 0; i < keys_.size(); ++i) {
        keys_[i].inTangent = i > 0 ? Slope(keys_[i - 1], keys_[i]) : 0.0f;
        keys_[i].outTangent = i + 1 < keys_.size() ? Slope(keys_[i], keys_[i + 1]) : 0.0f;
    }
}

bool AnimationCurve::Read(const nlohmann::json& j) {
    if (!j.is_object()) return false;
    auto it = j.find("keys");
    if (it == j.end() || !it->is_array()) return false;
    std::vector<Keyframe> keys;
    std::vector<bool> hasTangents;
    for (const auto& e : *it) {
        Keyframe k;
        bool tangents = false;
        if (e.is_array()) {
            if (e.size() != 2 && e.size() != 4) return false;
            if (!Number(e[0], k.time) || !Number(e[1], k.value)) return false;
            if (e.size() == 4) {
                // Tangents may be infinite (a step); JSON spells that as a big number.
                if (!e[2].is_number() || !e[3].is_number()) return false;
                k.inTangent = e[2].get<float>();
                k.outTangent = e[3].get<float>();
                tangents = true;
            }
        } else if (e.is_object()) {
            auto t = e.find("time"), v = e.find("value");
            if (t == e.end() || v == e.end() || !Number(*t, k.time) || !Number(*v, k.value)) return false;
            auto in = e.find("inTangent"), out = e.find("outTangent");
            // One tangent is enough to count as given; the absent side then stays 0 and is not
            // filled with a slope.
            if (in != e.end() || out != e.end()) {
                if (in != e.end() && !in->is_number()) return false;
                if (out != e.end() && !out->is_number()) return false;
                if (in != e.end()) k.inTangent = in->get<float>();
                if (out != e.end()) k.outTangent = out->get<float>();
                tangents = true;
            }
        } else {
            return false;
        }
        keys.push_back(k);
        hasTangents.push_back(tangents);
    }
    WrapMode pre = WrapMode::Default, post = WrapMode::Default;
    if (!ReadWrap(j, "preWrapMode", pre) || !ReadWrap(j, "postWrapMode", post)) return false;
    // Sort with the tangent marks alongside.
    std::vector<size_t> order(keys.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Sorting indices lets keys and marks move together: times 2, 0, 1 give the order 1, 2, 0.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keys[a].time < keys[b].time; });
    std::vector<Keyframe> sorted;
    std::vector<bool> marks;
    for (size_t i : order) {
        sorted.push_back(keys[i]);
        marks.push_back(hasTangents[i]);
    }
    // Every check that can refuse the input is done by here, and the slopes below need the sorted
    // neighbours.
    keys_ = std::move(sorted);
    for (size_t i = 0; i < keys_.size(); ++i) {
        if (marks[i]) continue;
        keys_[i].inTangent = i > 0 ? Slope(keys_[i - 1], keys_[i]) : 0.0f;
        keys_[i].outTangent = i + 1 < keys_.size() ? Slope(keys_[i], keys_[i + 1]) : 0.0f;
    }
    preWrapMode = pre;
    postWrapMode = post;
    return true;
}

// Needs at least one key; Evaluate handles the empty curve before calling.
float AnimationCurve::WrapTime(float t) const {
    const float first = keys_.front().time;
    const float last = keys_.back().time;
    const float len = last - first;
    const bool before = t < first;
    // The end time itself is not wrapped, so a loop still reaches its last key's value.
    if (!before && t <= last) return t;
    const WrapMode mode = before ? preWrapMode : postWrapMode;
    // Must precede the fmod calls, which give NaN for a zero length.
    if (len <= 0) return first;
    if (mode == WrapMode::Loop) {
        float r = std::fmod(t - first, len);
        // fmod keeps the sign of its dividend. With keys from 1 to 4, t = -1 gives -2, then 1, so
        // the result is 2.
        if (r < 0) r += len;
        return first + r;
    }
    if (mode == WrapMode::PingPong) {
        float r = std::fmod(t - first, 2 * len);
        if (r < 0) r += 2 * len;
        // The second half of the doubled period runs backwards: with keys from 1 to 4, t = 6 gives
        // r = 5 and the result 2.
        return first + (r <= len ? r : 2 * len - r);
    }
    return before ? first : last;  // clamp
}

float AnimationCurve::Evaluate(float time) const {
    // A NaN or infinite time reads the first key's value whatever the wrap mode.
    if (keys_.empty() || !std::isfinite(time)) return keys_.empty() ? 0.0f : keys_.front().value;
    if (keys_.size() == 1) return keys_.front().value;
    const float t = WrapTime(time);
    // The segment [k0, k1] holding t.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    if (it == keys_.begin()) return keys_.front().value;
    // The search wants a key strictly later than t, so the last key's time ends up here.
    if (it == keys_.end()) return keys_.back().value;
    const Keyframe& k0 = *(it - 1);
    const Keyframe& k1 = *it;
    const float dt = k1.time - k0.time;
    if (dt <= 0) return k1.value;
    const float m0 = k0.outTangent;
    const float m1 = k1.inTangent;
    // One infinite side is enough. Blending it would give NaN at s = 0, where its weight is 0.
    if (!std::isfinite(m0) || !std::isfinite(m1)) return k0.value;  // a stepped segment
    const float s = (t - k0.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are per unit of time while s runs from 0 to 1, hence the factor dt. From (0, 0) to
    // (2, 4) with both tangents 2, t = 0.5 gives 0.5625 + 0.625 - 0.1875 = 1.
    return h00 * k0.value + h10 * dt * m0 + h01 * k1.value + h11 * dt * m1;
}

}  // namespace engine
