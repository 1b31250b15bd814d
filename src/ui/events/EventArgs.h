#pragma once
// The one array of values a script event handler receives: the event data
// and up to two flags, e.g. [data, true, false]. Scripts see it as a host
// array (index 0 is the data), holding its own copy of the event data taken
// when the event was sent, so a script that keeps it reads what it saw.

#include <cstdint>
#include <memory>
#include <variant>

#include "engine/ui/EventData.h"

namespace vaskor::ui {

class EventArgs {
public:
    using Data = std::variant<std::shared_ptr<engine::ui::PointerEventData>, std::shared_ptr<engine::ui::AxisEventData>,
                              std::shared_ptr<engine::ui::BaseEventData>>;

    // A copy of `data` in its most derived kind, followed by the flags.
    static EventArgs Of(const engine::ui::BaseEventData& data);
    static EventArgs Of(const engine::ui::BaseEventData& data, bool a);
    static EventArgs Of(const engine::ui::BaseEventData& data, bool a, bool b);

    int32_t Length() const { return length_; }
    const Data& data() const { return data_; }
    // The flag at array position 1 or 2.
    bool Flag(int index) const { return flags_[index - 1]; }

private:
    Data data_;
    bool flags_[2] = {false, false};
    int32_t length_ = 1;
};

}  // namespace vaskor::ui
