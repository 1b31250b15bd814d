#pragma once
// Way-point components of the authoring tree: each holds its way point's
// record, keeps its area marker (a child scaled to the point's radius) to
// scale, names its object after the record, and shows a green wire cube of
// edge 1 at its position while selected.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/level/RTSLevelData.h"
#include "engine/Component.h"
#include "engine/Gizmos.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace vaskor::authoring::rtslevel {

class RTSWPBase : public engine::MonoBehaviour, public engine::SelectionGizmo {
    ENGINE_CLASS("RTSLevel.RTSWPBase")
public:
    RTSWPBase() : RTSWPBase(std::make_shared<RTSWPData>()) {}

    RTSWPData& data() { return *data_; }
    const RTSWPData& data() const { return *data_; }
    engine::Ref<engine::Transform> areaT;

    // The record as collected into the level.
    virtual const RTSWPData& getData() const { return *data_; }
    // Takes the area marker (the child "Area"), then CheckUpdate.
    virtual void Init();
    // Rescales the area marker when its world x or z scale is not 2 x radius.
    virtual void CheckUpdate();
    // Names the object "{name}-{tmplId}", with "-激活" when it starts open.
    virtual void SetObjectName();

    void OnDrawGizmosSelected() override;

    // Gives `t` the world scale s in x and z (y kept): its local x and z
    // become s over the product of its ancestors' local x scales. Nothing
    // changes when that product is 0 (no local scale can reach s then).
    static void setGlobalScale(engine::Transform* t, float s);

protected:
    explicit RTSWPBase(std::shared_ptr<RTSWPData> record) : data_(std::move(record)) {}
    // The marker's path below the way point.
    virtual std::string_view AreaPath() const { return "Area"; }
    // Rescales `marker` to world x and z scale `size` when it differs.
    static void KeepToScale(engine::Transform* marker, float size);
    std::string BaseName() const;

    std::shared_ptr<RTSWPData> data_;
};

// A way-point component over a record class derived from RTSWPData.
template <class D>
class RTSWPOf : public RTSWPBase {
public:
    RTSWPOf() : RTSWPBase(std::make_shared<D>()) {}
    D& data() { return static_cast<D&>(*data_); }
    const D& data() const { return static_cast<const D&>(*data_); }
};

class RTSWPBarrack final : public RTSWPOf<RTSWPBarrackData> {
    ENGINE_CLASS("RTSLevel.RTSWPBarrack")
protected:
    std::string_view AreaPath() const override { return "direction/Area"; }
};

class RTSWPGuardPoint final : public RTSWPOf<RTSWPGuardPointData> {
    ENGINE_CLASS("RTSLevel.RTSWPGuardPoint")
public:
    static const std::array<std::string_view, 3> GuardTypeNames;  // by GuardType

    engine::Ref<engine::Transform> guardAreaT;
    // Also takes the guard area marker (the child "GuardArea").
    void Init() override;
    // Also keeps the guard area marker at 2 x guardRange.
    void CheckUpdate() override;
    // "{name}-{tmplId}-{guard type label}", with "-激活" when it starts open.
    void SetObjectName() override;
};

class RTSWPWorkPoint final : public RTSWPOf<RTSWPWorkPointData> {
    ENGINE_CLASS("RTSLevel.RTSWPWorkPoint")
};

class RTSWPEscapePoint final : public RTSWPOf<RTSWPEscapePointData> {
    ENGINE_CLASS("RTSLevel.RTSWPEscapePoint")
public:
    std::vector<EscapeType> typelist{EscapeType::NPC};
};

// Copies of the records of the way points among the children of `parent`'s
// child "WayPointList", in child order (children without a way point are
// skipped).
WayPointList CollectWayPoints(const engine::Transform* parent);

}  // namespace vaskor::authoring::rtslevel
