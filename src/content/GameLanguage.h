#pragma once
// The client's current and default language. A language is a folder name of
// the language table ("Chinese", "English", ...) that also names the
// language's content kind, its launcher texts, its font variant and its
// image folder.
//
// Language tables (downloaded text assets, each a JSON array of objects):
//   "International/languageconfig/languageConfig.json"
//       "key"   a device-language name as the engine names it ("English",
//               "Japanese", ...) or "Chinese"
//       "value" a template id
//   "International/languageconfig/tpl_worldlanguage.json"
//       "tmplId", "folder", "normalFont", "boldFont", "android"
// Values are compared as texts, whether the JSON holds strings or numbers.
// A table that is missing or not a JSON array reads as empty (one error
// line), so the default language then stays "Chinese".
//
// Stored preference "ZandorGameLanguage": the current language's folder
// name; the first start stores the default, later starts keep it.
// Main thread only.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace vaskor::content {

class GameLanguage {
public:
    static constexpr std::string_view PrefsKey = "ZandorGameLanguage";
    static constexpr std::string_view LanguageConfigPath = "International/languageconfig/languageConfig.json";
    static constexpr std::string_view WorldLanguagePath = "International/languageconfig/tpl_worldlanguage.json";

    static inline std::string ThousandSign = ",";
    static inline std::string DecimalSign = ".";

    // The one instance, created and initialised on first use.
    static GameLanguage& Instance();
    // Forgets the instance (a new process start, for hosts and tests).
    static void DestroyInstance();

    GameLanguage() = default;  // not initialised (scripts' New)

    const std::string& CurrentLanguage() const { return currentLanguage; }
    // Sets it, stores it under "ZandorGameLanguage" and saves at once.
    void SetCurrentLanguage(std::string language);
    const std::string& DefaultLanguage() const { return defaultLanguage; }
    void SetDefaultLanguage(std::string language) { defaultLanguage = std::move(language); }
    std::string CurIOSLang() const { return "zh-Hans"; }

    // Language key -> folder name.
    const std::map<std::string, std::string, std::less<>>& Map() const { return map; }

    // The rows of a language table: a JSON array, or an empty array (logged)
    // when the text is missing or of another shape.
    static nlohmann::json ReadTable(std::string_view path, bool logFailure = true);
    // A JSON value as text: strings as they are, numbers and booleans in
    // their JSON form, null or missing as "".
    static std::string TextOf(const nlohmann::json& row, std::string_view key);

private:
    void Init();

    std::map<std::string, std::string, std::less<>> map;
    std::string currentLanguage;
    std::string defaultLanguage;
    static inline std::unique_ptr<GameLanguage> _instance;
};

}  // namespace vaskor::content
