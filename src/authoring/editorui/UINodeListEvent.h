#pragma once
// The payload of the plain node list's add and remove handlers: one node's
// record.

#include "authoring/AdventureMap.h"
#include "authoring/Events.h"

namespace vaskor::tools {

class UINodeListEvent : public IEvent {
public:
    explicit UINodeListEvent(MapNodeData data) : data(std::move(data)) {}
    MapNodeData data;
};

}  // namespace vaskor::tools
