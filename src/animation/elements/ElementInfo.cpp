/*
 * Loads the property bags of scene elements from template data and answers reads and writes by
 * name through views converted from those bags. ApplyTemplateData fills the bag but not the view,
 * so GetValue sees new data after a ReadProps, which OnAfterDeserialize and Init run. Writes go
 * the other way: SetValue changes the view, rebuilds a whole bag from it and hands that to
 * SetSerdeValue. CacheComp decides whether the placed copy's bag or the element's own is in play,
 * and ElementInfo2 keeps a second view for the template's values.
 */
#include "animation/elements/ElementInfo.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"

namespace vaskor::animation {

using core::Log;

namespace {

// Reads the "SerdeValue" field into `bag` (kept when absent or malformed).
void ReadBagField(const nlohmann::json& fields, const engine::TemplateScope& scope, std::shared_ptr<UDynObject>& bag,
                  std::string_view owner) {
    auto it = fields.find("SerdeValue");
    if (it == fields.end()) return;
    // A fresh bag replaces the pointer instead of being read into the old one, so whoever still
    // shares the old bag sees it unchanged.
    auto read = std::make_shared<UDynObject>();
    std::string error;
    if (!UDynObject::Read(*it, scope, *read, error)) {
        Log::e("{0}: SerdeValue not taken: {1}", std::string(owner), error);
        return;
    }
    bag = std::move(read);
}

std::string OwnerName(const engine::Component& c) {
    return c.gameObject() ? c.gameObject()->name() : c.name();
}

}  // namespace

void UDynObjectComp::ApplyTemplateData(const nlohmann::json& fields, const engine::TemplateScope& scope) {
    ReadBagField(fields, scope, SerdeValue, OwnerName(*this));
}

void ElementInfo::ApplyTemplateData(const nlohmann::json& fields, const engine::TemplateScope& scope) {
    // Read into a local, so ElementType keeps its default of 1 when ReadInt reports no value.
    int32_t type = 0;
    if (engine::fields::ReadInt(fields, "ElementType", type)) ElementType = type;
    ReadBagField(fields, scope, SerdeValue, OwnerName(*this));
}

void ElementInfo::LogFailure(const char* step, DynError e) const {
    if (e != DynError::None) Log::e("ElementInfo {0}: {1}: {2}", OwnerName(*this), step, DynErrorText(e));
}

void ElementInfo::OnAfterDeserialize() { LogFailure("ReadProps", ReadProps()); }

void ElementInfo::Init() {
    // Must come before ReadProps, because GetSerdeValue picks the bag by CacheComp.
    CacheComp = engine::Ref<UDynObjectComp>(GetComponent<UDynObjectComp>());
    LogFailure("ReadProps", ReadProps());
}

std::shared_ptr<UDynObject> ElementInfo::GetSerdeValue() const {
    if (UDynObjectComp* c = CacheComp.get()) return c->SerdeValue;
    return SerdeValue;
}

void ElementInfo::SetSerdeValue(std::shared_ptr<UDynObject> bag) {
    // Null becomes an empty bag, since ReadProps calls ToDict on GetSerdeValue's result without a
    // check.
    if (!bag) bag = std::make_shared<UDynObject>();
    if (UDynObjectComp* c = CacheComp.get()) c->SerdeValue = std::move(bag);
    else SerdeValue = std::move(bag);
}

DynError ElementInfo::ReadProps() { return GetSerdeValue()->ToDict(PropValues); }

const PropValue* ElementInfo::Lookup(std::string_view name) const {
    auto it = PropValues.find(name);
    return it == PropValues.end() ? nullptr : &it->second;
}

// If "target" links to an element whose GID is 7, the answer is 7; a GID that is itself a link is
// followed in turn. Lookup is virtual, so a linked ElementInfo2 picks the view by its own rules.
// An empty reference, or one to an object that is no ElementInfo, is returned as it stands.
PropValue ElementInfo::GetValue(std::string_view name) const {
    const ElementInfo* element = this;
    std::string_view key = name;
    // Depth 0 is this element, so the loop covers the start and 16 links; two elements whose GIDs
    // link to each other use it up.
    for (int depth = 0; depth <= kMaxLinkDepth; ++depth) {
        const PropValue* v = element->Lookup(key);
        if (!v) return {};
        const auto* ref = std::get_if<engine::Ref<engine::Object>>(v);
        const auto* linked = ref ? dynamic_cast<const ElementInfo*>(ref->get()) : nullptr;
        if (!linked) return *v;
        element = linked;
        key = "GID";
    }
    Log::e("ElementInfo {0}: {1} links on past {2} elements (a cycle?)", OwnerName(*this), std::string(name),
           kMaxLinkDepth);
    return {};
}

bool ElementInfo::SetValue(std::string_view name, const PropValue& value) {
    auto it = PropValues.find(name);
    if (it == PropValues.end()) return false;
    PropValue converted;
    if (!ConvertToStoredKind(it->second, value, converted)) return false;
    // FromDict converts the whole view, so the new value goes in first, and the old one is put
    // back when any property does not convert.
    PropValue previous = std::exchange(it->second, std::move(converted));
    auto bag = std::make_shared<UDynObject>();
    if (UDynObject::FromDict(PropValues, *bag) != DynError::None) {
        it->second = std::move(previous);
        return false;
    }
    SetSerdeValue(std::move(bag));
    return true;
}

DynError ElementInfo::SaveToProps() {
    auto bag = std::make_shared<UDynObject>();
    DynError e = UDynObject::FromDict(PropValues, *bag);
    if (e == DynError::None) SetSerdeValue(std::move(bag));
    return e;
}

void ElementInfo2::ApplyTemplateData(const nlohmann::json& fields, const engine::TemplateScope& scope) {
    ElementInfo::ApplyTemplateData(fields, scope);
    std::vector<std::string> names;
    std::string error;
    if (!engine::fields::ReadList(fields, "UseBaseFileds", names, error))
        Log::e("ElementInfo {0}: UseBaseFileds not taken: {1}", OwnerName(*this), error);
    else if (fields.contains("UseBaseFileds"))
        UseBaseFileds = std::move(names);
}

// The copy is looked up here because this class's Init does not do it, and OnAfterDeserialize
// calls Init too. While CacheComp is empty, Init fills both views from the element's own bag.
void ElementInfo2::Awake() {
    CacheComp = engine::Ref<UDynObjectComp>(GetComponent<UDynObjectComp>());
    Init();
}

void ElementInfo2::Init() {
    LogFailure("ReadProps", ReadProps());
    OverrideSet = {UseBaseFileds.begin(), UseBaseFileds.end()};
    LogFailure("template view", SerdeValue->ToDict(BasePropValues));
}

// Searches the list and not OverrideSet, so a change by SetUseBaseField counts at the next lookup
// without another Init.
bool ElementInfo2::IsBaseField(std::string_view name) const {
    return std::find(UseBaseFileds.begin(), UseBaseFileds.end(), name) != UseBaseFileds.end();
}

// A name marked as base but missing from the template's view gives nullptr; there is no fallback
// to PropValues.
const PropValue* ElementInfo2::Lookup(std::string_view name) const {
    const PropertyView& view = IsBaseField(name) ? BasePropValues : PropValues;
    auto it = view.find(name);
    return it == view.end() ? nullptr : &it->second;
}

PropValue ElementInfo2::GetUValue(std::string_view name) const {
    const PropValue* v = Lookup(name);
    return v ? *v : PropValue{};
}

void ElementInfo2::SetUseBaseField(std::string_view name, bool isUseBase) {
    if (isUseBase) {
        if (!IsBaseField(name)) UseBaseFileds.emplace_back(name);
        return;
    }
    std::erase(UseBaseFileds, name);
}

DynError ElementInfo2::ReadAllProps() {
    UDynObjectComp* copy = CacheComp.get();
    if (!copy) return SerdeValue->ToDict(PropValues);
    // Both conversions run before the errors are compared, so a bad copy bag does not keep the
    // template's view from being refreshed.
    DynError first = copy->SerdeValue->ToDict(PropValues);
    DynError second = SerdeValue->ToDict(BasePropValues);
    return first != DynError::None ? first : second;
}

}  // namespace vaskor::animation
