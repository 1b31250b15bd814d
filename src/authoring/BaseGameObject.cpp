/*
 * Wraps a scene object behind handles that can turn empty at any time. Init creates the object and
 * fills the handles; the other methods fetch the pointer first and, when it is none, do nothing or
 * answer zero or false. Callers therefore need no check of their own before Init or once the
 * object is destroyed.
 */
#include "authoring/BaseGameObject.h"

namespace vaskor::tools {

void BaseGameObject::Init(std::string name) {
    engine::GameObject* go = engine::GameObject::Create(std::move(name));
    gameObject = go;
    transform = go->transform();
}

// The parent is remembered even when there is no object to attach. The local values are set after
// the attachment because they are relative to the new parent, and re-parenting could change values
// set earlier.
void BaseGameObject::SetParent(engine::Transform* t) {
    mParent = t;
    engine::Transform* self = transform.get();
    if (!self) return;
    self->SetParent(t);
    self->SetLocalScale(engine::Vector3::one());
    self->SetLocalRotation(engine::Quaternion::identity());
    self->SetLocalPosition(engine::Vector3::zero());
}

engine::Vector3 BaseGameObject::localPosition() const {
    engine::Transform* t = transform.get();
    return t ? t->localPosition() : engine::Vector3::zero();
}

void BaseGameObject::set_localPosition(engine::Vector3 p) {
    if (engine::Transform* t = transform.get()) t->SetLocalPosition(p);
}

engine::Vector3 BaseGameObject::position() const {
    engine::Transform* t = transform.get();
    return t ? t->position() : engine::Vector3::zero();
}

void BaseGameObject::set_position(engine::Vector3 p) {
    if (engine::Transform* t = transform.get()) t->SetPosition(p);
}

void BaseGameObject::set_localScale(engine::Vector3 s) {
    if (engine::Transform* t = transform.get()) t->SetLocalScale(s);
}

void BaseGameObject::set_localEulerAngles(engine::Vector3 e) {
    if (engine::Transform* t = transform.get()) t->SetLocalEulerAngles(e);
}

bool BaseGameObject::visible() const {
    engine::GameObject* go = gameObject.get();
    return go && go->activeSelf();
}

void BaseGameObject::set_visible(bool v) {
    if (engine::GameObject* go = gameObject.get()) go->SetActive(v);
}

void BaseGameObject::Dispose() {
    if (engine::GameObject* go = gameObject.get()) engine::Object::Destroy(go);
}

}  // namespace vaskor::tools
