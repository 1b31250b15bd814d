/*
 * Keeps the units, containers and renderer ids of one origin material, with a lookup from a unit
 * to the containers that carry it. Unit finds or makes the unit of a value and NewContainer makes
 * a container, which the caller must then enter through ListOf under each unit it holds. AddTarget
 * and RemoveTarget only edit the id list; the caller pairs their true answers with Reference and
 * Release.
 */
#include "animation/MaterialPropertyContainerBuffers.h"

#include <algorithm>

#include "core/Log.h"

namespace vaskor::animation {

MaterialPropertyContainerBuffers::MaterialPropertyContainerBuffers() {
    PropertyUnitCollections.reserve(10);
    Containers.reserve(50);
    mTargets.reserve(100);
}

MaterialPropertyContainerBuffers::~MaterialPropertyContainerBuffers() = default;

bool MaterialPropertyContainerBuffers::AddTarget(int32_t instanceId) {
    if (std::find(mTargets.begin(), mTargets.end(), instanceId) != mTargets.end()) return false;
    mTargets.push_back(instanceId);
    return true;
}

bool MaterialPropertyContainerBuffers::RemoveTarget(int32_t instanceId) {
    auto it = std::find(mTargets.begin(), mTargets.end(), instanceId);
    if (it == mTargets.end()) return false;
    mTargets.erase(it);
    return true;
}

template <class T>
PropertyUnit<T>* MaterialPropertyContainerBuffers::Unit(int32_t propertyId, const T& value) {
    // The first value set for a property fixes the type of its collection: once set as a float,
    // the property refuses a Color.
    auto& slot = PropertyUnitCollections[propertyId];
    if (!slot) slot = std::make_unique<PropertyUnitCollection<T>>(propertyId);
    auto* collection = dynamic_cast<PropertyUnitCollection<T>*>(slot.get());
    if (!collection) {
        // The property was set before with a value of another type.
        core::Log::e("{0} 单元重写失败!", propertyId);
        return nullptr;
    }
    return collection->Unit(value);
}

template PropertyUnit<float>* MaterialPropertyContainerBuffers::Unit(int32_t, const float&);
template PropertyUnit<engine::Color>* MaterialPropertyContainerBuffers::Unit(int32_t, const engine::Color&);
template PropertyUnit<engine::Vector4>* MaterialPropertyContainerBuffers::Unit(int32_t, const engine::Vector4&);
template PropertyUnit<engine::Matrix4x4>* MaterialPropertyContainerBuffers::Unit(int32_t, const engine::Matrix4x4&);
template PropertyUnit<TextureValue>* MaterialPropertyContainerBuffers::Unit(int32_t, const TextureValue&);

std::vector<MaterialPropertyContainer*>* MaterialPropertyContainerBuffers::FindList(const PropertyUnitBase* unit) {
    auto it = Containers.find(unit);
    return it == Containers.end() ? nullptr : &it->second;
}

MaterialPropertyContainer* MaterialPropertyContainerBuffers::NewContainer(engine::Material* origin) {
    // Held by unique_ptr so that the pointer handed out stays valid while owned_ grows.
    owned_.push_back(std::make_unique<MaterialPropertyContainer>(origin));
    return owned_.back().get();
}

void MaterialPropertyContainerBuffers::Clear() {
    // Every container is in at least one list; each clears once.
    for (auto& c : owned_) c->Release();
    Containers.clear();
    // From here until owned_ is cleared the containers hold pointers to freed units. That works
    // because destroying a container does not follow them.
    PropertyUnitCollections.clear();
    mTargets.clear();
    owned_.clear();
}

void MaterialContainer::Clear() {
    if (engine::Material* m = Mat.get()) engine::Object::DestroyImmediate(m);
    Mat = {};
}

}  // namespace vaskor::animation
