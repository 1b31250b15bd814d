#pragma once
// A scene debug component that labels one cell object: its index (red for
// an obstacle, green otherwise), its terrain and its surface, and shows one
// of its materials.
//
// Template fields (optional): "terrainText", "surfaceText", "indexText":
// paths of child objects (from this object) carrying a text label, resolved
// when the component wakes.

#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class TextMesh;
}

namespace vaskor::worldmap {

class GridController : public engine::MonoBehaviour {
    ENGINE_CLASS("GridController")
public:
    engine::Ref<engine::TextMesh> terrainText;
    engine::Ref<engine::TextMesh> surfaceText;
    engine::Ref<engine::TextMesh> indexText;
    std::vector<engine::Ref<engine::Material>> materials;

    void SetIndex(const std::string& text, bool isObstacle);
    // "地形:" followed by the text, in that colour.
    void SetTerrain(const std::string& text, engine::Color color);
    // "地表:" followed by the text, in that colour.
    void SetSurface(const std::string& text, engine::Color color);
    // materials[index] as the object's shared material; nothing outside the array.
    void SetColor(int index);

    void ApplyTemplateData(const nlohmann::json& fields) override;

    static constexpr engine::Color kObstacle{1, 0, 0, 1};
    static constexpr engine::Color kFree{0, 1, 0, 1};

protected:
    void Awake() override;

private:
    std::string terrainPath_, surfacePath_, indexPath_;
};

}  // namespace vaskor::worldmap
