// What scripts see of the languages: the current and default language and the
// number signs, the per-language image paths and their sprite list, and the
// development texts.

#include "content/GameLanguage.h"
#include "content/LanguageResources.h"
#include "engine/lua/HostCollections.h"
#include "engine/lua/Lua.h"

namespace vaskor::content {

using namespace engine::lua;

// Each class is described in one chained expression, and the lambdas adapt native members to what
// a script may read, write or call.
void RegisterLanguageArea(Registry& r) {
    // Instance hands out the address of the one native object, so scripts and native code share
    // its state. Writes to CurrentLanguage and DefaultLanguage run the native setters, while
    // ThousandSign and DecimalSign are bound by the address of the static itself.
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

    // The language runtime's Dictionary<string, string>, which `map` is.
    DescribeDictionaryClass<std::string, std::string>(r, "System.Collections.Generic.Dictionary_string_string",
                                                      RowKind::Lazy);
    // Reading `map` returns a shared pointer, so a script that holds the dictionary keeps it alive
    // even after another one is assigned.
    r.Class<SpriteLanguageManager>("Vaskor.Asset.Runtime.SpriteLanguageManager", RowKind::Lazy)
        .Static("Instance", [] { return &SpriteLanguageManager::Instance(); })
        .Static(
            "map", [] { return SpriteLanguageManager::map; },
            [](std::shared_ptr<engine::StringDictionary> m) {
                // The check comes before the assignment, so a refused nil leaves the previous
                // dictionary in place.
                if (!m) throw ScriptError("SpriteLanguageManager.map cannot be nil");
                // This swaps the whole dictionary and merges nothing.
                SpriteLanguageManager::map = std::move(m);
            })
        .Method("getSpriteLanguagePrefabPath",
                [](const SpriteLanguageManager& m, const std::string& path) { return m.getSpriteLanguagePrefabPath(path); });

    // Unlike the classes above, this one names engine::Object as its base.
    r.Class<LanguageText, engine::Object>("Vaskor.Asset.Runtime.LanguageText", RowKind::Lazy)
        .Field("content", &LanguageText::content)
        .Method("GetStringByLanguageLua", &LanguageText::GetStringByLanguageLua);
}

}  // namespace vaskor::content
