#pragma once
// Which scene objects carry enabled graphics and canvases, kept by the
// components themselves as they are enabled and disabled, so a raycast
// walking a canvas's subtree finds them with one lookup per object instead
// of a type test per component.

#include <vector>

namespace engine {
class GameObject;
}

namespace engine::ui {
class Graphic;
class Canvas;

namespace registry {

struct ObjectEntry {
    std::vector<Graphic*> graphics;  // in the order they were enabled
    int canvases = 0;
};

// nullptr when the object has no enabled graphic and no enabled canvas.
const ObjectEntry* Find(const GameObject* go);
void AddGraphic(Graphic* g);
void RemoveGraphic(Graphic* g);
void AddCanvas(Canvas* c);
void RemoveCanvas(Canvas* c);

}  // namespace registry
}  // namespace engine::ui
