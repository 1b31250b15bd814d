#pragma once
// The remote-image loader component on the application object. Built so far:
// its one instance (the environment step adds it once); the downloads come
// with the remote-icon widgets.

#include "engine/Component.h"
#include "engine/ComponentFactory.h"

namespace vaskor::ui {

class LoadIcon : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.LoadIcon")
public:
    static LoadIcon* Instance() { return instance_.get(); }

protected:
    void Awake() override { instance_ = engine::Ref<LoadIcon>(this); }
    void OnDestroy() override {
        if (instance_.get() == this) instance_.reset();
    }

private:
    static inline engine::Ref<LoadIcon> instance_;
};

}  // namespace vaskor::ui
