#pragma once
// Lets the player drag a large map picture (imgRect) about inside its panel
// (canvas). Pointer down remembers where on the picture the pointer caught
// it; each drag puts the picture back under the pointer and clamps it per
// axis: a value above sizeDelta/2 - panelSize becomes that, then one below
// panelSize - sizeDelta/2 becomes that (the second bound wins when both
// apply). panelSize is the UI root's reference resolution, read at start;
// the clamp uses it whole, as the map screens were tuned with it.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/lua/LuaRef.h"
#include "engine/ui/EventData.h"

namespace engine::ui {
class RectTransform;
}

namespace vaskor::worldmap {

class WorldMapDrag : public engine::MonoBehaviour,
                     public engine::ui::IPointerDownHandler,
                     public engine::ui::IDragHandler {
    ENGINE_CLASS("Vaskor.WorldMapDrag")
public:
    engine::Ref<engine::ui::RectTransform> canvas;
    engine::Ref<engine::ui::RectTransform> imgRect;
    engine::Vector2 offset;
    engine::Vector2 panelSize;

    // Called without arguments after each pointer down; setting another
    // releases the one held.
    const engine::lua::LuaFunction& pointerDown() const { return pointerDown_; }
    void set_pointerDown(engine::lua::LuaFunction fn);

    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnDrag(engine::ui::PointerEventData& eventData) override;

    // The anchored position clamped as above, for a picture of `size`.
    static engine::Vector2 Clamp(engine::Vector2 pos, engine::Vector2 size, engine::Vector2 panel);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // The pointer in the panel's local space, through the panel's canvas
    // camera; false when the pointer does not reach the panel's plane.
    bool LocalPoint(const engine::ui::PointerEventData& e, engine::Vector2& local) const;

    engine::lua::LuaFunction pointerDown_;
};

}  // namespace vaskor::worldmap
