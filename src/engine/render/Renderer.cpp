/*
 * Keeps a renderer's material slots as handles, swaps shared materials for private copies when a
 * caller asks for its own, and answers the culling questions. Awake and OnDestroy add and remove
 * the renderer in a list held by the shared render state, whose last rendered frame isVisible also
 * reads.
 */
#include "engine/render/Renderer.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/AssetBundle.h"
#include "engine/AssetDecoder.h"
#include "engine/GameObject.h"
#include "engine/render/Geometry.h"
#include "engine/render/RenderState.h"

namespace engine {

Object* Renderer::sharedMaterial() const { return materials_.empty() ? nullptr : materials_.front().get(); }

// Touches slot 0 only, later slots stay. On an empty list even a null material makes a slot, so
// materialCount becomes 1.
void Renderer::set_sharedMaterial(Object* m) {
    if (materials_.empty())
        materials_.emplace_back(m);
    else
        materials_.front() = Ref<Object>(m);
}

std::vector<Object*> Renderer::sharedMaterials() const {
    std::vector<Object*> out;
    out.reserve(materials_.size());
    for (const auto& m : materials_) out.push_back(m.get());
    return out;
}

void Renderer::set_sharedMaterials(const std::vector<Object*>& ms) {
    materials_.clear();
    for (Object* m : ms) materials_.emplace_back(m);
}

void Renderer::ApplyTemplateData(const nlohmann::json& f) {
    auto it = f.find("materials");
    // Without a materials array the current slots stay; an empty array clears them.
    if (it == f.end() || !it->is_array()) return;
    std::vector<Object*> mats;
    for (auto& m : *it) {
        std::string path = decode::AssetRef(m);
        mats.push_back(path.empty() ? nullptr : AssetBundle::LoadFromLoadedBundles(path, Type::Of<Material>()));
    }
    set_sharedMaterials(mats);
}

Material* Renderer::material() {
    auto* shared = dynamic_cast<Material*>(sharedMaterial());
    // The copy counts only while it still sits in slot 0. After set_sharedMaterial puts another
    // material there, the next call copies that one.
    if (Material* own = ownMaterial_.get(); own && own == shared) return own;
    if (!shared) return nullptr;
    Material* copy = Material::CreateCopy(*shared);
    copy->set_name(shared->name() + " (Instance)");
    set_sharedMaterial(copy);
    ownMaterial_ = Ref<Material>(copy);
    return copy;
}

std::vector<Material*> Renderer::materials() {
    std::vector<Material*> out;
    out.reserve(materials_.size());
    for (size_t i = 0; i < materials_.size(); ++i) {
        if (i == 0) {
            out.push_back(material());
            continue;
        }
        auto* shared = dynamic_cast<Material*>(materials_[i].get());
        if (!shared) {
            out.push_back(nullptr);
            continue;
        }
        bool own = false;
        // Own copies are looked up across the slots, not by index. If slots 1 and 2 share a
        // material, each gets its own copy, since slot 2 still holds the original when its turn
        // comes.
        for (const Ref<Material>& m : ownExtraMaterials_) own = own || m.get() == shared;
        if (!own) {
            Material* copy = Material::CreateCopy(*shared);
            copy->set_name(shared->name() + " (Instance)");
            materials_[i] = Ref<Object>(copy);
            ownExtraMaterials_.emplace_back(copy);
            shared = copy;
        }
        out.push_back(shared);
    }
    return out;
}

Bounds Renderer::bounds() const {
    const Transform* t = transform();
    if (!t) return localBounds_;
    return GeometryUtility::TransformBounds(t->localToWorldMatrix(), localBounds_);
}

bool Renderer::isVisible() const {
    const int last = render_detail::State().lastRenderedFrame;
    // Seen in frame 41 with 42 rendered last gives false. The check against 0 keeps a never seen
    // renderer (-1) invisible.
    return lastVisibleFrame_ >= 0 && lastVisibleFrame_ >= last;
}

bool Renderer::IsDrawable() const {
    return enabled_ && !IsDestroyed() && gameObject() && gameObject()->activeInHierarchy();
}

void Renderer::Awake() {
    // The flag keeps a repeated call from listing the renderer twice.
    if (registered_) return;
    registered_ = true;
    render_detail::State().renderers.Add(this);
}

void Renderer::OnDestroy() {
    if (!registered_) return;
    registered_ = false;
    render_detail::State().renderers.Remove(this);
}

}  // namespace engine
