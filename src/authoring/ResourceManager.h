#pragma once
// The holder of the editor's shared templates: the cell template that every
// grid, area, shape, ring and trigger cell is copied from, and a cloud
// template. Made on first use (not by the launcher); Init asks the editor's
// loader for the cell template, which it never yields, so pfGrid stays none
// until someone sets it.
//
// A template is a template asset (a Prefab) or a scene object built from an
// authored form; the holder keeps an asset alive while it holds it.

#include <memory>
#include <string_view>

#include "authoring/Singleton.h"
#include "engine/Object.h"

namespace vaskor::tools {

class ResourceManager : public Singleton<ResourceManager> {
public:
    static constexpr std::string_view kGridTemplatePath =
        "Assets/Tools/AdventureMapEditor/Prefabs/Adventure_plane666.prefab";

    engine::Object* pfGrid() const { return grid_.get(); }
    void set_pfGrid(engine::Object* t);
    engine::Object* pfCloud() const { return cloud_.get(); }
    void set_pfCloud(engine::Object* t);

protected:
    void Init() override;
    void Dispose() override {}

private:
    struct Held {
        engine::Ref<engine::Object> ref;
        std::shared_ptr<engine::Object> share;  // assets only
        engine::Object* get() const { return ref.get(); }
        void Set(engine::Object* t);
    };
    Held grid_, cloud_;
};

}  // namespace vaskor::tools
