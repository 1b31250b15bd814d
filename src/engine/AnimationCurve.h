#pragma once
// Animation curves: keys of (time, value, in tangent, out tangent),
// evaluated between two keys as a cubic Hermite segment over the left key's
// out tangent and the right key's in tangent (an infinite tangent holds the
// left key's value: a step). Outside the keys the wrap modes decide: clamp
// holds the end value, loop repeats the key range, ping-pong runs it back
// and forth. A curve without keys reads 0 everywhere; one key, its value.
//
// Template form (a JSON object):
//   {"keys": [[time, value], [time, value, inTangent, outTangent],
//             {"time": t, "value": v, "inTangent": i, "outTangent": o}],
//    "preWrapMode": 0, "postWrapMode": "PingPong"}
// Wrap modes by number (0 default, 1 once and 8 clamp-forever all clamp; 2
// loop; 4 ping-pong) or by name. A key given without tangents gets linear
// ones (the slopes to its neighbours), so a curve of plain points is the
// polyline through them.

#include <cmath>
#include <limits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

enum class WrapMode { Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1); an ease in and out (flat
    // tangents) between the same points.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    // The template form above; false (and the curve untouched) when it is
    // not that shape.
    bool Read(const nlohmann::json& j);

    float Evaluate(float time) const;

    // Keys stay sorted by time; the index the key got.
    int AddKey(Keyframe k);
    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }
    // Sets linear tangents on every key (the slopes to its neighbours).
    void SetLinearTangents();

    WrapMode preWrapMode = WrapMode::Default;
    WrapMode postWrapMode = WrapMode::Default;

private:
    float WrapTime(float t) const;
    std::vector<Keyframe> keys_;
};

}  // namespace engine
