#include "authoring/editorui/EditorUiClasses.h"

#include "authoring/editorui/DragWindow.h"
#include "authoring/editorui/MapAreaEditorPanel.h"
#include "authoring/editorui/MapAreaList.h"
#include "authoring/editorui/MapAreaRows.h"
#include "authoring/editorui/RecyclingListView.h"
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
    engine::ComponentFactory::Register<DragWindow>();
    engine::ComponentFactory::Register<RecyclingListView>();
    engine::ComponentFactory::Register<ListItem>();

    // The area mode: the area editor panel, the area list and their rows.
    engine::ComponentFactory::Register<TextListItem>();
    engine::ComponentFactory::Register<MapAreaEditorPanel>();
    engine::ComponentFactory::Register<MapAreaList>();
    engine::ComponentFactory::Register<MapAreaItem>();
    engine::ComponentFactory::Register<MapConditionItem>();
    engine::ComponentFactory::Register<MapCloudItem>();
    engine::ComponentFactory::Register<MapScopeItem>();
}

}  // namespace vaskor::tools
