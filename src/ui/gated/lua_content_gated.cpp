// What scripts see of the download-gated button: Vaskor.WaitForDownloadButton
// (lazy) with its operations and authored variables.

#include "ui/gated/WaitForDownloadButton.h"
#include "engine/lua/Lua.h"

namespace vaskor::ui {

// WaitUI is a property because it is held through a Ref: scripts get and set the plain object.
// Setting it does not look up the text, image and retry parts; InitUI does that. Writing
// WaitAssetGUID only stores the text, which InitInfo reads at wake or through InitButton and
// SetAssetIdByPath.
void RegisterWaitForDownloadButtonArea(engine::lua::Registry& r) {
    using W = WaitForDownloadButton;
    using Str = const std::string&;
    r.Class<W, engine::Object>("Vaskor.WaitForDownloadButton", engine::lua::RowKind::Lazy)
        .Method("InitUI", [](W& w) { w.InitUI(); })
        .Method("InitButton", [](W& w, Str id, Str paths) { return w.InitButton(id, paths); })
        .Method("IsFinish", [](const W& w) { return w.IsFinish(); })
        .Method("UpdateState", [](W& w) { w.UpdateState(); })
        .Method("OnClickDownload", [](W& w) { w.OnClickDownload(); })
        .Method("SetAssetIdByPath", [](W& w, Str paths) { return w.SetAssetIdByPath(paths); })
        .Field("ButtonGUID", &W::ButtonGUID)
        .Field("WaitAssetGUID", &W::WaitAssetGUID)
        .Property(
            "WaitUI", [](const W& w) { return w.WaitUI.get(); },
            [](W& w, engine::GameObject* go) { w.WaitUI = go; })
        .Field("UIPanelId", &W::UIPanelId);
}

}  // namespace vaskor::ui
