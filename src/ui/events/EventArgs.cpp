/*
 * Builds a handler's argument array by copying the event data, then adding flags, with each longer
 * overload extending the shorter one.
 */
#include "ui/events/EventArgs.h"

namespace vaskor::ui {

using namespace engine::ui;

EventArgs EventArgs::Of(const BaseEventData& data) {
    EventArgs a;
    // Derived kinds are tested first, because a plain BaseEventData copy would slice off the
    // pointer or axis fields.
    if (auto* p = dynamic_cast<const PointerEventData*>(&data)) a.data_ = std::make_shared<PointerEventData>(*p);
    else if (auto* x = dynamic_cast<const AxisEventData*>(&data)) a.data_ = std::make_shared<AxisEventData>(*x);
    else a.data_ = std::make_shared<BaseEventData>(data);
    return a;
}

EventArgs EventArgs::Of(const BaseEventData& data, bool f1) {
    EventArgs a = Of(data);
    a.flags_[0] = f1;
    a.length_ = 2;
    return a;
}

EventArgs EventArgs::Of(const BaseEventData& data, bool f1, bool f2) {
    EventArgs a = Of(data, f1);
    a.flags_[1] = f2;
    a.length_ = 3;
    return a;
}

}  // namespace vaskor::ui
