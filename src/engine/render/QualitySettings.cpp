/*
 * Keeps the graphics-quality values in one process-wide state that the static accessors read and
 * write. Numeric setters bring their input into range before storing it, so getters need no
 * checks. Reset and the engine's shutdown hook both restore the defaults by assigning a fresh
 * state.
 */
#include "engine/render/QualitySettings.h"

#include <algorithm>

#include "engine/Engine.h"

namespace engine {

namespace {

struct QualityState {
    ShadowQuality shadows = ShadowQuality::All;
    ShadowResolution resolution = ShadowResolution::Medium;
    int antiAliasing = 0;
    int textureLimit = 0;
    int pixelLights = 4;
};

QualityState& S() {
    static QualityState s;
    // Static, so the hook is registered once, on first access.
    static const bool hooked = [] {
        Engine::AddHook(EngineHook::Shutdown, [] { s = QualityState{}; });
        return true;
    }();
    (void)hooked;
    return s;
}

}  // namespace

ShadowQuality QualitySettings::shadows() { return S().shadows; }
void QualitySettings::set_shadows(ShadowQuality q) { S().shadows = q; }
ShadowResolution QualitySettings::shadowResolution() { return S().resolution; }
void QualitySettings::set_shadowResolution(ShadowResolution r) { S().resolution = r; }

int QualitySettings::antiAliasing() { return S().antiAliasing; }
void QualitySettings::set_antiAliasing(int samples) {
    // Ends on the largest allowed count not above samples: 3 gives 2, 6 gives 4, 16 gives 8, and 0
    // or less stays 0.
    int v = 0;
    for (int allowed : {1, 2, 4, 8})
        if (samples >= allowed) v = allowed;
    S().antiAliasing = v;
}

int QualitySettings::masterTextureLimit() { return S().textureLimit; }
void QualitySettings::set_masterTextureLimit(int limit) { S().textureLimit = std::clamp(limit, 0, kMaxTextureLimit); }

int QualitySettings::pixelLightCount() { return S().pixelLights; }
void QualitySettings::set_pixelLightCount(int count) { S().pixelLights = std::max(count, 0); }

void QualitySettings::Reset() { S() = QualityState{}; }

}  // namespace engine
