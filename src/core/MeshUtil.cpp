#include "core/MeshUtil.h"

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
}  // namespace

int MeshUtil::GetPrimitiveMeshTriCount(engine::PrimitiveType kind) {
    switch (kind) {
        case engine::PrimitiveType::Sphere: return 768;
        case engine::PrimitiveType::Capsule: return 832;
        case engine::PrimitiveType::Cylinder: return 80;
        case engine::PrimitiveType::Cube: return 12;
        case engine::PrimitiveType::Plane: return 200;
        case engine::PrimitiveType::Quad: return 2;
    }
    return 0;
}

engine::Mesh* MeshUtil::GetPrimitiveMesh(engine::PrimitiveType kind) {
    engine::Mesh* m = engine::Primitives::GetMesh(kind);
    if (!m) engine::Debug::LogError("MeshUtil.GetPrimitiveMesh: no built-in mesh " + KindText(kind));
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
