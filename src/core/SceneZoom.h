#pragma once
// Camera zoom limits that scripts store for themselves; nothing in the client
// reads them. Main thread only.

#include "engine/Object.h"

namespace vaskor::core {

class SceneZoom {
public:
    float maxZoomSize = 20;
    float minZoomSize = 3;
    float curZoomSize = 3;

    static SceneZoom& Instance() {
        static SceneZoom instance;
        return instance;
    }
    void SetZoomLimitSize(float maxSize, float minSize) {
        maxZoomSize = maxSize;
        minZoomSize = minSize;
    }
    void SetCurZoomSize(float size) { curZoomSize = size; }
};

// Null-safe destroy of an engine object.
class ObjectUtil {
public:
    static void Destroy(engine::Object* obj) {
        if (obj) engine::Object::Destroy(obj);
    }
};

}  // namespace vaskor::core
