/*
 * Builds the radial menu when the window starts and turns a click into a request on the event bus.
 * Start copies the entry template once per text, places each copy with ItemPosition and gives it a
 * callback that leads to OnClickItem. The index given there is the only link between an entry and
 * its action, so the order of `menus` matters.
 */
#include "authoring/editorui/MapMenuPanel.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "authoring/EventManager.h"
#include "authoring/Events.h"
#include "authoring/editorui/DialogSupport.h"
#include "core/Log.h"
#include "engine/Assets.h"
#include "engine/ui/SerializedFields.h"
#include "ui/scroll/SceneRefs.h"

namespace vaskor::tools {

void MapMenuPanel::ApplyTemplateData(const nlohmann::json& fields, const engine::TemplateScope& scope) {
    ui::ReadSceneRef(fields, "goMapMenuItem", goMapMenuItem, scope);
    ui::ReadSceneRef(fields, "tfMenuItemRoot", tfMenuItemRoot, scope);
    // An array replaces the built-in texts, even an empty one. An element that is not a string is
    // skipped, so later texts move down one index and take over that index's action.
    if (auto it = fields.find("menus"); it != fields.end() && it->is_array()) {
        menus.clear();
        for (const auto& m : *it)
            if (m.is_string()) menus.push_back(m.get<std::string>());
    }
    engine::ui::fields::Read(fields, "center", center);
    engine::ui::fields::Read(fields, "radian", radian);
    engine::ui::fields::Read(fields, "radius", radius);
}

engine::Vector3 MapMenuPanel::ItemPosition(int i, int n) const {
    // The arc is divided by n, not n - 1, so the last entry stops one step short of its end. With
    // 240 degrees and 6 entries the step is 40: entry 0 lies at -90 degrees, entry 5 at 110. The
    // remainder is dropped: 7 entries get 34 degrees each.
    const int step = n > 0 ? radian / n : 0;  // whole degrees
    const double a = static_cast<double>(i * step - 90) * (3.14159265358979323846 / 180.0);
    return {center.x + static_cast<float>(std::sin(a) * radius), center.y + static_cast<float>(std::cos(a) * radius), 0};
}

void MapMenuPanel::Start() {
    const int n = static_cast<int>(menus.size());
    if (n == 0) return;
    engine::GameObject* tmpl = goMapMenuItem.get();
    if (!tmpl) {
        core::Log::e("com.vaskor.tools.MapMenuPanel: no entry template (goMapMenuItem)");
        return;
    }
    engine::Transform* parent = tfMenuItemRoot ? tfMenuItemRoot->transform() : transform();
    const engine::Ref<MapMenuPanel> self(this);
    for (int i = 0; i < n; ++i) {
        const engine::Vector3 pos = ItemPosition(i, n);
        auto* go = dynamic_cast<engine::GameObject*>(engine::Instantiate(tmpl, parent));
        if (!go) return;
        // The parent comes first because the position and scale below are relative to it.
        go->transform()->SetParent(parent, false);
        go->transform()->SetLocalPosition(pos);
        go->transform()->SetLocalScale({0.8f, 0.8f, 0.8f});
        go->SetActive(true);
        go->set_name(std::to_string(i));
        auto* item = go->GetComponent<MapMenuItem>();
        if (!item) {
            core::Log::e("com.vaskor.tools.MapMenuPanel: the entry template has no " + std::string(MapMenuItem::kClassName));
            return;
        }
        item->Setup({menus[static_cast<size_t>(i)], pos, i, [self](int32_t index) {
                         if (MapMenuPanel* p = self.get()) p->OnClickItem(index);
                     }});
        items.emplace_back(item);
    }
}

void MapMenuPanel::OnClickItem(int32_t index) {
    static constexpr Events kRequests[] = {Events::MENU_ALTER_MAP_NODE, Events::MENU_NEW_MAP_OBJECT,
                                           Events::MENU_ALTER_MAP_OBJECT, Events::MENU_DEL_MAP_OBJECT};
    // The range check keeps index - 2 inside the four requests: 2 picks the first, 5 the last.
    if (index >= 2 && index <= 5) EventManager::I().Dispatch(kRequests[index - 2]);
    CloseWindow(NAME);
}

}  // namespace vaskor::tools
