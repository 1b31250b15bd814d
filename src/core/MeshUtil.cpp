#include "core/MeshUtil.h"

#include <iterator>
#include <string>

#include "engine/Assets.h"
#include "engine/Console.h"

namespace vaskor::core {

namespace {
// The kind's name, or its number when it has none.
std::string KindText(engine::PrimitiveType kind) {
    std::string_view n = engine::PrimitiveTypeName(kind);
    return n.empty() ? std::to_string(static_cast<int>(kind)) : std::string(n);
}

struct Primitive {
    std::string_view mesh;
    int triangles;
};
constexpr Primitive kPrimitives[] = {{"New-Sphere.fbx", 768}, {"New-Capsule.fbx", 832}, {"New-Cylinder.fbx", 80},
                                     {"Cube.fbx", 12},        {"New-Plane.fbx", 200},   {"Quad.fbx", 2}};

const Primitive* Find(engine::PrimitiveType kind) {
    const int i = static_cast<int>(kind);
    return i >= 0 && i < static_cast<int>(std::size(kPrimitives)) ? &kPrimitives[i] : nullptr;
}
}  // namespace

int MeshUtil::GetPrimitiveMeshTriCount(engine::PrimitiveType kind) {
    const Primitive* p = Find(kind);
    return p ? p->triangles : 0;
}

std::string_view MeshUtil::GetPrimitiveMeshName(engine::PrimitiveType kind) {
    const Primitive* p = Find(kind);
    return p ? p->mesh : std::string_view();
}

engine::Mesh* MeshUtil::GetPrimitiveMesh(engine::PrimitiveType kind) {
    engine::Mesh* m = engine::Primitives::GetMesh(kind);
    if (!m) engine::Debug::LogError("加载内置网格 : " + KindText(kind) + " 失败");
    return m;
}

engine::GameObject* GameObjectUtil::CreatePrimitive(engine::PrimitiveType kind) {
    const engine::Prefab* t = engine::Primitives::GetTemplate(engine::PrimitiveTypeName(kind));
    if (!t) {
        engine::Debug::LogError("加载默认资源 : " + KindText(kind) + " 失败!");
        return nullptr;
    }
    return t->Instantiate();
}

}  // namespace vaskor::core
