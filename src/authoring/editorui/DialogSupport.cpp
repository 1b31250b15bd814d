/*
 * Turns window requests into bus events and guards widget calls against missing widgets.
 * OpenWindow and CloseWindow touch no window themselves: each builds a UIEvent on its stack and
 * dispatches the address, so a pointer kept past the call would dangle.
 */
#include "authoring/editorui/DialogSupport.h"

#include <string>

#include "authoring/EventManager.h"
#include "authoring/Events.h"

namespace vaskor::tools {

void OpenWindow(std::string_view name, engine::Vector3 pos, std::any obj) {
    UIEvent e{std::string(name), pos, std::move(obj)};
    EventManager::I().Dispatch(Events::UI_OPEN, &e);
}

void CloseWindow(std::string_view name) {
    UIEvent e{std::string(name)};
    EventManager::I().Dispatch(Events::UI_CLOSE, &e);
}

void Refocus(engine::ui::InputField* field) {
    if (engine::IsAlive(field)) field->ActivateInputField();
}

void OnClick(engine::ui::Button* button, std::function<void()> fn) {
    if (engine::IsAlive(button)) button->onClick.AddListener(std::move(fn));
}

void Refill(engine::ui::Dropdown* dd, const std::vector<std::string>& options) {
    if (!engine::IsAlive(dd)) return;
    dd->ClearOptions();
    dd->AddOptions(options);
}

}  // namespace vaskor::tools
