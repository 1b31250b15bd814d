#pragma once
// A plain wrapper around one scene object of the editor (the base of the
// map's object and trigger wrappers). The wrapper does not own the object
// in the C++ sense: the object lives until Dispose (or until the scene that
// holds it goes), and every handle reads as none after that.

#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace vaskor::tools {

class BaseGameObject {
public:
    virtual ~BaseGameObject() = default;

    // Creates a new root scene object with that name and keeps it.
    void Init(std::string name);
    // Makes `t` the object's parent, then puts the object on the parent's
    // origin: local position and rotation zero, local scale one.
    void SetParent(engine::Transform* t);

    engine::Vector3 localPosition() const;
    void set_localPosition(engine::Vector3 p);
    engine::Vector3 position() const;
    void set_position(engine::Vector3 p);
    void set_localScale(engine::Vector3 s);
    void set_localEulerAngles(engine::Vector3 e);

    // Whether the object itself is active (not its parents).
    bool visible() const;
    void set_visible(bool v);

    // Destroys the scene object with its children (at the end of the frame).
    virtual void Dispose();

    engine::Ref<engine::GameObject> gameObject;
    engine::Ref<engine::Transform> transform;
    engine::Ref<engine::Transform> mParent;
};

}  // namespace vaskor::tools
