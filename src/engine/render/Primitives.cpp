/*
 * Builds six primitive meshes procedurally and hands them out, with matching templates, from a
 * cache filled on demand. GetMesh finds its slot by enum value and GetTemplate by name; each
 * builds the entry when the slot is empty or its object was destroyed. A template does not hold
 * the mesh itself but refers to it by name. Both return borrowed pointers, and engine shutdown
 * empties the cache, so a later request builds again.
 */
#include "engine/render/Primitives.h"

#include <array>
#include <cmath>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/Assets.h"
#include "engine/ComponentFactory.h"
#include "engine/Engine.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// The position in kNames, the case numbers in Build, the slots in Builtins and the PrimitiveType
// values are one numbering; a new kind must be added at the same index in each.
constexpr int kKinds = 6;
constexpr std::array<std::string_view, kKinds> kNames = {"Sphere", "Capsule", "Cylinder", "Cube", "Plane", "Quad"};
constexpr float kPi = 3.14159265358979f;

struct Builtins {
    std::array<std::shared_ptr<Mesh>, kKinds> meshes;
    std::array<std::shared_ptr<Prefab>, kKinds> templates;
};

// The static initialiser registers the shutdown hook once, on the first call, however often the
// cache is emptied and refilled afterwards.
Builtins& B() {
    static Builtins b;
    static const bool hooked = [] {
        Engine::AddHook(EngineHook::Shutdown, [] { b = Builtins{}; });
        return true;
    }();
    (void)hooked;
    return b;
}

void AddTri(Mesh& m, int a, int b, int c) {
    m.triangles.push_back(a);
    m.triangles.push_back(b);
    m.triangles.push_back(c);
}

// A surface of revolution about y: rows of (y, radius) from top to bottom,
// the first and last of radius 0 (the poles, closed with single triangles).
void Lathe(Mesh& m, const std::vector<std::pair<float, float>>& rows, int segments, float radiusForNormals) {
    // One column more than segments: the last repeats the first position with u = 1 instead of 0,
    // so the texture does not run backwards across the seam.
    const int cols = segments + 1;
    for (size_t r = 0; r < rows.size(); ++r) {
        for (int j = 0; j < cols; ++j) {
            const float a = 2 * kPi * static_cast<float>(j) / static_cast<float>(segments);
            const float x = std::cos(a) * rows[r].second, z = std::sin(a) * rows[r].second;
            m.vertices.push_back({x, rows[r].first, z});
            Vector3 n{x, 0, z};
            // Caps of a capsule are spheres around their own centre.
            const float cy = rows[r].first > 0 ? std::max(0.0f, rows[r].first - (rows.front().first - radiusForNormals))
                                               : std::min(0.0f, rows[r].first - (rows.back().first + radiusForNormals));
            // The normal is the vertex's offset from its cap centre. In the capsule the top row is
            // at 1 and the radius 0.5, so the centre is at 0.5: a vertex at y = 0.5 gets 0 and
            // points straight out, one at y = 1 points up. For the sphere both centres fall on the
            // origin.
            n.y = cy;
            m.normals.push_back(n.Normalized());
            m.uv.push_back({static_cast<float>(j) / segments, 1.0f - static_cast<float>(r) / (rows.size() - 1)});
        }
    }
    const int bands = static_cast<int>(rows.size()) - 1;
    for (int i = 0; i < bands; ++i) {
        for (int j = 0; j < segments; ++j) {
            // Corners of one cell: a and b on the upper row, c and d below them. With 24 segments
            // a row has 25 vertices, so band 1, column 0 gives a = 25, b = 26, c = 50, d = 51.
            const int a = i * cols + j, b = a + 1, c = a + cols, d = c + 1;
            if (i == 0) {
                AddTri(m, a, d, c);  // a and b are the top pole
            } else if (i == bands - 1) {
                AddTri(m, a, b, c);  // c and d are the bottom pole
            } else {
                // Both triangles are wound so that the cross product of their first two edges
                // points outward; the other builders keep the same winding.
                AddTri(m, a, b, d);
                AddTri(m, a, d, c);
            }
        }
    }
}

std::shared_ptr<Mesh> Sphere() {
    auto m = std::make_shared<Mesh>();
    constexpr int bands = 17;
    std::vector<std::pair<float, float>> rows;
    for (int k = 0; k <= bands; ++k) {
        const float t = kPi * static_cast<float>(k) / bands;
        // The pole radius is set to exactly 0 because the float sine of pi is not quite 0, and
        // Lathe expects closed poles.
        rows.push_back({0.5f * std::cos(t), k == 0 || k == bands ? 0.0f : 0.5f * std::sin(t)});
    }
    Lathe(*m, rows, 24, 0.5f);
    return m;
}

// Both caps end in a ring of radius 0.5, at y = 0.5 and y = -0.5. Neither ring is left out: the
// band Lathe makes between them is the straight body.
std::shared_ptr<Mesh> Capsule() {
    auto m = std::make_shared<Mesh>();
    constexpr int cap = 8;
    std::vector<std::pair<float, float>> rows;
    for (int k = 0; k <= cap; ++k) {  // top cap, pole to equator
        const float t = 0.5f * kPi * static_cast<float>(k) / cap;
        rows.push_back({0.5f + 0.5f * std::cos(t), k == 0 ? 0.0f : 0.5f * std::sin(t)});
    }
    for (int k = 0; k <= cap; ++k) {  // bottom cap, equator to pole
        const float t = 0.5f * kPi * static_cast<float>(k) / cap;
        rows.push_back({-0.5f - 0.5f * std::sin(t), k == cap ? 0.0f : 0.5f * std::cos(t)});
    }
    Lathe(*m, rows, 26, 0.5f);
    return m;
}

std::shared_ptr<Mesh> Cylinder() {
    auto m = std::make_shared<Mesh>();
    constexpr int n = 20;
    for (int side = 0; side < 2; ++side) {  // the wall: top row, bottom row
        for (int j = 0; j <= n; ++j) {
            const float a = 2 * kPi * static_cast<float>(j) / n;
            m->vertices.push_back({0.5f * std::cos(a), side == 0 ? 1.0f : -1.0f, 0.5f * std::sin(a)});
            m->normals.push_back({std::cos(a), 0, std::sin(a)});
            m->uv.push_back({static_cast<float>(j) / n, side == 0 ? 1.0f : 0.0f});
        }
    }
    for (int j = 0; j < n; ++j) {
        // A wall row has n + 1 = 21 vertices, so the one below j is n + 1 + j.
        AddTri(*m, j, j + 1, n + 2 + j);
        AddTri(*m, j, n + 2 + j, n + 1 + j);
    }
    for (int cap = 0; cap < 2; ++cap) {  // fans around each cap's centre
        const float y = cap == 0 ? 1.0f : -1.0f;
        const int centre = static_cast<int>(m->vertices.size());
        // The caps get vertices of their own instead of sharing the wall's rims, since their
        // normals point along y and not outward.
        m->vertices.push_back({0, y, 0});
        m->normals.push_back({0, y, 0});
        m->uv.push_back({0.5f, 0.5f});
        for (int j = 0; j <= n; ++j) {
            const float a = 2 * kPi * static_cast<float>(j) / n;
            m->vertices.push_back({0.5f * std::cos(a), y, 0.5f * std::sin(a)});
            m->normals.push_back({0, y, 0});
            m->uv.push_back({0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
        }
        for (int j = 0; j < n; ++j) {
            // Seen from outside, the bottom cap runs the other way round than the top, so its
            // triangles swap the two rim vertices to face down.
            if (cap == 0) AddTri(*m, centre, centre + 2 + j, centre + 1 + j);
            else AddTri(*m, centre, centre + 1 + j, centre + 2 + j);
        }
    }
    return m;
}

std::shared_ptr<Mesh> Cube() {
    auto m = std::make_shared<Mesh>();
    const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3& n : normals) {
        // Two axes across the face.
        const Vector3 u = std::abs(n.y) > 0 ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
        // With v = n x u, u x v gives n again, so the one corner order below faces outward on all
        // six sides.
        const Vector3 v = Vector3::Cross(n, u);
        const int base = static_cast<int>(m->vertices.size());
        const float corners[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
        for (const auto& c : corners) {
            m->vertices.push_back(n * 0.5f + u * c[0] + v * c[1]);
            m->normals.push_back(n);
            m->uv.push_back({c[0] + 0.5f, c[1] + 0.5f});
        }
        AddTri(*m, base, base + 1, base + 2);
        AddTri(*m, base, base + 2, base + 3);
    }
    return m;
}

std::shared_ptr<Mesh> PlaneMesh() {
    auto m = std::make_shared<Mesh>();
    constexpr int cells = 10;
    for (int i = 0; i <= cells; ++i)
        for (int j = 0; j <= cells; ++j) {
            // x and z fall from 5 to -5 while u and v rise from 0 to 1, so uv (0, 0) lies at the
            // corner (5, 0, 5).
            m->vertices.push_back({5.0f - static_cast<float>(j), 0, 5.0f - static_cast<float>(i)});
            m->normals.push_back({0, 1, 0});
            m->uv.push_back({static_cast<float>(j) / cells, static_cast<float>(i) / cells});
        }
    for (int i = 0; i < cells; ++i)
        for (int j = 0; j < cells; ++j) {
            // Rows hold 11 vertices: the first cell has a = 0, b = 1, c = 11, d = 12.
            const int a = i * (cells + 1) + j, b = a + 1, c = a + cells + 1, d = c + 1;
            AddTri(*m, a, d, b);
            AddTri(*m, a, c, d);
        }
    return m;
}

std::shared_ptr<Mesh> Quad() {
    auto m = std::make_shared<Mesh>();
    m->vertices = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}};
    m->normals.assign(4, {0, 0, -1});
    m->uv = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    m->triangles = {0, 3, 1, 3, 0, 2};
    return m;
}

std::shared_ptr<Mesh> Build(int kind) {
    switch (kind) {
        case 0: return Sphere();
        case 1: return Capsule();
        case 2: return Cylinder();
        case 3: return Cube();
        case 4: return PlaneMesh();
        // GetMesh checks the range first, so only 5 arrives here.
        default: return Quad();
    }
}

}  // namespace

std::string_view PrimitiveTypeName(PrimitiveType type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i < kKinds ? kNames[static_cast<size_t>(i)] : std::string_view();
}

Mesh* Primitives::GetMesh(PrimitiveType type) {
    const int i = static_cast<int>(type);
    if (i < 0 || i >= kKinds) return nullptr;
    auto& slot = B().meshes[static_cast<size_t>(i)];
    // A destroyed mesh counts as missing, so a caller that destroyed the built-in one gets a new
    // mesh on the next request. Pointers to the old mesh are not updated.
    if (!slot || slot->IsDestroyed()) {
        slot = Build(i);
        slot->set_name(std::string(kNames[static_cast<size_t>(i)]));
        KeepAsset(slot);
    }
    return slot.get();
}

// Names must match exactly, including case: "Cube" finds a template, "cube" gives nullptr.
const Prefab* Primitives::GetTemplate(std::string_view name) {
    for (int i = 0; i < kKinds; ++i) {
        if (kNames[static_cast<size_t>(i)] != name) continue;
        auto& slot = B().templates[static_cast<size_t>(i)];
        if (!slot || slot->IsDestroyed()) {
            // The template's classes must be creatable by name.
            if (!ComponentFactory::IsRegistered(MeshFilter::kClassName)) ComponentFactory::Register<MeshFilter>();
            if (!ComponentFactory::IsRegistered(MeshRenderer::kClassName)) ComponentFactory::Register<MeshRenderer>();
            slot = std::make_shared<Prefab>();
            slot->set_name(std::string(name));
            slot->root.name = std::string(name);
            TemplateNode::ComponentData filter;
            filter.type = std::string(MeshFilter::kClassName);
            // For a cube this is {"mesh": {"$builtin": "Cube"}}: the name stands in for the mesh,
            // so making a template builds no geometry here.
            filter.data = nlohmann::json{{"mesh", {{"$builtin", std::string(name)}}}};
            TemplateNode::ComponentData renderer;
            renderer.type = std::string(MeshRenderer::kClassName);
            slot->root.components = {filter, renderer};
            KeepAsset(slot);
        }
        return slot.get();
    }
    return nullptr;
}

}  // namespace engine
