/*
 * Loads the launcher's text table once and answers lookups from it. Init reads the file through
 * the content loader and passes the text to InitFromText, which keeps the parsed object; from then
 * on both return early. GetText reads that object and returns an empty string after any failed
 * lookup.
 */
#include "launcher/LauncherMultiLanguage.h"

#include <nlohmann/json.hpp>

#include "content/GameLanguage.h"
#include "content/GameLoader.h"
#include "core/Logman.h"
#include "engine/Console.h"

namespace vaskor::launcher {

using core::Logman;

void LauncherMultiLanguage::Init() {
    if (Loaded()) return;
    std::string text;
    // With no loader instance the text stays empty, so InitFromText logs the error and a later
    // Init can try again.
    if (content::GameLoader* loader = content::GameLoader::Instance()) text = loader->LoadTextSync(std::string(FilePath));
    InitFromText(text);
}

bool LauncherMultiLanguage::Loaded() const { return mConfigs->is_object(); }

bool LauncherMultiLanguage::InitFromText(const std::string& text) {
    if (Loaded()) return true;
    if (text.empty()) {
        engine::Debug::LogError("LauncherMultiLanguage json is Empty!");
        return false;
    }
    // With exceptions turned off, malformed text gives a discarded value to test for instead of a
    // throw.
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        // Downloaded content that is not the expected object reads as no file.
        engine::Debug::LogError("LauncherMultiLanguage json is Empty!");
        return false;
    }
    mConfigs = std::move(doc);
    return true;
}

std::string LauncherMultiLanguage::GetText(std::string_view id, std::string_view language) {
    if (!Loaded()) return {};
    if (id.empty()) {
        Logman::LogError("ID is Empty!!!");
        return {};
    }
    std::string lang(language);
    // A language passed by the caller wins; only an empty one falls back to the current language.
    if (lang.empty()) lang = content::GameLanguage::Instance().CurrentLanguage();
    if (lang.empty()) {
        Logman::LogError("language is Empty!!!");
        return {};
    }
    auto entry = mConfigs->find(id);
    if (entry == mConfigs->end() || !entry->is_object()) {
        Logman::LogError("ID : " + std::string(id) + " not found!!!");
        return {};
    }
    auto t = entry->find(lang);
    if (t == entry->end() || !t->is_string()) {
        Logman::LogError("ID : " + std::string(id) + " Language : " + lang + " not found!!!");
        return {};
    }
    return t->get<std::string>();
}

}  // namespace vaskor::launcher
