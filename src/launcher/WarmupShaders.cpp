/*
 * Loads the shader bundle, gathers its shaders and hands them to ShaderHelper, then lets the
 * launcher go on whatever the outcome.
 */
#include "launcher/WarmupShaders.h"

#include "content/AssetBundleManager.h"
#include "content/ShaderHelper.h"
#include "core/SearchHelper.h"
#include "engine/Assets.h"
#include "engine/Console.h"

namespace vaskor::launcher {

using content::AssetBundleManager;

LauncherOperation WarmupShaders::Init(bool) {
    if (mInit) return LauncherOperation::NextStep;
    // Set before anything is loaded, so a run that finds no shader bundle is not repeated either.
    mInit = true;
    engine::Debug::Log("WarmupShaders");
    auto& abm = AssetBundleManager::Instance();
    mShaderBundleUnit = abm.GetABUnitByBundleName(std::string(core::AppConst::ShaderBundleName) + std::string(core::AppConst::AssetBundleExtName), true);
    // Without the bundle the launcher still moves on, but the post-processing bundle is not
    // requested and ShaderHelper is not initialised here.
    if (!mShaderBundleUnit || !mShaderBundleUnit->Bundle) return LauncherOperation::NextStep;
    mPosyProcessresourcesUnit = abm.GetABUnitByBundleName(std::string(kPostProcessingBundle), true);
    std::vector<engine::Shader*> shaders;
    for (engine::Object* o : mShaderBundleUnit->Bundle->LoadAllAssets(engine::Type::Of<engine::Shader>()))
        if (auto* s = dynamic_cast<engine::Shader*>(o)) {
            shaders.push_back(s);
            mAllShaders.emplace_back(s);
        }
    mShaderBundleUnit->DropIfDamaged();  // a damaged download is fetched again by the next update
    // Init takes the number of shaders, so they are collected first and added in a second pass.
    content::ShaderHelper::Init(static_cast<int>(shaders.size()));
    for (engine::Shader* s : shaders) content::ShaderHelper::AddShader(s);
    return LauncherOperation::NextStep;
}

}  // namespace vaskor::launcher
