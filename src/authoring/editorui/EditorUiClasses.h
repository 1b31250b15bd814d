#pragma once
// The map editor's UI components, made creatable by class name for the
// editor's scene and window templates.

namespace vaskor::tools {

void RegisterEditorUiClasses();

}  // namespace vaskor::tools
