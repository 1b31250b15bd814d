#pragma once
// A radar chart: `sides` corners at relative distances from the centre
// (one per corner, all 1 when the array does not match), filled wedges or
// outline quads of `lineWidth`, and joint quads that close the gaps at the
// corners. Corners lie every 360 / sides degrees in whole degrees (7 sides:
// 51), from `rotation`.
//
// `sides` is script-written: a rebuild takes at most MaxSides (360, where
// the whole-degree step reaches 1; more corners would pile onto one point)
// and stores that back, logging the first time.

#include <vector>

#include "engine/ui/Graphic.h"

namespace vaskor::ui {

class UIRadarMap : public engine::ui::MaskableGraphic {
    ENGINE_CLASS("Vaskor.UIRadarMap")
public:
    static constexpr int MaxSides = 360;

    int sides = 3;
    bool fill = true;
    float rotation = 0;  // degrees
    std::vector<float> verticesDistances;
    float lineWidth = 0;
    engine::Color lineColor = engine::Color::white();
    float radius() const { return _radius; }

    // Stores both and re-enables the graphic, which schedules a rebuild.
    void OnInit(int sides, std::vector<float> distances);
    // Fields: Graphic's and "sides", "fill", "rotation", "lineWidth",
    // "lineColor", "verticesDistances" (numbers).
    void ApplySerializedFields(const nlohmann::json& j) override;
    static engine::ui::UIVertex GetUIVertex(engine::Vector3 pos, engine::Color32 color) {
        engine::ui::UIVertex v{};
        v.position = pos;
        v.color = color;
        return v;
    }

protected:
    void OnPopulateMesh(engine::ui::VertexHelper& vh) override;

private:
    float _radius = 0;
    bool warnedNoSides_ = false;
    bool warnedTooManySides_ = false;
};

}  // namespace vaskor::ui
