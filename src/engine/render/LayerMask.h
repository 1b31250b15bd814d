#pragma once
// Layers: 32 numbered slots of a scene object, each with an optional name,
// and masks of 32 bits over them (a camera's culling mask, a ray cast's
// filter).
//
// Default table (the built-in slots, then the game's own; content scenes and
// hosts can rename slots with SetLayerName / SetLayerNames):
//    0 Default          1 TransparentFX   2 Ignore Raycast   4 Water   5 UI
//    8 UIHide           9 UI3D           10 Ignore          11 ShowModel
//   12 ShowModelScene  13 PostProcessing 14 ShowModelPostProcessing
//   15 Terrain         16 Shadow         17 Reflection      18 Projection
//   19 BigWorldMap     20 build
// Every other slot has no name.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
    static constexpr int kLayerCount = 32;

    int value = 0;
    constexpr LayerMask() = default;
    constexpr LayerMask(int v) : value(v) {}
    constexpr operator int() const { return value; }
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < kLayerCount && (static_cast<uint32_t>(value) >> layer & 1u) != 0;
    }

    // Slot of a name; -1 when no slot has it (or the name is empty).
    static int NameToLayer(std::string_view name);
    // Name of a slot; empty for an unnamed or out-of-range slot.
    static std::string LayerToName(int layer);
    // Mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    template <class... Names>
    static int GetMask(Names... names) { return GetMask({std::string_view(names)...}); }

    // Table editing (hosts, scene loading, tests). An out-of-range slot is
    // ignored; an empty name clears the slot.
    static void SetLayerName(int layer, std::string name);
    static void SetLayerNames(const std::array<std::string, kLayerCount>& names);
    static void ResetLayerNames();  // back to the default table above
};

}  // namespace engine
