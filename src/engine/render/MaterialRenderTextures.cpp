/*
 * Keeps one process-wide list of bindings that both calls search linearly, with at most one entry
 * per material and property id.
 */
#include "engine/render/MaterialRenderTextures.h"

#include <vector>

namespace engine {

namespace {
struct Binding {
    Ref<Object> material;
    int id = 0;
    Ref<RenderTexture> texture;
};
std::vector<Binding>& Bindings() {
    static std::vector<Binding> b;
    return b;
}
}  // namespace

void MaterialRenderTextures::Set(Object* material, int propertyId, RenderTexture* texture) {
    if (!material) return;
    auto& b = Bindings();
    // Entries of destroyed materials are dropped only here, so the list shrinks on the next Set,
    // not on destruction.
    std::erase_if(b, [](const Binding& x) { return !x.material.get(); });
    for (Binding& x : b) {
        if (x.material.get() == material && x.id == propertyId) {
            // A null texture leaves the entry in place with an empty reference, which Get reports
            // as none.
            x.texture = texture;
            return;
        }
    }
    if (texture) b.push_back({Ref<Object>(material), propertyId, Ref<RenderTexture>(texture)});
}

RenderTexture* MaterialRenderTextures::Get(const Object* material, int propertyId) {
    if (!material) return nullptr;
    for (const Binding& x : Bindings())
        if (x.material.get() == material && x.id == propertyId) return x.texture.get();
    return nullptr;
}

}  // namespace engine
