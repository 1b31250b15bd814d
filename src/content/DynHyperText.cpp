/*
 * Gives waking labels a style sheet shared through one static reference. Awake applies the sheet
 * if it is there, and otherwise reaches Load directly or through FileSync; Load fills the shared
 * reference and has the asking label apply it. The bundle unit is held just around that load.
 */
#include "content/DynHyperText.h"

#include "content/AssetBundleManager.h"
#include "content/FileSync.h"
#include "content/GameLoader.h"
#include "content/VFileCache.h"

namespace vaskor::content {

void DynHyperText::Awake() {
    if (sStyles) {
        Apply();
    } else {
        const std::string bundle(IconBundlePath);
        if (VFileCache::Instance().IsInLocal(bundle)) {
            Load(this);
        } else {
            // The label may be destroyed before the answer comes; Load then still stores the sheet
            // for later labels and skips applying it.
            engine::Ref<DynHyperText> self(this);
            FileSync::Instance().Sync(
                bundle, "-1",
                [self](SyncResult result, const core::CallArg&) {
                    if (result == SyncResult::Success) Load(self.get());
                },
                {}, false);
        }
    }
    engine::ui::HyperText::Awake();
}

void DynHyperText::Load(DynHyperText* label) {
    AssetBundleUnit::Ptr unit = AssetBundleManager::Instance().GetABUnitByBundleName(std::string(IconBundlePath), true);
    if (!unit) return;
    GameLoader* loader = GameLoader::Instance();
    engine::Object* sheet =
        loader ? loader->LoadAssetSync(std::string(TextStylesPath), engine::Type::Of<engine::ui::HyperTextStyles>(), true,
                                       false)
               : nullptr;
    // A missing sheet, or an object of another type, leaves the shared reference empty, and Apply
    // then changes nothing.
    sStyles = engine::Ref<engine::ui::HyperTextStyles>(dynamic_cast<engine::ui::HyperTextStyles*>(sheet));
    if (engine::IsAlive(label)) label->Apply();
    AssetBundleManager::Instance().UnloadAssetBundle(unit);
}

void DynHyperText::Apply() {
    engine::ui::HyperTextStyles* sheet = sStyles.get();
    if (!sheet) return;
    set_styleSheet(sheet);
    set_overrideFontColor(true);
    set_overrideFontSize(true);
}

}  // namespace vaskor::content
