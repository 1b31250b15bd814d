// What scripts see of the languages: the current and default language and the
// number signs, the per-language image paths and the development texts.

#include "content/GameLanguage.h"
#include "content/LanguageResources.h"
#include "engine/lua/Lua.h"

namespace vaskor::content {

using namespace engine::lua;

void RegisterLanguageArea(Registry& r) {
    r.Class<GameLanguage>("Vaskor.Asset.Runtime.GameLanguage", RowKind::Lazy)
        .Constructor<>()
        .Static("Instance", [] { return &GameLanguage::Instance(); })
        .Property("CurrentLanguage", [](const GameLanguage& g) { return g.CurrentLanguage(); },
                  [](GameLanguage& g, std::string v) { g.SetCurrentLanguage(std::move(v)); })
        .Property("DefaultLanguage", [](const GameLanguage& g) { return g.DefaultLanguage(); },
                  [](GameLanguage& g, std::string v) { g.SetDefaultLanguage(std::move(v)); })
        .StaticVariable("ThousandSign", &GameLanguage::ThousandSign)
        .StaticVariable("DecimalSign", &GameLanguage::DecimalSign)
        .Method("CurIOSLang", [](const GameLanguage& g) { return g.CurIOSLang(); })
        .ToString([](const GameLanguage&) { return std::string("Vaskor.Asset.Runtime.GameLanguage"); });

    r.Class<SpriteLanguageManager>("Vaskor.Asset.Runtime.SpriteLanguageManager", RowKind::Lazy)
        .Static("Instance", [] { return &SpriteLanguageManager::Instance(); })
        .Method("getSpriteLanguagePrefabPath",
                [](const SpriteLanguageManager& m, const std::string& path) { return m.getSpriteLanguagePrefabPath(path); });

    r.Class<LanguageText, engine::Object>("Vaskor.Asset.Runtime.LanguageText", RowKind::Lazy)
        .Field("content", &LanguageText::content)
        .Method("GetStringByLanguageLua", &LanguageText::GetStringByLanguageLua);
}

}  // namespace vaskor::content
