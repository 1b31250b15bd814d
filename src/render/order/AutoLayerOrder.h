#pragma once
// Carries the sorting order of the UI screen an effect sits in down to the
// effect's canvases, renderers and sorting groups, so that the effect draws
// just above (positive offset) or below the screen.
//
// The governing canvas is the first one found on `orderRoot` (the
// component's own object when not set) or its nearest ancestor. Its order
// plus `orderOffset` goes to every target of `orderType` on the
// component's object and all its descendants, inactive ones included.
// Until a canvas has been found once nothing is changed; afterwards a
// search that finds none re-applies the last known order.
//
// A canvas on `orderRoot` itself is read as well, so a component whose own
// object carries a canvas (with orderType All or Canvas) writes order +
// offset back into that canvas and adds the offset again on every reset.
// Effects put the component on an object without a canvas, or use Render
// or SortingGroup.
//
// Template data: {"orderRoot": {"$object": path}, "orderType": n,
//                 "orderOffset": n}.

#include <cstdint>
#include <limits>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "render/order/SortOrderFollower.h"

namespace vaskor::render {

class AutoLayerOrder : public engine::MonoBehaviour, public ISortOrderFollower {
    ENGINE_CLASS("AutoLayerOrder")
public:
    enum class OrderType : int32_t { All = 0, Canvas = 1, Render = 2, SortingGroup = 3 };
    static constexpr int32_t kNoCanvas = std::numeric_limits<int32_t>::min();

    engine::Ref<engine::GameObject> orderRoot;
    OrderType orderType = OrderType::All;
    int32_t orderOffset = 0;
    int32_t rootOrder = kNoCanvas;

    // Re-reads the governing canvas and re-applies the order.
    void ResetOrder() override;
    void CheckRootOrder();
    void SetLayerOrder();

    // orderOffset + rootOrder as 32-bit two's complement (a sum beyond the
    // range wraps round instead of overflowing).
    static int32_t WrappedSum(int32_t a, int32_t b);

    void ApplyTemplateData(const nlohmann::json& fields, const engine::TemplateScope& scope) override;

protected:
    void Start() override { ResetOrder(); }
};

// Once, before its first frame: gives the renderer on its object the
// sorting order of the nearest canvas above the object (its own object is
// not examined). Without one the renderer keeps its order.
class RendererAutoResetOrder : public engine::MonoBehaviour {
    ENGINE_CLASS("RendererAutoResetOrder")
protected:
    void Start() override;
};

}  // namespace vaskor::render
