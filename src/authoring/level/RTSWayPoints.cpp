/*
 * Sizes a way point's marker children from its record, names its object from the record and copies
 * records out for a level. Init finds the markers and then calls the virtual CheckUpdate, so a
 * derived kind's extra marker is scaled in the same pass. KeepToScale skips a marker that was not
 * found, so neither lookup has to succeed.
 */
#include "authoring/level/RTSWayPoints.h"

#include "engine/GameObject.h"

namespace vaskor::authoring::rtslevel {

const std::array<std::string_view, 3> RTSWPGuardPoint::GuardTypeNames = {"Zandor(1)", "近战(2)", "远程(3)"};

void RTSWPBase::setGlobalScale(engine::Transform* t, float s) {
    if (!t) return;
    float f = 1;
    // The marker's own scale stays out of the product. With ancestors at x scales 2 and 3 and s at
    // 12, f is 6 and the local x and z become 2.
    for (const engine::Transform* p = t->parent(); p; p = p->parent()) f *= p->localScale().x;
    if (f == 0) return;
    const engine::Vector3 local = t->localScale();
    t->SetLocalScale({s / f, local.y, s / f});
}

void RTSWPBase::KeepToScale(engine::Transform* marker, float size) {
    if (!marker) return;
    const engine::Vector3 world = marker->lossyScale();
    if (world.x != size || world.z != size) setGlobalScale(marker, size);
}

void RTSWPBase::Init() {
    areaT = transform()->Find(AreaPath());
    CheckUpdate();
}

void RTSWPBase::CheckUpdate() { KeepToScale(areaT.get(), 2 * data_->radius); }

std::string RTSWPBase::BaseName() const { return data_->name + "-" + std::to_string(data_->tmplId); }

void RTSWPBase::SetObjectName() {
    std::string s = BaseName();
    if (data_->initStatus == WPStatus::Open) s += "-激活";
    gameObject()->set_name(std::move(s));
}

void RTSWPBase::OnDrawGizmosSelected() {
    engine::Gizmos::SetColor({0, 1, 0, 1});
    engine::Gizmos::DrawWireCube(transform()->position(), engine::Vector3::one());
}

void RTSWPGuardPoint::Init() {
    // Must come before the base Init, which runs CheckUpdate: with guardAreaT still empty,
    // KeepToScale would return early and leave the guard marker's scale as it was.
    guardAreaT = transform()->Find("GuardArea");
    RTSWPBase::Init();
}

void RTSWPGuardPoint::CheckUpdate() {
    RTSWPBase::CheckUpdate();
    KeepToScale(guardAreaT.get(), 2 * data().guardRange);
}

void RTSWPGuardPoint::SetObjectName() {
    std::string s = BaseName() + "-" + std::string(LabelOf(GuardTypeNames, static_cast<int32_t>(data().guardType)));
    if (data().initStatus == WPStatus::Open) s += "-激活";
    gameObject()->set_name(std::move(s));
}

WayPointList CollectWayPoints(const engine::Transform* parent) {
    WayPointList out;
    const engine::Transform* list = parent ? parent->Find("WayPointList") : nullptr;
    if (!list) return out;
    for (engine::Transform* child : list->children())
        if (auto* wp = child->gameObject()->GetComponent<RTSWPBase>()) out.push_back(wp->getData().Clone());
    return out;
}

}  // namespace vaskor::authoring::rtslevel
