/*
 * Mirrors the cell weights of a grid onto labelled quads and tints the labels along a path. The
 * constructor fills the board through SetCell, which takes a quad from getObj when the slot is
 * empty and otherwise only rewrites the label. Lookups go through the _map slots, where a null
 * handle means no quad. The finder is held by a plain pointer, so it must outlive calls to
 * SetCell.
 */
#include "worldmap/AStarDebug.h"

#include <memory>
#include <string>

#include "engine/Assets.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "worldmap/AStar.h"

namespace vaskor::worldmap {

AStarDebug::AStarDebug(AStar& aStar, uint32_t seed)
    : _aStar(&aStar), _map(static_cast<size_t>(kSide) * kSide), rng_(seed) {
    ShowMapGrid();
}

AStarDebug::~AStarDebug() {
    // Walks made_ rather than _map, so quads handed out directly by getObj are destroyed too;
    // handles that already read null are skipped.
    for (auto& q : made_)
        if (engine::GameObject* go = q.get()) engine::Object::Destroy(go);
}

bool AStarDebug::OnBoard(int x, int z) const {
    // Both limits apply: on a 100 x 20 grid (59, 19) is on the board, while (60, 0) fails the side
    // limit and (0, 20) the grid's.
    return x >= 0 && z >= 0 && x < kSide && z < kSide && _aStar->Contains(x, z);
}

engine::GameObject* AStarDebug::getObj() {
    while (!_objects.empty()) {
        engine::GameObject* go = _objects.back().get();
        _objects.pop_back();
        if (go) return go;
    }
    engine::GameObject* quad = engine::GameObject::Create("Quad");
    quad->transform()->SetLocalScale({0.1f, 0.1f, 0.1f});
    quad->transform()->SetLocalRotation(engine::Quaternion::Euler(45, 0, 0));
    auto* renderer = quad->AddComponent<engine::MeshRenderer>();
    auto material = std::make_shared<engine::Material>();
    material->set_name("AStarDebugCell");
    material->SetColor("_Color", kCellColor);
    renderer->set_sharedMaterial(engine::KeepAsset(material));
    engine::GameObject* labelObj = engine::GameObject::Create("Text");
    labelObj->transform()->SetParent(quad->transform(), false);
    labelObj->transform()->SetLocalPosition({-0.4f, 0.6f, 0});
    labelObj->AddComponent<engine::TextMesh>()->set_characterSize(0.5f);
    made_.emplace_back(quad);
    return quad;
}

void AStarDebug::ShowMapGrid() {
    for (int x = 0; x < kSide; ++x)
        for (int z = 0; z < kSide; ++z)
            if (OnBoard(x, z)) SetCell(x, z);
}

void AStarDebug::SetCell(int x, int z) {
    if (!OnBoard(x, z)) return;
    auto& slot = _map[static_cast<size_t>(x) * kSide + z];
    engine::GameObject* quad = slot.get();
    // The colour is set again here because getObj may return an idle quad. Cell (3, 7) uses slot 3
    // * 60 + 7 = 187.
    if (!quad) {
        quad = getObj();
        quad->set_name(std::to_string(x) + "_" + std::to_string(z));
        quad->transform()->SetPosition({x * 0.1f, 0, z * 0.1f});
        if (auto* r = quad->GetComponent<engine::Renderer>())
            if (auto* m = dynamic_cast<engine::Material*>(r->sharedMaterial())) m->SetColor("_Color", kCellColor);
        slot = engine::Ref<engine::GameObject>(quad);
    }
    if (engine::TextMesh* label = Label(x, z))
        label->set_text(std::to_string(_aStar->GetCellWeight(x, z)));
}

engine::GameObject* AStarDebug::Quad(int x, int z) const {
    if (x < 0 || z < 0 || x >= kSide || z >= kSide) return nullptr;
    return _map[static_cast<size_t>(x) * kSide + z].get();
}

engine::TextMesh* AStarDebug::Label(int x, int z) const {
    engine::GameObject* quad = Quad(x, z);
    return quad ? quad->GetComponentInChildren<engine::TextMesh>(true) : nullptr;
}

void AStarDebug::ShowPath(const AStarNode* node) {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // Drawn before the null check, so a call without a path still advances the generator.
    const engine::Color color(unit(rng_), unit(rng_), unit(rng_), 1.0f);
    if (!node) return;
    if (engine::TextMesh* label = Label(node->x(), node->z())) label->set_color(color);
    // The following nodes: each one that has a next node (the path's last
    // node keeps its colour).
    std::shared_ptr<AStarNode> next = node->parentNode();
    // Looks one node ahead to spot the end: for A, B, C, D it colours B and C, then stops at D.
    // With two nodes only the first is coloured.
    while (next) {
        std::shared_ptr<AStarNode> after = next->parentNode();
        if (!after) break;
        if (engine::TextMesh* label = Label(next->x(), next->z())) label->set_color(color);
        next = std::move(after);
    }
}

}  // namespace vaskor::worldmap
