/*
 * Makes the map's scene-object components creatable through the component factory and describes
 * the data-carrying ones to the script registry. Plain values are bound straight from pointers to
 * members, so a script access goes to the C++ field. Members held as engine::Ref go through RefGet
 * and RefSet instead, which turn the reference into a raw pointer and back. The two registration
 * functions keep no state of their own and do not call each other.
 */
#include "worldmap/lua_objects.h"

#include "engine/ComponentFactory.h"
#include "engine/lua/Lua.h"
#include "worldmap/objects/ElementData.h"
#include "worldmap/objects/MapObjectInfo.h"
#include "worldmap/objects/SafeGridController.h"
#include "worldmap/terrain/TPainterController.h"

namespace vaskor::worldmap {

using namespace engine::lua;

namespace {
// A scene-object reference as a script property: nil once the object is gone.
template <class C, class T>
auto RefGet(engine::Ref<T> C::*member) {
    // The pointer to member is captured by value, so the returned lambda stays valid after this
    // function has returned.
    return [member](const C& c) { return (c.*member).get(); };
}
template <class C, class T>
auto RefSet(engine::Ref<T> C::*member) {
    return [member](C& c, T* v) { c.*member = v; };
}
}  // namespace

// SafeGridController and the painter types are registered here but get no row in
// RegisterMapObjectArea.
void RegisterMapObjectComponents() {
    engine::ComponentFactory::Register<BuildInfo>();
    engine::ComponentFactory::Register<NpcInfo>();
    engine::ComponentFactory::Register<AdventureStage>();
    engine::ComponentFactory::Register<UnionFlagObject>();
    engine::ComponentFactory::Register<ElementData>();
    engine::ComponentFactory::Register<SafeGridController>();
    engine::ComponentFactory::Register<TPainterController>();
    engine::ComponentFactory::Register<TPainterBrushPreview>();
    RegisterTPainterAssetKinds();
}

void RegisterMapObjectArea(Registry& r) {
    r.Class<NpcInfo, engine::Object>("Vaskor.NpcInfo").Field("NpcId", &NpcInfo::NpcId);

    r.Class<UnionFlagObject, engine::Object>("UnionFlagObject")
        .Property("FlagRenderer", RefGet(&UnionFlagObject::FlagRenderer), RefSet(&UnionFlagObject::FlagRenderer));

    r.Class<BuildInfo, engine::Object>("Vaskor.BuildInfo", RowKind::Lazy)
        .Field("buildingIndex", &BuildInfo::buildingIndex)
        .Field("objType", &BuildInfo::objType)
        .Field("state", &BuildInfo::state);

    r.Class<AdventureStage, engine::Object>("Vaskor.AdventureStage", RowKind::Lazy)
        .Field("stageType", &AdventureStage::stageType)
        .Field("campaignId", &AdventureStage::campaignId)
        .Field("sceneId", &AdventureStage::sceneId)
        .Field("groupId", &AdventureStage::groupId)
        .Field("stageId", &AdventureStage::stageId)
        .Property("stageObj", RefGet(&AdventureStage::stageObj), RefSet(&AdventureStage::stageObj));

    // The enum members are exposed twice: as fields of their enum type and through getters that
    // cast to int32_t. With fsmState at Dead, GetFsmState returns 2.
    r.Class<ElementData, engine::Object>("Vaskor.ElementData", RowKind::Lazy)
        .Field("type", &ElementData::type)
        .Field("state", &ElementData::state)
        .Field("fsmState", &ElementData::fsmState)
        .Field("gId", &ElementData::gId)
        .Property("rd", RefGet(&ElementData::rd), RefSet(&ElementData::rd))
        .Field("speed", &ElementData::speed)
        .Field("isDurationSpeed", &ElementData::isDurationSpeed)
        .Field("linkGid", &ElementData::linkGid)
        .Field("intervalTime", &ElementData::intervalTime)
        .Field("targetPosition", &ElementData::targetPosition)
        .Method("GetType", &ElementData::GetType)
        .Method("GetState", &ElementData::GetState)
        .Method("GetFsmState", &ElementData::GetFsmState)
        .Method("GetSpeed",
                [](const ElementData& e, double& x, double& y, double& z) {
                    // GetSpeed fills float references, which cannot bind to the double outputs of
                    // the script signature, so the values pass through float locals and are
                    // widened.
                    float fx, fy, fz;
                    e.GetSpeed(fx, fy, fz);
                    x = fx, y = fy, z = fz;
                })
        .Method("GetTargetPosition",
                [](const ElementData& e, double& x, double& y, double& z) {
                    // Float locals are needed here for the same reason as in GetSpeed.
                    float fx, fy, fz;
                    e.GetTargetPosition(fx, fy, fz);
                    x = fx, y = fy, z = fz;
                })
        .Method("IsDurationSpeed", &ElementData::IsDurationSpeed);
}

}  // namespace vaskor::worldmap
