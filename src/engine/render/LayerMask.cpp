/*
 * Keeps the process-wide table of layer names and translates between names, slots and masks.
 * Lookups read the table as it stands, so renaming a slot affects later lookups but not masks
 * already computed.
 */
#include "engine/render/LayerMask.h"

namespace engine {
namespace {

std::array<std::string, LayerMask::kLayerCount> DefaultNames() {
    // Slots not assigned below, such as 3, stay empty strings.
    std::array<std::string, LayerMask::kLayerCount> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    n[8] = "UIHide";
    n[9] = "UI3D";
    n[10] = "Ignore";
    n[11] = "ShowModel";
    n[12] = "ShowModelScene";
    n[13] = "PostProcessing";
    n[14] = "ShowModelPostProcessing";
    n[15] = "Terrain";
    n[16] = "Shadow";
    n[17] = "Reflection";
    n[18] = "Projection";
    n[19] = "BigWorldMap";
    n[20] = "build";
    return n;
}

// Built on first use, so it is ready even for calls made during static initialisation.
std::array<std::string, LayerMask::kLayerCount>& Names() {
    static std::array<std::string, LayerMask::kLayerCount> names = DefaultNames();
    return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without this an empty name would match slot 3. If two
    // slots share a name, the lowest wins.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < kLayerCount; ++i)
        if (names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return Names()[static_cast<size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view n : names) {
        int l = NameToLayer(n);
        // "Default" and "Water" give 1 | 16 = 17; the unsigned shift also covers bit 31.
        if (l >= 0) mask |= 1u << l;
    }
    return static_cast<int>(mask);
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount) return;
    Names()[static_cast<size_t>(layer)] = std::move(name);
}

void LayerMask::SetLayerNames(const std::array<std::string, kLayerCount>& names) { Names() = names; }

void LayerMask::ResetLayerNames() { Names() = DefaultNames(); }

}  // namespace engine
