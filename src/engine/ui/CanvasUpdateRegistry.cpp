/*
 * Keeps two queues of canvas elements, one for layout and one for graphics, and runs each in
 * stages. A pass swaps its queue into the shared running list and works from there, so elements
 * registered during the pass land in the emptied queue and wait for the next one. Both passes use
 * that one list, so one must finish before the other starts.
 */
#include "engine/ui/CanvasUpdateRegistry.h"

#include <algorithm>

#include "engine/Transform.h"

namespace engine::ui::CanvasUpdateRegistry {

namespace {

struct Queues {
    std::vector<ICanvasElement*> layout, graphic;
    std::vector<ICanvasElement*> running;  // the queue being run, swapped out
    bool layoutRunning = false, graphicRunning = false;
};

Queues& Q() {
    static Queues q;
    return q;
}

bool Add(std::vector<ICanvasElement*>& queue, ICanvasElement* e) {
    if (!e || std::find(queue.begin(), queue.end(), e) != queue.end()) return false;
    queue.push_back(e);
    return true;
}

// A root counts 0 and its grandchild 2. An element whose transform is gone also counts 0, so it
// sorts among the first.
int ParentCount(const ICanvasElement* e) {
    int n = 0;
    for (const Transform* t = e->elementTransform(); t && t->parent(); t = t->parent()) ++n;
    return n;
}

}  // namespace

bool RegisterCanvasElementForLayoutRebuild(ICanvasElement* e) { return Add(Q().layout, e); }
bool RegisterCanvasElementForGraphicRebuild(ICanvasElement* e) { return Add(Q().graphic, e); }

void UnRegisterCanvasElementForRebuild(ICanvasElement* e) {
    Queues& q = Q();
    std::erase(q.layout, e);
    std::erase(q.graphic, e);
    // One taken out while its queue runs is skipped from then on.
    std::replace(q.running.begin(), q.running.end(), e, static_cast<ICanvasElement*>(nullptr));
}

bool IsRebuildingLayout() { return Q().layoutRunning; }
bool IsRebuildingGraphics() { return Q().graphicRunning; }

void PerformLayoutUpdate() {
    Queues& q = Q();
    if (q.layout.empty() || q.layoutRunning) return;
    q.running.swap(q.layout);
    q.layout.clear();
    // Elements at equal depth keep the order in which they were registered.
    std::stable_sort(q.running.begin(), q.running.end(),
                     [](const ICanvasElement* a, const ICanvasElement* b) { return ParentCount(a) < ParentCount(b); });
    q.layoutRunning = true;
    // Entries are read afresh by index at each stage, since a Rebuild may unregister any element:
    // its slot then turns null while the list keeps its length.
    for (CanvasUpdate stage : {CanvasUpdate::Prelayout, CanvasUpdate::Layout, CanvasUpdate::PostLayout})
        for (size_t i = 0; i < q.running.size(); ++i)
            if (ICanvasElement* e = q.running[i]) e->Rebuild(stage);
    for (size_t i = 0; i < q.running.size(); ++i)
        if (ICanvasElement* e = q.running[i]) e->LayoutComplete();
    q.layoutRunning = false;
    q.running.clear();
}

void PerformGraphicUpdate() {
    Queues& q = Q();
    if (q.graphic.empty() || q.graphicRunning) return;
    q.running.swap(q.graphic);
    q.graphic.clear();
    q.graphicRunning = true;
    for (CanvasUpdate stage : {CanvasUpdate::PreRender, CanvasUpdate::LatePreRender})
        for (size_t i = 0; i < q.running.size(); ++i)
            if (ICanvasElement* e = q.running[i]) e->Rebuild(stage);
    for (size_t i = 0; i < q.running.size(); ++i)
        if (ICanvasElement* e = q.running[i]) e->GraphicUpdateComplete();
    q.graphicRunning = false;
    q.running.clear();
}

}  // namespace engine::ui::CanvasUpdateRegistry
