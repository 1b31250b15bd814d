#pragma once
// The post-processing volume of a scene, as data: a behaviour whose shared
// profile holds the effect settings the post-processing layer of a camera
// blends in (vignette, chromatic aberration, colour grading). Each setting
// can be switched on and off (`active`) and carries its own values.
// Nothing is drawn; the values are what the client reads back.
//
// Template data: {"isGlobal": b, "weight": w, "priority": p, "profile":
//   {"vignette": {"active": b, "intensity": v},
//    "chromaticAberration": {"active": b, "intensity": v},
//    "colorGrading": {"active": b, "saturation": v}}}
// (every key optional; a setting missing from "profile" is not in it).

#include <memory>
#include <vector>

#include "engine/Component.h"

namespace engine {

class PostProcessEffectSettings {
public:
    virtual ~PostProcessEffectSettings() = default;
    bool active = true;
};

class Vignette final : public PostProcessEffectSettings {
public:
    float intensity = 0;  // 0..1
};

class ChromaticAberration final : public PostProcessEffectSettings {
public:
    float intensity = 0;  // 0..1
};

class ColorGrading final : public PostProcessEffectSettings {
public:
    float saturation = 0;  // -100..100
};

class PostProcessProfile {
public:
    // The setting of that type, none when the profile lacks it.
    template <class T>
    T* GetSetting() const {
        for (const auto& s : settings_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    template <class T>
    bool TryGetSettings(T*& out) const {
        out = GetSetting<T>();
        return out != nullptr;
    }
    // The profile's setting of that type, made when missing.
    template <class T>
    T* AddSettings() {
        if (T* t = GetSetting<T>()) return t;
        settings_.push_back(std::make_shared<T>());
        return static_cast<T*>(settings_.back().get());
    }
    // The same setting as a share: a reader may keep it past the profile.
    template <class T>
    std::shared_ptr<T> ShareSetting() const {
        for (const auto& s : settings_)
            if (auto t = std::dynamic_pointer_cast<T>(s)) return t;
        return nullptr;
    }

private:
    std::vector<std::shared_ptr<PostProcessEffectSettings>> settings_;
};

class PostProcessVolume : public Behaviour {
    ENGINE_CLASS("Engine.Rendering.PostProcessing.PostProcessVolume")
public:
    // The profile asset every user of the volume sees.
    std::shared_ptr<PostProcessProfile> sharedProfile = std::make_shared<PostProcessProfile>();
    bool isGlobal = true;
    float weight = 1;
    float priority = 0;

    void ApplyTemplateData(const nlohmann::json& fields) override;
};

}  // namespace engine
