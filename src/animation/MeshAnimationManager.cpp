/*
 * Finds or makes, per origin material, the container that matches a set of property units. A
 * setting passes BuffersFor, which registers the renderer, then turns the value into a unit and
 * works with the containers listed under that unit. The search relies on those lists, so a change
 * to a container's units must be mirrored in them. Remove takes the registration back, and
 * container pointers must not be used once the last renderer has left.
 */
#include "animation/MeshAnimationManager.h"

#include <algorithm>

#include "core/Log.h"

namespace vaskor::animation {

MaterialPropertyContainerBuffers& MeshAnimationManager::BuffersFor(int32_t originMaterialId, int32_t rendererId) {
    auto& slot = mBuffers[originMaterialId];
    if (!slot) slot = std::make_unique<MaterialPropertyContainerBuffers>();
    // Only a renderer's first use adds a reference: five properties set by renderer 7 count once,
    // and one Remove balances them.
    if (slot->AddTarget(rendererId)) slot->Reference();
    return *slot;
}

MaterialPropertyContainerBuffers* MeshAnimationManager::Buffers(int32_t originMaterialId) const {
    auto it = mBuffers.find(originMaterialId);
    return it == mBuffers.end() ? nullptr : it->second.get();
}

namespace {

// Whether `candidate` holds exactly the current container's units with
// `unit` in place of (or beside) the current one of its property. Only the
// same set matches: a candidate with values the node never set is not taken.
bool HoldsExactly(const MaterialPropertyContainer& candidate, const MaterialPropertyContainer* current,
                  const PropertyUnitBase* unit) {
    // Say current holds a1 and b1, and b2 is to replace b1. The count starts at 1 for b2 and a1
    // makes it 2, so a candidate with a1 and b2 matches, while one with a1, b2 and c1 has three
    // units and fails.
    if (candidate.GetPropertyUnit(unit->PropertyId) != unit) return false;
    size_t expected = 1;
    if (current)
        for (const auto& [id, u] : current->Propertys()) {
            if (id == unit->PropertyId) continue;
            if (candidate.GetPropertyUnit(id) != u) return false;
            ++expected;
        }
    return candidate.PropertyCount() == expected;
}

}  // namespace

template <class T>
MaterialPropertyContainer* MeshAnimationManager::GetMaterialPropertyContainer(int32_t originMaterialId,
                                                                              int32_t rendererId, int32_t propertyId,
                                                                              const T& value,
                                                                              engine::Material* originMaterial,
                                                                              MaterialPropertyContainer* current) {
    MaterialPropertyContainerBuffers& buffers = BuffersFor(originMaterialId, rendererId);
    PropertyUnit<T>* unit = buffers.Unit(propertyId, value);
    if (!unit) return nullptr;
    // A match must hold the new unit, so its list is the only one that needs searching.
    std::vector<MaterialPropertyContainer*>& list = buffers.ListOf(unit);
    for (MaterialPropertyContainer* c : list)
        if (HoldsExactly(*c, current, unit)) return c;

    MaterialPropertyContainer* made = buffers.NewContainer(originMaterial);
    // The other units are shared by pointer, not copied. Entering the new container under each of
    // them lets a later search starting from any of its units find it.
    if (current)
        for (const auto& [id, u] : current->Propertys()) {
            if (id == propertyId) continue;
            made->SetPropertyUnit(u);
            buffers.ListOf(u).push_back(made);
        }
    made->SetPropertyUnit(unit);
    buffers.ListOf(unit).push_back(made);
    return made;
}

template <class T>
MaterialPropertyContainer* MeshAnimationManager::ModifyMaterialPropertyContainer(int32_t originMaterialId,
                                                                                 int32_t rendererId,
                                                                                 int32_t propertyId, const T& value,
                                                                                 MaterialPropertyContainer* current) {
    if (!current) {
        core::Log::e("Current container is null!");
        return nullptr;
    }
    MaterialPropertyContainerBuffers& buffers = BuffersFor(originMaterialId, rendererId);
    PropertyUnitBase* old = current->GetPropertyUnit(propertyId);
    std::vector<MaterialPropertyContainer*>* oldList = old ? buffers.FindList(old) : nullptr;
    // The default iterator is not compared with anything, because the test below stops at the
    // missing list first.
    auto at = oldList ? std::find(oldList->begin(), oldList->end(), current) : std::vector<MaterialPropertyContainer*>::iterator{};
    if (!oldList || at == oldList->end()) {
        core::Log::e("Container list not found!");
        return nullptr;
    }
    // Asking for the unit before erasing means a refused value leaves the container and its lists
    // as they were. Unit does not touch the lists, so oldList and at still hold afterwards.
    PropertyUnit<T>* unit = buffers.Unit(propertyId, value);
    if (!unit) return nullptr;
    oldList->erase(at);
    current->SetPropertyUnit(unit);
    buffers.ListOf(unit).push_back(current);
    return current;
}

void MeshAnimationManager::Remove(int32_t originMaterialId, int32_t rendererId) {
    auto it = mBuffers.find(originMaterialId);
    if (it == mBuffers.end() || !it->second->RemoveTarget(rendererId)) return;
    // RemoveTarget has already turned away a renderer that is not listed, so a repeated call
    // cannot lower the count twice. Erasing the entry frees the containers it owns.
    if (it->second->Release()) mBuffers.erase(it);
}

// Both templates are defined in this file, so a further value type needs a line below as well as
// its own instantiation of Unit in the buffers.
#define VASKOR_POOL_VALUE(T)                                                                                          \
    template MaterialPropertyContainer* MeshAnimationManager::GetMaterialPropertyContainer<T>(                        \
        int32_t, int32_t, int32_t, const T&, engine::Material*, MaterialPropertyContainer*);                          \
    template MaterialPropertyContainer* MeshAnimationManager::ModifyMaterialPropertyContainer<T>(                     \
        int32_t, int32_t, int32_t, const T&, MaterialPropertyContainer*);
VASKOR_POOL_VALUE(float)
VASKOR_POOL_VALUE(engine::Color)
VASKOR_POOL_VALUE(engine::Vector4)
VASKOR_POOL_VALUE(engine::Matrix4x4)
VASKOR_POOL_VALUE(TextureValue)
#undef VASKOR_POOL_VALUE

}  // namespace vaskor::animation
