/*
 * Copies the shared mesh out for callers and fills the renderer from template data, where the mesh
 * is looked up among the loaded bundles and the remaining fields go through the base Renderer.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <nlohmann/json.hpp>

#include "engine/AssetBundle.h"
#include "engine/AssetDecoder.h"
#include "engine/Console.h"

namespace engine {

void SkinnedMeshRenderer::BakeMesh(Mesh& out) const {
    const Mesh* m = mesh_.get();
    out.vertices = m ? m->vertices : std::vector<Vector3>();
    out.normals = m ? m->normals : std::vector<Vector3>();
    out.uv = m ? m->uv : std::vector<Vector2>();
    out.triangles = m ? m->triangles : std::vector<int>();
}

void SkinnedMeshRenderer::ApplyTemplateData(const nlohmann::json& f) {
    if (auto it = f.find("mesh"); it != f.end()) {
        std::string path = decode::AssetRef(*it);
        if (!path.empty()) {
            // A failed lookup, or an asset of another type, clears the mesh set before; a missing
            // key or an empty path keeps it.
            mesh_ = Ref<Mesh>(dynamic_cast<Mesh*>(AssetBundle::LoadFromLoadedBundles(path, Type::Of<Mesh>())));
            if (!mesh_) Debug::LogError("SkinnedMeshRenderer: mesh " + path + " is not loaded");
        }
    }
    Renderer::ApplyTemplateData(f);
    if (auto it = f.find("bounds"); it != f.end() && it->is_object()) {
        float c[3] = {0, 0, 0}, s[3] = {1, 1, 1};
        // The bounds change only when both decodes succeed.
        if (decode::FixedFloats(*it, "center", c, 3) && decode::FixedFloats(*it, "size", s, 3))
            set_localBounds({{c[0], c[1], c[2]}, {s[0], s[1], s[2]}});
    }
}

}  // namespace engine
