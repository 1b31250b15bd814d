/*
 * Defines the Start shared by both object dialogs and instantiates it for their two names, as the
 * header only declares it.
 */
#include "authoring/editorui/MapObjectWindows.h"

#include "authoring/editorui/DialogSupport.h"

namespace vaskor::tools {

template <const std::string_view& Name>
void MapObjectWindow<Name>::Start() {
    OnClick(btnClose.get(), [] { CloseWindow(Name); });
    OnClick(btnConfirm.get(), [this] { OnConfirm(); });
}

template class MapObjectWindow<kNewMapObjectWindowName>;
template class MapObjectWindow<kAlterMapObjectWindowName>;

}  // namespace vaskor::tools
