/*
 * Keeps property values for a material and writes them into a copy of it only after something
 * changed. SetPropertyUnit and SetValue put units in the list and mark the container; GetMaterial
 * sees the mark, creates the copy if needed, writes the units into it and counts itself as one
 * reader. Units and containers follow the same rule for lowering the mark. The list holds raw
 * pointers, so pooled units must outlive their use through the container.
 */
#include "animation/MaterialPropertyContainer.h"

#include "core/Log.h"

namespace vaskor::animation {

namespace {
template <class Marked>
void ChangeMarks(Marked& m, core::EDirtyType type) {
    // With Count 3, a Modify needs three None calls before Dirty falls back to None; with the
    // default Count 0 the first call clears it, since 1 >= 0. A new mark in between restarts the
    // round.
    if (type != core::EDirtyType::None) {
        m.Readed = 0;
        m.Dirty = type;
        return;
    }
    ++m.Readed;
    if (m.Readed >= m.Count) m.Dirty = core::EDirtyType::None;
}
}  // namespace

void PropertyUnitBase::Change(core::EDirtyType type, bool) { ChangeMarks(*this, type); }

void PropertyContainerBase::Change(core::EDirtyType type, bool) { ChangeMarks(*this, type); }

void PropertyContainerBase::SetPropertyUnit(PropertyUnitBase* unit) {
    if (!unit) return;
    for (auto& [id, u] : MaterialPropertys)
        if (id == unit->PropertyId) {
            // Replacing in place keeps the property's position, and with it the order
            // GetAllPropertyBase reports.
            u = unit;
            Change(core::EDirtyType::Modify);
            return;
        }
    MaterialPropertys.emplace_back(unit->PropertyId, unit);
    Change(core::EDirtyType::Add);
}

PropertyUnitBase* PropertyContainerBase::GetPropertyUnit(int32_t propertyId) const {
    for (const auto& [id, u] : MaterialPropertys)
        if (id == propertyId) return u;
    return nullptr;
}

std::optional<std::vector<PropertyUnitBase*>> PropertyContainerBase::GetAllPropertyBase() const {
    if (MaterialPropertys.empty()) return std::nullopt;
    std::vector<PropertyUnitBase*> out;
    out.reserve(MaterialPropertys.size());
    for (const auto& p : MaterialPropertys) out.push_back(p.second);
    return out;
}

template <class T>
void PropertyContainerBase::SetValue(int32_t propertyId, const T& value, EMaterialPropertyType kind) {
    PropertyUnitBase* unit = GetPropertyUnit(propertyId);
    if (unit) {
        Change(core::EDirtyType::Modify);
    } else {
        auto own = std::make_unique<PropertyUnit<T>>(propertyId, value, kind);
        own->Count = Count;
        own->Change(core::EDirtyType::Modify);
        unit = own.get();
        // The unit itself stays where it is when ownUnits_ grows, so the raw pointer in the list
        // remains valid.
        ownUnits_.push_back(std::move(own));
        Change(core::EDirtyType::Add);
        MaterialPropertys.emplace_back(propertyId, unit);
    }
    if (auto* typed = dynamic_cast<PropertyUnit<T>*>(unit)) {
        typed->set_Value(value);
        return;
    }
    core::Log::e("{0} 单元重写失败!", propertyId);
}

// The template body is only visible here, so a further value type needs its own line to link.
template void PropertyContainerBase::SetValue<float>(int32_t, const float&, EMaterialPropertyType);
template void PropertyContainerBase::SetValue<engine::Color>(int32_t, const engine::Color&, EMaterialPropertyType);
template void PropertyContainerBase::SetValue<engine::Vector4>(int32_t, const engine::Vector4&, EMaterialPropertyType);
template void PropertyContainerBase::SetValue<engine::Matrix4x4>(int32_t, const engine::Matrix4x4&,
                                                                  EMaterialPropertyType);
template void PropertyContainerBase::SetValue<TextureValue>(int32_t, const TextureValue&, EMaterialPropertyType);

MaterialPropertyContainer::~MaterialPropertyContainer() = default;

engine::Material* MaterialPropertyContainer::GetMaterial() {
    // A container that was never marked has no copy yet and answers null here.
    if (Dirty == core::EDirtyType::None) return mMaterial.get();
    if (!mMaterial) {
        engine::Material* origin = mOriginMaterial.get();
        // Leaving before the marks are touched keeps the container dirty, so the values are not
        // taken as written.
        if (!origin) return nullptr;
        mMaterial = engine::Ref<engine::Material>(engine::Material::CreateCopy(*origin));
    }
    engine::Material& copy = *mMaterial.get();
    // The loop does not test a unit's own mark, because another container holding the same unit
    // may already have counted it down.
    for (auto& [id, unit] : MaterialPropertys) {
        unit->WriteTo(copy);
        unit->Change(core::EDirtyType::None);
    }
    Change(core::EDirtyType::None);
    return mMaterial.get();
}

void MaterialPropertyContainer::Clear() {
    if (engine::Material* m = mMaterial.get()) engine::Object::Destroy(m);
    mMaterial = {};
}

}  // namespace vaskor::animation
