#pragma once
// A container is a set of property units, at most one per property; a
// material container adds the material copy that draws with exactly those
// values. The copy is made from the origin material on the first
// GetMaterial after the container changed and rewritten only when it changed
// again, so it always carries the current value of every unit it holds.

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "animation/PropertyUnit.h"
#include "core/Countor.h"

namespace vaskor::animation {

class PropertyContainerBase : public core::Countor {
public:
    PropertyContainerBase() { MaterialPropertys.reserve(10); }

    core::EDirtyType Dirty = core::EDirtyType::None;
    int32_t Count = 0;
    int32_t Readed = 0;

    // As for units: a mark starts a round of readers, None counts one.
    void Change(core::EDirtyType type, bool force = false);

    // Replaces the unit of the unit's property (marked Modify) or adds it
    // (marked Add). The unit is not owned: it lives in the pool.
    void SetPropertyUnit(PropertyUnitBase* unit);
    PropertyUnitBase* GetPropertyUnit(int32_t propertyId) const;
    // The units in the order their properties were first set; none when
    // there are none.
    std::optional<std::vector<PropertyUnitBase*>> GetAllPropertyBase() const;
    size_t PropertyCount() const { return MaterialPropertys.size(); }
    const std::vector<std::pair<int32_t, PropertyUnitBase*>>& Propertys() const { return MaterialPropertys; }

    // Sets a value without the pool: a unit of its own when the container
    // has none for the property. A unit of another value type logs
    // "{0} 单元重写失败!" and is left as it was.
    template <class T>
    void SetValue(int32_t propertyId, const T& value, EMaterialPropertyType kind = PropertyValue<T>::kKind);
    // The unit's value, or T's empty value without a unit of type T.
    template <class T>
    T GetValue(int32_t propertyId) const {
        if (auto* u = dynamic_cast<PropertyUnit<T>*>(GetPropertyUnit(propertyId))) return u->Value();
        return T{};
    }

protected:
    std::vector<std::pair<int32_t, PropertyUnitBase*>> MaterialPropertys;
    std::vector<std::unique_ptr<PropertyUnitBase>> ownUnits_;  // made by SetValue
};

class MaterialPropertyContainer final : public PropertyContainerBase {
public:
    explicit MaterialPropertyContainer(engine::Material* origin) : mOriginMaterial(origin) {}
    ~MaterialPropertyContainer() override;

    // The copy, written first when the container changed since the last
    // call; none while there is neither a copy nor a live origin.
    engine::Material* GetMaterial();
    engine::Material* CurrentMaterial() const { return mMaterial.get(); }
    engine::Material* OriginMaterial() const { return mOriginMaterial.get(); }

protected:
    // The count ran out: the copy goes at the end of the frame (once; a later
    // clear finds no copy).
    void Clear() override;

private:
    engine::Ref<engine::Material> mMaterial;
    engine::Ref<engine::Material> mOriginMaterial;
};

}  // namespace vaskor::animation
