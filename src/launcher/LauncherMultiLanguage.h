#pragma once
// The launcher texts, by text id and language, from the downloaded
// "DynLoad/Launcher/LauncherMultiLanguage.json":
//   {"<text id>": {"<language>": "<text>", ...}, ...}
// where a language is a folder name as GameLanguage holds it ("Chinese").
// Read once per process; a missing or empty file logs
// "LauncherMultiLanguage json is Empty!" and leaves every text "" until a
// later Init finds it. Texts are handed out as they are (callers never use
// them as format strings). Main thread only.

#include <string>
#include <string_view>

#include "core/Singleton.h"
#include "engine/JsonValue.h"

namespace vaskor::launcher {

class LauncherMultiLanguage : public core::Singleton<LauncherMultiLanguage> {
public:
    static constexpr std::string_view FilePath = "DynLoad/Launcher/LauncherMultiLanguage.json";

    void Init();
    // The file's text as Init reads it; false (and logged) when unusable.
    bool InitFromText(const std::string& text);
    bool Loaded() const;
    std::string GetText(std::string_view id) { return GetText(id, ""); }
    // language "": the current language.
    std::string GetText(std::string_view id, std::string_view language);

private:
    engine::JsonValue mConfigs = engine::JsonValue::Null();  // null until loaded
};

}  // namespace vaskor::launcher
