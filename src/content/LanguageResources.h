#pragma once
// Content that follows the current language (GameLanguage):
//   FontVariantManager    every request for a font-variant bundle goes to the
//                         bundle of the current language's font
//   PrefabString          the template text hook: every template the asset
//                         loader hands out goes to the scripts' hook first
//   SpriteLanguageManager which UI sprites have per-language replacements
//   imageLanguageChange   swaps its image's sprite for the replacement on wake
//   LanguageText          development texts read from the script sources
//
// Per-language image table "International/languageconfig/tpl_i18nphoto.json":
// a JSON array of objects whose "name" is a sprite name. A replacement lies at
// "International/image/" + language + "/exchange/" + name + "_International.png".
// The font table is tpl_worldlanguage.json (see GameLanguage.h).
// Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "core/Singleton.h"
#include "engine/Component.h"
#include "engine/ComponentFactory.h"
#include "engine/JsonValue.h"
#include "engine/OrderedDictionary.h"

namespace vaskor::content {

class FontVariantManager {
public:
    static inline std::map<std::string, engine::JsonValue, std::less<>> map;  // folder -> its tpl_worldlanguage row
    static inline std::string curFontVariantName;

    // Fills `map` from tpl_worldlanguage.json, the first row of a folder
    // winning; a text that does not parse logs
    // "not parse International/languageconfig/tpl_worldlanguage.json".
    static void Init();
    static std::string GetFontVariant(std::string_view bundleName);
    // runtime: bundle names ("fonts/variant"); otherwise editor paths ("Fonts\Variant").
    static bool isFontVariant(std::string_view bundleName, bool runtime);
    static void Clear();
};

class PrefabString : public core::Singleton<PrefabString> {
public:
    std::map<std::string, engine::JsonValue, std::less<>> map;
    // The scripts' hook; it receives the template object (a template asset or
    // a scene object) before the loader copies it.
    std::function<void(engine::Object*)> ScriptAction;
    bool isLoad = false;
    engine::Ref<engine::Object> normalFont, boldFont;  // the current language's, or none
    std::string currFontLanguage;

    void Init();
    // Scene objects and templates go to the hook (filling the map first when
    // it was never filled); other assets: nothing. path is not used.
    void LoadStaticText(const std::string& path, engine::Object* obj);
    // Gives the texts of the object's active descendants (itself included)
    // the current language's fonts: a text without a font and one using
    // "SourceHanSansCN-Regular-Lite" the normal font, one using
    // "SourceHanSansCN-Bold-Lite" the bold font; fonts come from
    // "Arts/UI/Fonts/<name>.ttf". A font that does not load leaves no font.
    void UpdataTextFont(engine::GameObject* parentGameObject);
};

class SpriteLanguageManager {
public:
    // Sprite name -> the same name, for each sprite with replacements. Scripts
    // read and write it by reference: they change this dictionary, or put
    // another one in its place; it is never null.
    static inline std::shared_ptr<engine::StringDictionary> map = std::make_shared<engine::StringDictionary>();
    static constexpr std::string_view TablePath = "International/languageconfig/tpl_i18nphoto.json";

    // Created on first use; reads the table once.
    static SpriteLanguageManager& Instance();
    static void DestroyInstance();
    // "" when the sprite has no replacement or the language is "Chinese".
    std::string getSpriteLanguagePrefabPath(std::string_view spriteName) const;

private:
    void Init();
};

class imageLanguageChange : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.Asset.Runtime.imageLanguageChange")
protected:
    void Awake() override;
};

class LanguageText : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.Asset.Runtime.LanguageText")
public:
    std::string content;
    // Development aid over the script table sources under the working folder;
    // on a device (no sources) "tpl_language文件不存在!!!".
    std::string GetStringByLanguageLua(const std::string& key, const std::string& type) const;
    void SetObjData();
    void SetObjDataEnglish();
    void ApplyTemplateData(const nlohmann::json& fields) override;
};

// Connects the font-variant rule to the asset-bundle manager and the template
// text hook to the asset loader.
void InstallLanguageHooks();
void RegisterLanguageComponents();

}  // namespace vaskor::content
