#pragma once
// Per-renderer property values drawn over the renderer's materials without
// copying them: the same store and array rules as materials
// (engine/MaterialProperties.h). Renderers hand their block out and take it
// back as copies (Renderer::GetPropertyBlock / SetPropertyBlock).

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Assets.h"
#include "engine/MaterialProperties.h"
#include "engine/render/SphericalHarmonics.h"

namespace engine {

class MaterialPropertyBlock {
public:
    bool isEmpty() const { return store_.empty(); }
    void Clear() { store_.Clear(); }
    bool HasProperty(int id) const { return store_.Has(id); }
    bool HasProperty(std::string_view name) const { return store_.Has(Shader::PropertyToID(name)); }

    void SetFloat(int id, float v) { store_.SetFloat(id, v); }
    void SetFloat(std::string_view name, float v) { store_.SetFloat(Shader::PropertyToID(name), v); }
    void SetInt(int id, int v) { store_.SetFloat(id, static_cast<float>(v)); }
    void SetColor(int id, Color c) { store_.SetColor(id, c); }
    void SetColor(std::string_view name, Color c) { store_.SetColor(Shader::PropertyToID(name), c); }
    void SetVector(int id, Vector4 v) { store_.SetVector(id, v); }
    void SetVector(std::string_view name, Vector4 v) { store_.SetVector(Shader::PropertyToID(name), v); }
    void SetMatrix(int id, const Matrix4x4& m) { store_.SetMatrix(id, m); }
    void SetTexture(int id, Texture2D* t) { store_.SetTexture(id, t); }
    void SetTexture(std::string_view name, Texture2D* t) { store_.SetTexture(Shader::PropertyToID(name), t); }
    bool SetFloatArray(int id, std::span<const float> v) { return store_.SetFloatArray(id, v); }
    bool SetVectorArray(int id, std::span<const Vector4> v) { return store_.SetVectorArray(id, v); }
    bool SetMatrixArray(int id, std::span<const Matrix4x4> v) { return store_.SetMatrixArray(id, v); }
    bool SetFloatArray(std::string_view name, std::span<const float> v) { return SetFloatArray(Shader::PropertyToID(name), v); }
    bool SetVectorArray(std::string_view name, std::span<const Vector4> v) { return SetVectorArray(Shader::PropertyToID(name), v); }
    bool SetMatrixArray(std::string_view name, std::span<const Matrix4x4> v) { return SetMatrixArray(Shader::PropertyToID(name), v); }

    // Per-instance probe lighting for instanced draws: the probes become the
    // seven vector arrays the shaders evaluate (kSHArrayNames, one entry per
    // probe; see SphericalHarmonics.h), the occlusion the vector array
    // kProbeOcclusionName. Arrays keep the length of their first copy, so
    // copy whole fixed-size arrays. Allocates nothing once the arrays exist.
    //   `changed`: a caller that copies the same arrays again and again may
    // promise that only the first `changed` entries differ from its last
    // copy into this block; once the block's arrays exist at that length,
    // only those entries are converted (the rest already hold the same
    // values).
    static constexpr const char* kSHArrayNames[7] = {"_SHAr", "_SHAg", "_SHAb", "_SHBr", "_SHBg", "_SHBb", "_SHC"};
    static constexpr const char* kProbeOcclusionName = "_ProbesOcclusion";
    static constexpr size_t kAllChanged = static_cast<size_t>(-1);
    void CopySHCoefficientArraysFrom(std::span<const SphericalHarmonicsL2> probes, size_t changed = kAllChanged);
    void CopyProbeOcclusionArrayFrom(std::span<const Vector4> occlusion, size_t changed = kAllChanged);

    float GetFloat(int id) const {
        const float* v = store_.FindFloat(id);
        return v ? *v : 0.0f;
    }
    float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
    int GetInt(int id) const { return static_cast<int>(GetFloat(id)); }
    Color GetColor(int id) const {
        const Color* c = store_.FindColor(id);
        return c ? *c : Color(0, 0, 0, 0);
    }
    Vector4 GetVector(int id) const {
        const Vector4* v = store_.FindVector(id);
        return v ? *v : Vector4();
    }
    Matrix4x4 GetMatrix(int id) const {
        const Matrix4x4* m = store_.FindMatrix(id);
        return m ? *m : Matrix4x4::identity();
    }
    Texture2D* GetTexture(int id) const {
        const auto* t = store_.FindTexture(id);
        return t ? t->texture.get() : nullptr;
    }
    const std::vector<float>* GetFloatArray(int id) const { return store_.FindFloatArray(id); }
    const std::vector<Vector4>* GetVectorArray(int id) const { return store_.FindVectorArray(id); }
    const std::vector<Matrix4x4>* GetMatrixArray(int id) const { return store_.FindMatrixArray(id); }

    const MaterialPropertyStore& store() const { return store_; }

private:
    MaterialPropertyStore store_;
};

}  // namespace engine
