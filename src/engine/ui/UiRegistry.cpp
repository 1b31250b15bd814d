/*
 * Keeps one process-wide map from a scene object to its graphics and canvas count. The add
 * functions create an entry on demand, the remove functions erase it once nothing is left in it,
 * and Find only reads.
 */
#include "engine/ui/UiRegistry.h"

#include <algorithm>
#include <unordered_map>

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine::ui::registry {

namespace {
std::unordered_map<const GameObject*, ObjectEntry>& Map() {
    static std::unordered_map<const GameObject*, ObjectEntry> m;
    return m;
}
// Erasing the last trace of an object keeps Find's nullptr answer true. It also invalidates
// pointers and iterators to that entry, so callers must not use theirs afterwards.
void DropIfEmpty(const GameObject* go) {
    auto it = Map().find(go);
    if (it != Map().end() && it->second.graphics.empty() && it->second.canvases <= 0) Map().erase(it);
}
}  // namespace

const ObjectEntry* Find(const GameObject* go) {
    auto& m = Map();
    auto it = m.find(go);
    return it == m.end() ? nullptr : &it->second;
}

void AddGraphic(Graphic* g) {
    auto& list = Map()[g->gameObject()].graphics;
    if (std::find(list.begin(), list.end(), g) == list.end()) list.push_back(g);
}

void RemoveGraphic(Graphic* g) {
    auto it = Map().find(g->gameObject());
    if (it == Map().end()) return;
    std::erase(it->second.graphics, g);
    DropIfEmpty(g->gameObject());
}

void AddCanvas(Canvas* c) { ++Map()[c->gameObject()].canvases; }

void RemoveCanvas(Canvas* c) {
    auto it = Map().find(c->gameObject());
    if (it == Map().end()) return;
    --it->second.canvases;
    DropIfEmpty(c->gameObject());
}

}  // namespace engine::ui::registry
