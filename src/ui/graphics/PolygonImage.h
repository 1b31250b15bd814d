#pragma once
// An image filled as two mirrored halves: above a fill amount of 0.5 each
// half shows the part between the centre line (perpendicular to the fill
// origin's side) and a ray from the centre of that side at
// (2 - 2 x fillAmount) x 90 degrees from it. Fill amounts up to 0.5 draw
// nothing; 1 or more (or no sprite, or isPolygon off) draw the usual image.

#include "engine/ui/Graphic.h"

namespace vaskor::ui {

class PolygonImage : public engine::ui::Image {
    ENGINE_CLASS("Vaskor.PolygonImage")
public:
    bool isPolygon = true;

protected:
    void OnPopulateMesh(engine::ui::VertexHelper& vh) override;
};

}  // namespace vaskor::ui
