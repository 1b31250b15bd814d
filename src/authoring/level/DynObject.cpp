/*
 * Filters a record's field table into named entries, then searches them linearly.
 */
#include "authoring/level/DynObject.h"

namespace vaskor::authoring {

DynObject::DynObject(void* obj, std::span<const DynFieldInfo> fields) {
    for (const DynFieldInfo& f : fields) {
        if (f.label && f.label->Ignore) continue;
        // The entry points into the table, so the table must outlive it.
        props_.emplace_back(obj, std::string(f.label ? f.label->Name : f.name), &f);
    }
}

const DynObjectProp* DynObject::Find(std::string_view name) const {
    // With duplicate names, the earliest field wins.
    for (const auto& p : props_)
        if (p.Name == name) return &p;
    return nullptr;
}

}  // namespace vaskor::authoring
