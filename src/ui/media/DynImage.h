#pragma once
// A UI image whose sprite comes from the on-demand asset manager by GUID.
// It shows the manager's default sprite at once; the asset's sprite replaces
// it when it arrives (at once, after a load, or after its bundle was
// downloaded), unless something else was shown meanwhile. It holds at most
// one counted reference on the record, from the arrival to its destruction.

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/ComponentFactory.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Sprite;
}
namespace vaskor::content {
class DynAssetInfo;
}

namespace vaskor::ui {

class DynImage final : public engine::ui::Image {
    ENGINE_CLASS("Vaskor.DynImage")
public:
    std::string ImageGUID;
    engine::Sprite* cacheSprite() const;
    // The record while it is known (looked up again through the manager).
    content::DynAssetInfo* dynAsset() const;

    // Fields: the image's and "ImageGUID".
    void ApplySerializedFields(const nlohmann::json& j) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnArrive(engine::Object* asset);
    std::string dynGuid_;  // the record's GUID once looked up
    engine::Ref<engine::Object> cacheSprite_;
};

}  // namespace vaskor::ui
