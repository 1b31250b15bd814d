#pragma once
// One listener on the editor's bus that a scene component owns: it goes
// when the component stops listening or is destroyed, so the bus (which
// outlives scene objects) never calls a destroyed component.
//
//   BusListener modeChange_;
//   modeChange_.Listen(Events::Editor_Mode_Change, [this](IEvent* e) { ... });
//   void OnDestroy() override { modeChange_.Stop(); }

#include <cstdint>

#include "authoring/EventManager.h"

namespace vaskor::tools {

class BusListener {
public:
    BusListener() = default;
    BusListener(const BusListener&) = delete;
    BusListener& operator=(const BusListener&) = delete;
    ~BusListener() { Stop(); }

    // Replaces the listener this one held.
    void Listen(Events id, EventDelegate fn) {
        Stop();
        id_ = id;
        slot_ = EventManager::I().AddListener(id, std::move(fn));
    }
    void Stop() {
        if (slot_ >= 0 && EventManager::Exists()) EventManager::I().DelListener(id_, slot_);
        slot_ = -1;
    }
    bool listening() const { return slot_ >= 0; }

private:
    Events id_ = Events::UI_OPEN;
    int32_t slot_ = -1;
};

}  // namespace vaskor::tools
