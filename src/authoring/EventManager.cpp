#include "authoring/EventManager.h"

namespace vaskor::tools {

void EventManager::Init() { listeners.clear(); }

int32_t EventManager::AddListener(Events evtId, EventDelegate listener) {
    auto& list = listeners[static_cast<int32_t>(evtId)];
    list.push_back(listener ? std::make_shared<const EventDelegate>(std::move(listener)) : nullptr);
    return static_cast<int32_t>(list.size() - 1);
}

void EventManager::DelListener(Events evtId, int32_t listenerId) {
    auto it = listeners.find(static_cast<int32_t>(evtId));
    if (it == listeners.end()) return;
    if (listenerId < 0 || static_cast<size_t>(listenerId) >= it->second.size()) return;
    it->second[static_cast<size_t>(listenerId)] = nullptr;
}

void EventManager::Dispatch(Events evtId, IEvent* ievt) {
    auto it = listeners.find(static_cast<int32_t>(evtId));
    if (it == listeners.end()) return;
    // The map node is stable while listeners add to other events; the vector
    // may grow (and move) during a call, so each slot is held before it runs
    // (a shared handle: holding it allocates nothing).
    auto& list = it->second;
    for (size_t i = 0; i < list.size(); ++i) {
        std::shared_ptr<const EventDelegate> slot = list[i];
        if (slot && *slot) (*slot)(ievt);
    }
}

size_t EventManager::SlotCount(Events evtId) const {
    auto it = listeners.find(static_cast<int32_t>(evtId));
    return it == listeners.end() ? 0 : it->second.size();
}

}  // namespace vaskor::tools
