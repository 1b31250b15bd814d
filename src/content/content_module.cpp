/*
 * Bundles the content area's component and script registration into one AreaModule that hands out
 * both as function pointers.
 */
#include "content/content_module.h"

#include "content/DownloadViewer.h"
#include "content/DynPrefabObject.h"
#include "content/LanguageResources.h"
#include "content/lua_content.h"
#include "engine/ComponentFactory.h"

namespace vaskor::content {

namespace {
void RegisterComponents() {
    RegisterDynAssetComponents();
    RegisterLanguageComponents();
    engine::ComponentFactory::Register<DownloadViewer>();
}
void RegisterScripts(engine::lua::Registry& r) {
    RegisterContentArea(r);
    RegisterLanguageArea(r);
}
}  // namespace

const script::AreaModule& Module() {
    // Built on the first call and shared by later ones, so the returned reference stays valid
    // until static objects are destroyed at exit.
    static const script::AreaModule m{"content", &RegisterComponents, &RegisterScripts};
    return m;
}

}  // namespace vaskor::content
