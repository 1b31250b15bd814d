#include "engine/ui/EventTrigger.h"

namespace engine::ui {

ListenerId EventTrigger::Add(EventTriggerType type, std::function<void(BaseEventData&)> fn) {
    triggers.push_back({type, {}});
    return triggers.back().callback.AddListener(std::move(fn));
}

void EventTrigger::Run(EventTriggerType type, BaseEventData& e) {
    // By index over a copy of each event (which shares its listeners): an
    // entry may add entries while it runs.
    for (size_t i = 0; i < triggers.size(); ++i) {
        if (triggers[i].eventID != type) continue;
        UIEvent<BaseEventData&> ev = triggers[i].callback;
        ev.Invoke(e);
    }
}

}  // namespace engine::ui
