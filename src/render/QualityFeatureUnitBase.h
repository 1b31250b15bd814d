#pragma once
// The base of every scene component that follows one quality feature. A
// unit registers with the quality manager when it wakes (after OnAwake) and
// leaves when it is destroyed (after Clear); while registered, every switch
// of its feature sets QualityLevel, even when the level is unchanged. A
// level of -1 (feature never switched) is treated like 0 by every unit.
//
// Derived classes override the virtual members below, never the engine's
// wake and destroy hooks. Virtual order: Feature, Refresh, Clear, OnAwake,
// the QualityLevel setter, the QualityLevel getter.

#include <cstdint>

#include "engine/Component.h"
#include "render/QualityFeatures.h"

namespace vaskor::render {

class QualityFeatureUnitBase : public engine::MonoBehaviour {
public:
    virtual EQualityFeature Feature() const { return EQualityFeature::None; }
    // Re-applies what the unit derives from its level (no caller in the
    // client; the light-map switcher answers it).
    virtual void Refresh() {}

protected:
    virtual void Clear() {}
    virtual void OnAwake() {}

public:
    virtual void set_QualityLevel(int32_t level) { mQualityLevel = level; }
    virtual int32_t QualityLevel() const { return mQualityLevel; }

protected:
    void Awake() final;
    void OnDestroy() final;

private:
    int32_t mQualityLevel = 0;
};

}  // namespace vaskor::render
