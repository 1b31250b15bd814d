#include "authoring/editorui/EditorUiClasses.h"

#include "authoring/editorui/DragWindow.h"
#include "authoring/editorui/RecyclingListView.h"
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
}

}  // namespace vaskor::tools
