#pragma once
// The object's component of class T, added when it has none.

#include "engine/GameObject.h"

namespace vaskor::worldmap {

template <class T>
T* EnsureComponent(engine::GameObject* obj) {
    T* c = obj->GetComponent<T>();
    return c ? c : obj->AddComponent<T>();
}

}  // namespace vaskor::worldmap
