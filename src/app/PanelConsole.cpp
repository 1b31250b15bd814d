#include "app/PanelConsole.h"

#include <vector>

#include "engine/Console.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace vaskor::app {

std::string HierarchyPath(const engine::GameObject* go) {
    std::vector<const engine::GameObject*> chain;
    for (const engine::Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) chain.push_back(t->gameObject());
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += (*it)->name();
    }
    return path;
}

std::string PanelBlock(engine::GameObject* panel, std::string_view id) {
    std::string out = "[Panel] ";
    out += id;
    if (panel) {
        out += ' ';
        out += panel->name();
    }
    out += '\n';
    if (panel) {
        for (engine::ui::Text* t : panel->GetComponentsInChildren<engine::ui::Text>(false)) {
            if (!t->isActiveAndEnabled() || t->text().empty()) continue;
            out += "  text   " + HierarchyPath(t->gameObject()) + ": " + t->text() + '\n';
        }
        for (engine::ui::Button* b : panel->GetComponentsInChildren<engine::ui::Button>(false)) {
            if (!b->isActiveAndEnabled()) continue;
            out += "  button " + HierarchyPath(b->gameObject()) + '\n';
        }
    }
    out += "[/Panel]";
    return out;
}

void PrintPanelBlock(engine::GameObject* panel, std::string_view id) { engine::Debug::Log(PanelBlock(panel, id)); }

}  // namespace vaskor::app
