#pragma once
// The editor's event ids and the payload records its bus carries.

#include <any>
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace vaskor::tools {

// Ids of the editor bus (EventManager). Ids without a sender are kept: they
// fix the numbering of the ones after them.
enum class Events : int32_t {
    UI_OPEN = 0,
    UI_CLOSE = 1,
    UI_CLOSE_ALL = 2,
    Editor_Export_Data = 3,
    Editor_Import_Data = 4,
    Editor_LoadScene = 5,
    Editor_Mode_Change = 6,
    EDITOR_SCENE_LOADED = 7,
    Map_Grid_Click = 8,
    Map_New_Node = 9,
    Map_New_Object = 10,
    MAP_NODE_CLICK = 11,
    Camera_Move_To = 12,
    MENU_NEW_MAP_NODE = 13,
    MENU_ALTER_MAP_NODE = 14,
    MENU_NEW_MAP_OBJECT = 15,
    MENU_DEL_MAP_OBJECT = 16,
    MENU_ALTER_MAP_OBJECT = 17,
    UI_NODE_LIST_UPDATE = 18,
    MAPTRIGGER_EDITOR_AREA = 19,
    Map_Trigger_Update = 20,
    CREATE_MAP_NODE = 21,
    ALTER_MAP_NODE = 22,
    EDITOR_MAP_TRIGGER = 23,
    SELECT_MAP_AREA = 24,
    REMOVE_MAP_AREA = 25,
    UPDATE_MAP_AREA_LIST = 26,
    ADD_MAP_AREA_SCOPE = 27,
    DEL_MAP_AREA_SCOPE = 28,
};

// Marker base of every payload record.
class IEvent {
public:
    virtual ~IEvent() = default;
};

// The scene to load (Editor_LoadScene).
class LoadEvent : public IEvent {
public:
    explicit LoadEvent(std::string resName) : resName(std::move(resName)) {}
    std::string resName;
};

// One of an object, a text or a number; each constructor sets exactly one.
class ObjEvent : public IEvent {
public:
    explicit ObjEvent(std::any obj) : obj(std::move(obj)) {}
    explicit ObjEvent(std::string type) : type(std::move(type)) {}
    explicit ObjEvent(const char* type) : type(type) {}  // a text, not an object
    explicit ObjEvent(int32_t state) : state(state) {}
    std::any obj;
    std::string type;
    int32_t state = 0;
};

// The window to open or close (UI_OPEN, UI_CLOSE): its name, the anchored
// position to open at and the object handed to the window.
class UIEvent : public IEvent {
public:
    explicit UIEvent(std::string name) : name(std::move(name)) {}
    UIEvent(std::string name, std::any obj) : name(std::move(name)), obj(std::move(obj)) {}
    UIEvent(std::string name, engine::Vector3 pos) : pos(pos), name(std::move(name)) {}
    UIEvent(std::string name, engine::Vector3 pos, std::any obj) : pos(pos), name(std::move(name)), obj(std::move(obj)) {}
    engine::Vector3 pos;
    std::string name;
    std::any obj;
};

class MapGridEvent : public IEvent {
public:
    MapGridEvent(int32_t row, int32_t col) : row(row), col(col) {}
    int32_t row;
    int32_t col;
};

class MapNodeEvent : public IEvent {
public:
    MapNodeEvent(int32_t id, std::string name, int32_t triggerType, int32_t nodeType)
        : id(id), name(std::move(name)), triggerType(triggerType), nodeType(nodeType) {}
    int32_t id;
    std::string name;
    int32_t triggerType;
    int32_t nodeType;
};

class MapNodeEvent2 : public IEvent {
public:
    explicit MapNodeEvent2(int32_t id) : id(id) {}
    int32_t id;
};

// A component with no behaviour that nothing attaches; kept so that scenes
// naming it still build.
class MapObjectEvent : public engine::MonoBehaviour {
public:
    static constexpr std::string_view kClassName = "com.vaskor.tools.MapObjectEvent";
    std::string_view ClassName() const override { return kClassName; }
};

}  // namespace vaskor::tools
