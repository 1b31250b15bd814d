#pragma once
// Small data components of map scene objects, filled by their templates and
// read and written by scripts, so a script holding a scene object can tell
// what it is: a building, an NPC, a stage of the exploration map or a guild
// flag. No behaviour beyond the fields.

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/render/Renderer.h"

namespace vaskor::worldmap {

class BuildInfo final : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.BuildInfo")
public:
    std::string buildingIndex;  // empty, never absent
    int32_t objType = 0;
    int32_t state = 0;
};

class NpcInfo final : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.NpcInfo")
public:
    int32_t NpcId = 0;
};

class AdventureStage final : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.AdventureStage")
public:
    int32_t stageType = 0;
    int32_t campaignId = 0;
    int32_t sceneId = 0;
    int32_t groupId = 0;
    int32_t stageId = 0;
    engine::Ref<engine::GameObject> stageObj;
};

class UnionFlagObject final : public engine::MonoBehaviour {
    ENGINE_CLASS("UnionFlagObject")
public:
    engine::Ref<engine::Renderer> FlagRenderer;
};

}  // namespace vaskor::worldmap
