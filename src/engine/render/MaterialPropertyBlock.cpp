/*
 * Converts light probes and occlusion values into vector arrays, writing straight into the spans
 * the store hands out. Both copies look at the existing arrays first, then ask for write access,
 * and cut the loop to the changed prefix only if the old length equals the input's.
 */
#include "engine/render/MaterialPropertyBlock.h"

#include <algorithm>

namespace engine {

namespace {
const std::array<int, 7>& SHIds() {
    static const std::array<int, 7> ids = [] {
        std::array<int, 7> a{};
        for (size_t i = 0; i < a.size(); ++i) a[i] = Shader::PropertyToID(MaterialPropertyBlock::kSHArrayNames[i]);
        return a;
    }();
    return ids;
}
}  // namespace

void MaterialPropertyBlock::CopySHCoefficientArraysFrom(std::span<const SphericalHarmonicsL2> probes, size_t changed) {
    const auto& ids = SHIds();
    // A prefix is enough only when every array already holds a whole copy.
    bool whole = true;
    // Has to run before VectorArrayForWrite, after which a newly made array could pass for an
    // earlier copy.
    for (int id : ids) {
        const std::vector<Vector4>* a = store_.FindVectorArray(id);
        if (!a || a->size() != probes.size()) whole = false;
    }
    std::array<std::span<Vector4>, 7> out;
    for (size_t a = 0; a < out.size(); ++a) out[a] = store_.VectorArrayForWrite(ids[a], probes.size());
    size_t n = std::min(probes.size(), out[0].size());
    if (whole) n = std::min(n, changed);
    for (size_t i = 0; i < n; ++i) {
        const SphericalHarmonicsL2& p = probes[i];
        for (int c = 0; c < 3; ++c) {
            const auto ci = static_cast<size_t>(c);
            // The term 3z² - 1 of coefficient 6 is split: its -1 is folded into the constant here,
            // its 3 into the next array.
            if (i < out[ci].size()) out[ci][i] = Vector4(p(c, 3), p(c, 1), p(c, 2), p(c, 0) - p(c, 6));
            if (i < out[ci + 3].size()) out[ci + 3][i] = Vector4(p(c, 4), p(c, 5), 3.0f * p(c, 6), p(c, 7));
        }
        if (i < out[6].size()) out[6][i] = Vector4(p(0, 8), p(1, 8), p(2, 8), 1.0f);
    }
}

void MaterialPropertyBlock::CopyProbeOcclusionArrayFrom(std::span<const Vector4> occlusion, size_t changed) {
    static const int id = Shader::PropertyToID(kProbeOcclusionName);
    const std::vector<Vector4>* before = store_.FindVectorArray(id);
    const bool whole = before && before->size() == occlusion.size();
    std::span<Vector4> out = store_.VectorArrayForWrite(id, occlusion.size());
    size_t n = std::min(occlusion.size(), out.size());
    // With 10 entries and changed = 3, an array already 10 long gets 3 copied; a missing one gets
    // all 10.
    if (whole) n = std::min(n, changed);
    std::copy_n(occlusion.begin(), n, out.begin());
}

}  // namespace engine
