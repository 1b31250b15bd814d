#pragma once
// Grey-out and brightness for every maskable graphic under an object
// (inactive ones included; UI particles keep their own material). Full
// grey at normal light shares one material per component; in-between
// values use a private copy; grey 0 at light 1 is the default UI material.
// When the shader "vaskor/UI/ImageGray" is missing the graphics keep the
// default UI material.

#include "engine/Assets.h"
#include "engine/Component.h"

namespace vaskor::ui {

class ImageGray : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.ImageGray")
public:
    static constexpr float Gray = 1;
    static constexpr float Normal = 0;
    static constexpr float DefaultLight = 1;
    static constexpr const char* kShaderName = "vaskor/UI/ImageGray";

    float grayScaleAmount() const { return m_grayScale; }
    void set_grayScaleAmount(float v);   // clamped to 0..1
    float lightScaleAmount() const { return m_lightScale; }
    void set_lightScaleAmount(float v);  // clamped to 0..10
    bool _excatWhite = false;

    engine::Material* currentMaterial() const { return mCurrentMaterial.get(); }
    engine::Material* grayMaterial() const { return mGrayMaterial.get(); }
    engine::Material* selfMaterial() const { return mSelfMaterial.get(); }

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Material* Choose(bool forGray);
    engine::Material* GrayMaterial();
    void DropSelfMaterial();
    void HandOver(engine::Material* m);

    engine::Ref<engine::Material> mGrayMaterial;
    engine::Ref<engine::Material> mSelfMaterial;
    engine::Ref<engine::Material> mCurrentMaterial;
    float m_grayScale = 1;
    float m_lightScale = 1;
    float grayScalePre = -1;
    float lightScalePre = -1;
};

// Pushes a progress value into the material of the FakeImage on its object
// ("_Progress").
class ImageLoading : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.ImageLoading")
public:
    float progress() const { return m_progress; }
    void set_progress(float v);  // clamped to 0..1
    engine::Material* curMaterial() const { return curMaterial_.get(); }
    float m_progress = 1;

protected:
    void Awake() override;

private:
    engine::Ref<engine::Material> curMaterial_;
};

}  // namespace vaskor::ui
