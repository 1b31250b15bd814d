#pragma once
// The shared material pool of the baked-mesh units. Units whose material
// started from the same origin material and that carry the same set of
// property values share one container and so one material copy: the number
// of copies follows the distinct value combinations, not the units, and
// units of one combination still batch.
//
// Get (a node sets one value for itself) answers the container whose set of
// units is exactly the current container's with that one value changed or
// added, making it when no container holds that set. Modify (a shared set)
// changes the current container itself, and so the copy of every node that
// shares it. A renderer that is done calls Remove once per origin material;
// the last renderer of an origin material destroys every copy made from it.

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "animation/MaterialPropertyContainerBuffers.h"
#include "core/Singleton.h"

namespace vaskor::animation {

class MeshAnimationManager : public core::Singleton<MeshAnimationManager> {
public:
    MeshAnimationManager() { mBuffers.reserve(40); }

    // The container a renderer node should draw with after setting one
    // property to `value`, its other values unchanged; none when the value
    // cannot be held (the property has values of another type).
    template <class T>
    MaterialPropertyContainer* GetMaterialPropertyContainer(int32_t originMaterialId, int32_t rendererId,
                                                            int32_t propertyId, const T& value,
                                                            engine::Material* originMaterial,
                                                            MaterialPropertyContainer* current);
    // The current container with the property changed in place; none (and
    // nothing changed) without a container holding that property.
    template <class T>
    MaterialPropertyContainer* ModifyMaterialPropertyContainer(int32_t originMaterialId, int32_t rendererId,
                                                               int32_t propertyId, const T& value,
                                                               MaterialPropertyContainer* current);
    // One renderer is done with the origin material (counted once).
    void Remove(int32_t originMaterialId, int32_t rendererId);

    MaterialPropertyContainerBuffers* Buffers(int32_t originMaterialId) const;

private:
    MaterialPropertyContainerBuffers& BuffersFor(int32_t originMaterialId, int32_t rendererId);

    std::unordered_map<int32_t, std::unique_ptr<MaterialPropertyContainerBuffers>> mBuffers;
};

}  // namespace vaskor::animation
