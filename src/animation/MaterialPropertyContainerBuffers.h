#pragma once
// Everything the material pool made from one origin material: the unit
// collections by property, for each unit the containers that hold it (in the
// order they came to hold it), the containers themselves and the renderers
// that used them. The buffers count the distinct renderers; when the last
// one is released every container is released and every copy destroyed.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "animation/MaterialPropertyContainer.h"
#include "animation/PropertyUnit.h"
#include "core/Countor.h"

namespace vaskor::animation {

class MaterialPropertyContainerBuffers final : public core::Countor {
public:
    MaterialPropertyContainerBuffers();
    ~MaterialPropertyContainerBuffers() override;

    // True when the renderer was not listed yet / was listed.
    bool AddTarget(int32_t instanceId);
    bool RemoveTarget(int32_t instanceId);
    size_t TargetCount() const { return mTargets.size(); }

    // The unit of the property's value, made (marked Modify) when missing;
    // none when the property's collection holds another value type.
    template <class T>
    PropertyUnit<T>* Unit(int32_t propertyId, const T& value);

    // The containers holding a unit: made empty when missing / none.
    std::vector<MaterialPropertyContainer*>& ListOf(const PropertyUnitBase* unit) { return Containers[unit]; }
    std::vector<MaterialPropertyContainer*>* FindList(const PropertyUnitBase* unit);

    // A new empty container over the origin material, owned here.
    MaterialPropertyContainer* NewContainer(engine::Material* origin);
    size_t ContainerCount() const { return owned_.size(); }

protected:
    // The last renderer went: releases every container (destroying its copy)
    // and forgets units and lists. A second run (a release past zero) finds
    // nothing left and releases nothing again.
    void Clear() override;

private:
    std::unordered_map<int32_t, std::unique_ptr<PropertyUnitsCollectionBase>> PropertyUnitCollections;
    std::unordered_map<const PropertyUnitBase*, std::vector<MaterialPropertyContainer*>> Containers;
    std::vector<int32_t> mTargets;
    std::vector<std::unique_ptr<MaterialPropertyContainer>> owned_;
};

// An origin material with its copy; the copy goes at once on the first
// Clear (a later one finds no copy).
class MaterialContainer final : public core::Countor {
public:
    MaterialContainer(engine::Material* origin, engine::Material* copy) : OriginMat(origin), Mat(copy) {}
    engine::Ref<engine::Material> OriginMat;
    engine::Ref<engine::Material> Mat;

protected:
    void Clear() override;
};

}  // namespace vaskor::animation
