#pragma once
// One hex map over the terrain, for the prototype's development scene: the
// map area, the projector that overlays the grid, the road cells (the
// objArea of the HexMapEditor.MapNode on the child "road") and two node
// containers, the interaction nodes under "Interaction" and the unlock
// areas under "Unlock", with the operations editing tools call to fill,
// edit and redraw them. No client code creates or calls it.
//
// The projector is centred 50 units above the map with an orthographic
// size of half the map's side; its material gets "_HexVector" = (cell
// size, 0, map size, 0) and "_MainTex" = the overlay texture (the content's
// projector shader draws the grid from these two).
//
// Template form (every key optional; references as TemplateFields.h reads them):
//   {"mapSizeSet": {"mapSize": 4, "offset": 1, "origin": [-2, -2], "size": 1,
//                   "flat": true, "rowCol": [4, 4]},
//    "projector": {"$object": "..", "$component": "Engine.Projector"},
//    "Player": {"$object": ".."}, "dot": {"$asset": ".."},
//    "ShowModel": true, "showHex": true, "index": 0, "sceneID": 0,
//    "sceneName": "", "defaultUnlockArea": 0}
// A value of the wrong shape is logged and leaves the setting as it was; a
// "mapSizeSet" that cannot be laid out as a grid (a_MapSizeSet::Check: a
// cell size of 0, values that are not finite, ...) is refused whole with
// its reason, as RedrawMapByData refuses such a set.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "authoring/hexmap/a_Layout.h"
#include "authoring/hexmap/a_MapDataContainer.h"
#include "authoring/hexmap/a_MapNode.h"
#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/TemplateFields.h"
#include "engine/MathInt.h"
#include "engine/render/Projector.h"

namespace vaskor::authoring::hexmap::HexMapEditor {

class a_AdditionalMapStream final : public engine::MonoBehaviour, public a_IValid {
    ENGINE_CLASS("HexMapEditor.a_AdditionalMapStream")
public:
    static constexpr float kProjectorHeight = 50;

    a_MapSizeSet mapSizeSet;
    engine::Ref<engine::Projector> projector;
    engine::Ref<engine::GameObject> Player;  // for the scene; not read here
    engine::Ref<engine::Object> dot;         // for the scene; not read here
    bool ShowModel = true;
    bool showHex = true;
    int32_t index = 0;
    int32_t sceneID = 0;
    std::string sceneName;
    int32_t defaultUnlockArea = 0;

    // Built from mapSizeSet on first use.
    const a_Layout& Layout();
    void SetLayout(const a_Layout& layout);
    // Built by CreatTex(Layout().Rect()) on first use.
    engine::Texture2D* Tex();
    a_MapDataContainer& Interaction();
    a_MapDataContainer& Unlock();
    engine::Transform* roadParent();
    // The road node (valid after a redraw).
    MapNode* road() const { return road_.get(); }
    bool IsValid() const override { return true; }

    void ApplyTemplateData(const nlohmann::json& fields, const engine::TemplateScope& scope) override;

    void Init() { RedrawMapByCube(); }
    void RedrawMapByCube();
    void RedrawMapByData(std::string sceneName, int32_t index, int32_t sceneID, int32_t defaultUnlockArea,
                         a_MapSizeSet mapSizeSet, const std::vector<engine::Vector3Int>& road,
                         const std::vector<a_MapNode>& unlockNode, const std::vector<a_MapNode>& childNode);
    void RedrawMapByOffset() { ReFreshChild(); }
    void ResetMapData();
    void ReFreshProjector();
    void ReFreshChild();

    int32_t CreatNodeData(const a_MapNode& data) { return Interaction().Creat(data); }
    void RemoveNodeData(int32_t i) { Interaction().DeleteByIndex(i); }
    void RenameNodeData(int32_t i, const std::string& name) { Interaction().OnNodeNameChange(i, name); }
    MapNode* CreatTempNodeData(int32_t i) { return Interaction().CreatTempNodeData(i); }
    MapNode* GetNode(engine::Vector3Int cell) { return Interaction().GetNodeByPos(cell); }
    MapNode* GetNode(int32_t i) { return Interaction().GetNodeByIndex(i); }
    int32_t CreatUnlockData(const a_MapNode& data) { return Unlock().Creat(data); }
    void RemoveUnlockData(int32_t i) { Unlock().DeleteByIndex(i); }
    // The unlock node at index takes `area` (offsets from its cell); every
    // other unlock node gives those cells up, so a cell belongs to one
    // unlock area at a time.
    void SetUnlockArea(int32_t i, const std::vector<engine::Vector3Int>& area);

    void SetModleVisible(bool visible);
    void SetPorjectVisible(bool visible);

    // A square of 2^n texels, 2^n the first power of two at or above the
    // larger of the rectangle's x and y maxima (1 x 1 when both are 1 or
    // less), point filtered, every texel (0, 1, 0, 0), applied.
    static engine::Texture2D* CreatTex(const engine::RectInt& rect);

protected:
    void Start() override { RedrawMapByCube(); }
    void OnDestroy() override;

private:
    // A fresh layout from mapSizeSet, handed to both containers.
    void NewLayout();

    std::optional<a_Layout> layout_;
    engine::Ref<engine::Texture2D> tex_;
    engine::Ref<engine::Transform> roadParent_;
    engine::Ref<MapNode> road_;
    std::unique_ptr<a_MapDataContainer> interaction_;
    std::unique_ptr<a_MapDataContainer> unlock_;
};

}  // namespace vaskor::authoring::hexmap::HexMapEditor
