#pragma once
// Effect detail: the unit on an effect's root and the markers on its
// children. A child marked EffectDetailHigh shows only at level 2 and up, one
// marked EffectDetailMiddle at level 1 and up; a marker with `Delete` set
// destroys its object instead of hiding it, for good (it does not come back
// when the level rises). The markers are collected once, when the unit wakes,
// inactive children included.
//
// Marker fields: {"Delete": <bool>}.

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "render/QualityFeatureUnitBase.h"

class EffectDetailBase : public engine::MonoBehaviour {
    ENGINE_CLASS("EffectDetailBase")
public:
    bool Delete = false;
    void ApplyTemplateData(const nlohmann::json& fields) override;
};

class EffectDetailHigh : public EffectDetailBase {
    ENGINE_CLASS("EffectDetailHigh")
};

class EffectDetailMiddle : public EffectDetailBase {
    ENGINE_CLASS("EffectDetailMiddle")
};

namespace vaskor::render {

class QualityFeatureEffectDetail : public QualityFeatureUnitBase {
    ENGINE_CLASS("Vaskor.Quality.Runtime.QualityFeatureEffectDetail")
public:
    EQualityFeature Feature() const override { return EQualityFeature::EffectDetail; }
    void set_QualityLevel(int32_t level) override;

    std::vector<engine::Ref<EffectDetailHigh>> m_High;
    std::vector<engine::Ref<EffectDetailMiddle>> m_Middle;

protected:
    void OnAwake() override;
};

}  // namespace vaskor::render
