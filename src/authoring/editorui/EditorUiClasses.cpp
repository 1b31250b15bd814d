/*
 * Registers the editor's UI component types with ComponentFactory, one call per type.
 * RegisterEditorUiClasses has to run before a template that names one of these types is built. A
 * new component needs its header included here and a Register line of its own.
 */
#include "authoring/editorui/EditorUiClasses.h"

#include "authoring/editorui/AdventureMapEditorPanel.h"
#include "authoring/editorui/AlterMapNodeWindow.h"
#include "authoring/editorui/DragWindow.h"
#include "authoring/editorui/LoadMapDataWindow.h"
#include "authoring/editorui/MapAreaEditorPanel.h"
#include "authoring/editorui/MapAreaList.h"
#include "authoring/editorui/MapAreaRows.h"
#include "authoring/editorui/MapMenuItem.h"
#include "authoring/editorui/MapMenuPanel.h"
#include "authoring/editorui/MapNodeEditorPanel.h"
#include "authoring/editorui/MapNodeList.h"
#include "authoring/editorui/MapNodeMenu.h"
#include "authoring/editorui/MapObjectWindows.h"
#include "authoring/editorui/MapTriggerEditorPanel.h"
#include "authoring/editorui/MapTriggerList.h"
#include "authoring/editorui/NewMapDataWindow.h"
#include "authoring/editorui/NewMapNodeWindow.h"
#include "authoring/editorui/NodeInfoTool.h"
#include "authoring/editorui/RecyclingListView.h"
#include "authoring/editorui/SaveMapDataWindow.h"
#include "authoring/editorui/TextListItem.h"
#include "authoring/editorui/UIBase.h"
#include "authoring/editorui/UIDrag.h"
#include "authoring/editorui/UIRecover.h"
#include "engine/ComponentFactory.h"

namespace vaskor::tools {

void RegisterEditorUiClasses() {
    // The frame.
    engine::ComponentFactory::Register<UIBase>();
    engine::ComponentFactory::Register<UIDrag>();
    engine::ComponentFactory::Register<UIRecover>();
    // Works together with UIDrag above: this class only reacts to OnDrag, and the pointer
    // positions reach it through that component.
    engine::ComponentFactory::Register<DragWindow>();
    engine::ComponentFactory::Register<RecyclingListView>();
    // The row base type that select handlers receive. The area handlers cast it to their own row
    // type, so selecting a plain ListItem there does nothing.
    engine::ComponentFactory::Register<ListItem>();
    // The main panel.
    engine::ComponentFactory::Register<AdventureMapEditorPanel>();
    // The node and trigger panels with their lists.
    engine::ComponentFactory::Register<MapNodeEditorPanel>();
    engine::ComponentFactory::Register<MapNodeList>();
    engine::ComponentFactory::Register<MapNodeItem>();
    engine::ComponentFactory::Register<NodeInfoTool>();
    engine::ComponentFactory::Register<NodeInfoCell>();
    engine::ComponentFactory::Register<MapTriggerEditorPanel>();
    engine::ComponentFactory::Register<MapTriggerList>();
    engine::ComponentFactory::Register<MapTriggerItem>();
    // The menus and dialogs.
    engine::ComponentFactory::Register<NewMapDataWindow>();
    engine::ComponentFactory::Register<LoadMapDataWindow>();
    engine::ComponentFactory::Register<SaveMapDataWindow>();
    engine::ComponentFactory::Register<NewMapNodeWindow>();
    engine::ComponentFactory::Register<AlterMapNodeWindow>();
    engine::ComponentFactory::Register<NewMapObjectWindow>();
    engine::ComponentFactory::Register<AlterMapObjectWindow>();
    engine::ComponentFactory::Register<MapMenuPanel>();
    // A new item has no action yet: clicks do nothing until Setup has given it a callback.
    engine::ComponentFactory::Register<MapMenuItem>();
    engine::ComponentFactory::Register<MapNodeMenu>();

    // The area mode: the area editor panel, the area list and their rows.
    engine::ComponentFactory::Register<TextListItem>();
    // This panel and MapAreaList below do not call each other's methods; renaming an area reaches
    // the list as an UPDATE_MAP_AREA_LIST event.
    engine::ComponentFactory::Register<MapAreaEditorPanel>();
    engine::ComponentFactory::Register<MapAreaList>();
    // The four row types from here on each accept one value type and ignore others, so a view's
    // row template has to match the data that the view is given.
    engine::ComponentFactory::Register<MapAreaItem>();
    engine::ComponentFactory::Register<MapConditionItem>();
    engine::ComponentFactory::Register<MapCloudItem>();
    engine::ComponentFactory::Register<MapScopeItem>();
}

}  // namespace vaskor::tools
