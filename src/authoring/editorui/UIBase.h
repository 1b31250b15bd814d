#pragma once
// The base of every window of the map editor (the dialogs, menus and the
// node-dragging window the UI manager opens by name) and of its main panel.
// Every operation is empty here.
//
// `obj` is whatever the opener handed over: a MapNode*, a MapGrid*, a
// MapAreaData handle or nothing; a window takes what it knows and ignores
// the rest. Screen positions have z = 0.

#include <any>
#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"

namespace vaskor::tools {

class UIBase : public engine::MonoBehaviour {
public:
    static constexpr std::string_view kClassName = "com.vaskor.tools.UIBase";
    std::string_view ClassName() const override { return kClassName; }

    virtual void Init(const std::any& obj) {}
    virtual void Dispose() {}
    virtual void OnDragBegin(engine::Vector3 screenPos) {}
    virtual void OnDrag(engine::Vector3 screenPos) {}
    virtual void OnDragEnd(engine::Vector3 screenPos) {}
};

// The object an `any` holds when it holds a T* (a live one); nullptr
// otherwise.
template <class T>
T* AnyAs(const std::any& obj) {
    if (auto* p = std::any_cast<T*>(&obj)) return engine::IsAlive(*p) ? *p : nullptr;
    return nullptr;
}

}  // namespace vaskor::tools
