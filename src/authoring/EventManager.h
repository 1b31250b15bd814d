#pragma once
// The editor's one event bus: listeners per event id, called synchronously
// in the order they were added.
//
// A listener's id is its position in its event's list (0 for the first).
// DelListener empties the slot and keeps the positions, so ids never move
// and a later AddListener gets the next position. Dispatch re-reads the
// list's length before each step: a listener added to the same event while
// it dispatches runs in that same pass. A listener that throws ends the pass
// and the exception reaches the dispatcher's caller.

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "authoring/Events.h"
#include "authoring/Singleton.h"

namespace vaskor::tools {

using EventDelegate = std::function<void(IEvent*)>;

class EventManager : public Singleton<EventManager> {
public:
    int32_t AddListener(Events evtId, EventDelegate listener);
    void DelListener(Events evtId, int32_t listenerId);
    void Dispatch(Events evtId, IEvent* ievt = nullptr);

    // Number of slots (empty ones included) of an event; 0 when it has none.
    size_t SlotCount(Events evtId) const;

protected:
    void Init() override;
    void Dispose() override {}

private:
    std::unordered_map<int32_t, std::vector<std::shared_ptr<const EventDelegate>>> listeners;
};

}  // namespace vaskor::tools
