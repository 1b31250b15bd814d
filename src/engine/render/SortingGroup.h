#pragma once
// A sorting group: the renderers under its object sort together, as one
// unit placed by the group's own sorting layer and order. As data only:
// nothing is drawn here, so the group is the values the draw order reads.
//
// Template data: {"sortingOrder": n, "sortingLayerName": text}.

#include <string>

#include "engine/Component.h"

namespace engine {

class SortingGroup : public Behaviour {
    ENGINE_CLASS("Engine.Rendering.SortingGroup")
public:
    int sortingOrder() const { return sortingOrder_; }
    void set_sortingOrder(int o) { sortingOrder_ = o; }
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void set_sortingLayerName(std::string n) { sortingLayerName_ = std::move(n); }

    void ApplyTemplateData(const nlohmann::json& fields) override;

private:
    int sortingOrder_ = 0;
    std::string sortingLayerName_ = "Default";
};

}  // namespace engine
