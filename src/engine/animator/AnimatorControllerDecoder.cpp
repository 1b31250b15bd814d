// Kind 15: animator controllers (AnimatorController.h), and the record
// readers the inline template form and the content-pack tool share.
#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/AssetDecoder.h"
#include "engine/animator/AnimatorController.h"

namespace engine {

using nlohmann::json;

namespace animator_records {

namespace {

// An optional text field; false when present and not a text or too long.
bool Text(const json& j, const char* key, std::string& out, std::string& why) {
    // An absent key succeeds and leaves `out` as it was, so the default is whatever the caller put
    // there beforehand; ReadClip and ReadParameter reset their record first for this reason.
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_string()) {
        why = std::string("\"") + key + "\" is not a text";
        return false;
    }
    const auto& s = it->get_ref<const std::string&>();
    if (s.size() > kMaxTextLength) {
        why = std::string("\"") + key + "\" is longer than 4096 bytes";
        return false;
    }
    out = s;
    return true;
}

// An optional finite number.
bool Number(const json& j, const char* key, float& out, std::string& why) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_number()) {
        why = std::string("\"") + key + "\" is not a number";
        return false;
    }
    const double v = it->get<double>();
    // The bound sits just under the largest float, about 3.4e38, so the cast below cannot
    // overflow: 1e39 is finite as a double but is refused here.
    if (!std::isfinite(v) || std::fabs(v) > 3.0e38) {
        why = std::string("\"") + key + "\" is not a finite number";
        return false;
    }
    out = static_cast<float>(v);
    return true;
}

// An optional list no longer than `cap`; nullptr when absent.
bool List(const json& j, const char* key, size_t cap, const char* capText, const json*& out, std::string& why) {
    out = nullptr;
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_array()) {
        why = std::string("\"") + key + "\" is not a list";
        return false;
    }
    // The count is checked before a single record is read or reserved for. `capText` repeats `cap`
    // as text for the message, such as "more than 1024 parameters", so the two must change
    // together.
    if (it->size() > cap) {
        why = std::string("more than ") + capText + " " + key;
        return false;
    }
    // Points into `j`, so it is usable only while the caller's document lives; an empty list gives
    // a non-null pointer, an absent one null.
    out = &*it;
    return true;
}

// Every record of an optional list, or false at the first malformed one
// (its index put before the reason).
template <class T>
bool ReadAll(const json* list, const char* what, std::vector<T>& out,
             bool (*read)(const json&, T&, std::string&), std::string& why) {
    out.clear();
    if (!list) return true;
    out.reserve(list->size());
    for (size_t i = 0; i < list->size(); ++i) {
        T record;
        if (!read((*list)[i], record, why)) {
            // Puts the zero-based index first: a bad name in the third clip reads `clip 2: "name"
            // is not a text`.
            why = what + std::to_string(i) + ": " + why;
            return false;
        }
        out.push_back(std::move(record));
    }
    return true;
}

}  // namespace

bool ReadClip(const json& j, AnimationClip& out, std::string& why) {
    if (!j.is_object()) {
        why = "a clip is not an object";
        return false;
    }
    // Drops whatever the caller's clip held, so keys missing from `j` end up as the struct's
    // defaults and not as leftovers.
    out = AnimationClip{};
    if (!Text(j, "name", out.name, why) || !Number(j, "length", out.length, why)) return false;
    if (out.length < 0) out.length = 0;
    if (auto it = j.find("loop"); it != j.end()) {
        if (!it->is_boolean()) {
            why = "\"loop\" is not true or false";
            return false;
        }
        out.loop = it->get<bool>();
    }
    const json* events = nullptr;
    if (!List(j, "events", kMaxEventsPerClip, "4096", events, why)) return false;
    if (events) {
        out.events.reserve(events->size());
        for (const auto& e : *events) {
            if (!e.is_object()) {
                why = "an event is not an object";
                return false;
            }
            AnimationEvent ev;
            if (!Number(e, "time", ev.time, why) || !Text(e, "functionName", ev.functionName, why) ||
                !Text(e, "stringParameter", ev.stringParameter, why))
                return false;
            // Events stay in the order of the list, and `time` is not compared with the clip's
            // length. ReadController sorts them at its end; a caller that reads clips one by one
            // has to sort them itself to get time order.
            out.events.push_back(std::move(ev));
        }
    }
    return true;
}

bool ReadParameter(const json& j, AnimatorControllerParameter& out, std::string& why) {
    if (!j.is_object()) {
        why = "a parameter is not an object";
        return false;
    }
    out = AnimatorControllerParameter{};
    return Text(j, "name", out.name, why) && Number(j, "defaultFloat", out.defaultFloat, why);
}

bool ReadController(const json& j, AnimatorController& out, std::string& why) {
    if (!j.is_object()) {
        why = "the controller is not an object";
        return false;
    }
    const json* clips = nullptr;
    const json* params = nullptr;
    // Both lists pass their shape and count checks before any record is read, so an overlong
    // "parameters" fails without a clip being parsed.
    if (!List(j, "clips", kMaxClips, "4096", clips, why) || !List(j, "parameters", kMaxParameters, "1024", params, why))
        return false;
    if (!ReadAll(clips, "clip ", out.animationClips, &ReadClip, why) ||
        !ReadAll(params, "parameter ", out.parameters, &ReadParameter, why))
        return false;
    out.SortEvents();
    return true;
}

}  // namespace animator_records

namespace {

std::shared_ptr<Asset> DecodeAnimatorController(AssetDecodeInput& in) {
    auto c = std::make_shared<AnimatorController>();
    // The reason goes straight into `in.error`, and the half-filled controller is freed with `c`
    // on failure.
    if (!animator_records::ReadController(in.meta, *c, in.error)) return nullptr;
    return c;
}

}  // namespace

void RegisterAnimatorControllerKind() {
    RegisterAssetDecoder({kAnimatorControllerKind, "AnimatorController", AnimatorController::kClassName,
                          &DecodeAnimatorController});
}

}  // namespace engine
