/*
 * Places a world-space canvas before the main camera and sorts 3D UI into numbered layers below
 * it. Start places the root once; later camera movement is followed only when SyncRotation is
 * called again. Set3DUI and ShowLayer both reach their layer through getLayer, so either can be
 * the call that creates it.
 */
#include "render/cameras/UI3DRoot.h"

#include <string>

#include "render/cameras/CameraManager.h"
#include "engine/render/LayerMask.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace vaskor::render {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

void UI3DRoot::Start() {
    transform()->SetLocalScale({kRootScale, kRootScale, kRootScale});
    sInstance = engine::Ref<UI3DRoot>(this);
    canvas_ = engine::Ref<engine::ui::Canvas>(gameObject()->GetComponent<engine::ui::Canvas>());
    if (auto* c = canvas_.get()) c->set_renderMode(engine::ui::RenderMode::WorldSpace);
    SyncRotation();
}

void UI3DRoot::SyncRotation() {
    engine::ui::Canvas* c = canvas_.get();
    if (!c) return;
    engine::Camera* cam = CameraManager::Instance().Main();
    if (!cam) return;
    c->worldCamera = engine::Ref<engine::Object>(cam);
    Transform* camTf = cam->transform();
    transform()->SetRotation(camTf->rotation());
    // Copying the rotation keeps the canvas parallel to the view. A camera at (0, 1, 0) facing +z
    // puts the root at (0, 1, 3).
    transform()->SetPosition(camTf->position() + camTf->forward() * kDistance);
}

void UI3DRoot::Set3DUI(GameObject* go, int layer) {
    if (!engine::IsAlive(go)) return;
    Set3DUI(go->transform(), layer);
}

void UI3DRoot::Set3DUI(Transform* tf, int layer) {
    if (!engine::IsAlive(tf)) return;
    GameObject* layerObject = getLayer(layer);
    tf->SetParent(layerObject->transform(), false);
    // Scale and rotation are overwritten but no position is set here, so an exact place needs
    // SetUIPosition after this call.
    tf->SetLocalScale(Vector3::one());
    tf->SetLocalRotation(Quaternion());
    tf->gameObject()->set_layer(engine::LayerMask::NameToLayer("UI3D"));
}

GameObject* UI3DRoot::getLayer(int layer) {
    auto known = mUILayers.find(layer);
    // A remembered layer object may have been destroyed; its handle then gives null, the search
    // goes on, and the entry is replaced at the end.
    if (known != mUILayers.end())
        if (GameObject* go = known->second.get()) return go;

    const std::string name = std::string(LayerName) + std::to_string(layer);
    GameObject* go = nullptr;
    if (Transform* child = transform()->Find(name)) {
        // A child found by name is taken as it is: no canvas, sorting order or engine layer is set
        // on it.
        go = child->gameObject();
    } else {
        go = engine::ui::CreateUIObject(name, transform());
        Transform* t = go->transform();
        t->SetLocalPosition(Vector3::zero());
        t->SetLocalScale(Vector3::one());
        t->SetLocalRotation(Quaternion());
        t->SetSiblingIndex(layer);
        go->set_layer(engine::LayerMask::NameToLayer("UI3D"));
        auto* c = go->AddComponent<engine::ui::Canvas>();
        c->set_overrideSorting(true);
        // Layer 2 gets order 60 and layer 3 gets 90, leaving 61 to 89 for canvases nested in layer
        // 2.
        c->set_sortingOrder(layer * LayerSortOrderInterval);
        c->set_sortingLayerName("Default");
        go->AddComponent<engine::ui::GraphicRaycaster>();
    }
    mUILayers[layer] = engine::Ref<GameObject>(go);
    return go;
}

void UI3DRoot::ShowLayer(int layer, bool show) {
    // Hiding a layer that does not exist yet creates it with its canvas disabled, so objects added
    // later stay hidden until it is shown.
    GameObject* go = getLayer(layer);
    auto* c = go->GetComponent<engine::ui::Canvas>();
    if (!c) return;
    c->set_enabled(show);
    if (auto* raycaster = go->GetComponent<engine::ui::GraphicRaycaster>()) raycaster->set_enabled(show);
}

void UI3DRoot::SetUIPosition(Transform* ui, float x, float y, float z, bool resetLocalPosZ) {
    if (!engine::IsAlive(ui)) return;
    const Vector3 world{x, y, z};
    if (!resetLocalPosZ) {
        ui->SetPosition(world);
        return;
    }
    Transform* parent = ui->parent();
    Vector3 local = parent ? parent->InverseTransformPoint(world) : world;
    // Under an unrotated parent of scale 1 at (0, 0, 3), world (1, 2, 5) becomes local (1, 2, 2),
    // then (1, 2, 0), which is world (1, 2, 3).
    local.z = 0;
    ui->SetLocalPosition(local);
}

}  // namespace vaskor::render
