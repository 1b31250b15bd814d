/*
 * Picks the game's language from two tables, the device language and the stored preference. Init
 * joins the tables into a map from device language to folder, takes the default from it, and lets
 * a stored choice decide the current language. The tables are read through GameLoader, so without
 * a loader at first use they are empty and the default stays Chinese.
 */
#include "content/GameLanguage.h"

#include <nlohmann/json.hpp>

#include "content/GameLoader.h"
#include "engine/Console.h"
#include "engine/PlayerPrefs.h"
#include "engine/SystemInfo.h"

namespace vaskor::content {

GameLanguage& GameLanguage::Instance() {
    if (!_instance) {
        // Stored before Init runs, as the tables' readers may ask for it.
        _instance = std::make_unique<GameLanguage>();
        _instance->Init();
    }
    return *_instance;
}

void GameLanguage::DestroyInstance() { _instance.reset(); }

nlohmann::json GameLanguage::ReadTable(std::string_view path, bool logFailure) {
    std::string text;
    if (GameLoader* loader = GameLoader::Instance()) text = loader->LoadTextSync(std::string(path));
    // With exceptions turned off, broken or empty text gives a discarded value, which the next
    // test catches.
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_array()) {
        if (logFailure) engine::Debug::LogError("not parse " + std::string(path));
        return nlohmann::json::array();
    }
    return doc;
}

std::string GameLanguage::TextOf(const nlohmann::json& row, std::string_view key) {
    if (!row.is_object()) return {};
    auto it = row.find(key);
    if (it == row.end() || it->is_null()) return {};
    if (it->is_string()) return it->get<std::string>();
    // The number 12 becomes the text 12 and so matches a string "12" in the other table.
    return it->dump();
}

void GameLanguage::SetCurrentLanguage(std::string language) {
    currentLanguage = std::move(language);
    engine::PlayerPrefs::SetString(PrefsKey, currentLanguage);
    engine::PlayerPrefs::Save();
}

void GameLanguage::Init() {
    const nlohmann::json config = ReadTable(LanguageConfigPath);
    map.clear();
    const nlohmann::json templates = ReadTable(WorldLanguagePath);
    for (const auto& entry : config) {
        std::string key = TextOf(entry, "key");
        // A key is taken only once a template matched, so among rows with the same key the first
        // one with a known template id wins.
        if (map.count(key)) continue;
        const std::string value = TextOf(entry, "value");
        for (const auto& t : templates) {
            if (TextOf(t, "tmplId") == value) {
                map[key] = TextOf(t, "folder");
                break;
            }
        }
    }
    defaultLanguage = "Chinese";
    std::string system = engine::SystemLanguageName(engine::SystemInfo::systemLanguage());
    if (system == "ChineseSimplified") system = "Chinese";
    auto found = map.find(system);
    if (found != map.end()) defaultLanguage = found->second;
    engine::Debug::Log("-----------------当前系统默认语言：" + defaultLanguage);
    // A device language missing from the map falls back to English if the map has that key,
    // otherwise to the Chinese set above.
    if (found == map.end() && map.count("English")) defaultLanguage = "English";
    currentLanguage = engine::PlayerPrefs::GetString(PrefsKey, "");
    if (currentLanguage.empty()) SetCurrentLanguage(defaultLanguage);
}

}  // namespace vaskor::content
