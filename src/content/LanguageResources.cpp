/*
 * Chooses fonts, sprites and texts by the current language of GameLanguage. InstallLanguageHooks
 * connects two entry points: bundle names pass through the font-variant rule, and loaded templates
 * go to the scripts' hook. Both sides keep their own copy of the font table, filled on first use
 * by one shared reader, while sprite replacements come from a second table held in a static
 * dictionary. RegisterLanguageComponents makes the two component classes known to the engine; one
 * of them asks the sprite manager for a path when it wakes.
 */
#include "content/LanguageResources.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "content/AssetBundleManager.h"
#include "content/GameLanguage.h"
#include "content/GameLoader.h"
#include "content/MobileLoader.h"
#include "core/Logman.h"
#include "core/PathHelper.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace vaskor::content {

using core::Logman;

namespace {

// tpl_worldlanguage.json by folder, first row of a folder winning; false
// (logged) when the text does not parse.
bool ReadFontTable(std::map<std::string, engine::JsonValue, std::less<>>& out) {
    out.clear();
    std::string text;
    if (GameLoader* loader = GameLoader::Instance()) text = loader->LoadTextSync(std::string(GameLanguage::WorldLanguagePath));
    // With exceptions switched off, a parse error comes back as a discarded value. Empty text,
    // which is also what remains without a loader, is logged the same way and leaves the table
    // empty.
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_array()) {
        Logman::LogError("not parse " + std::string(GameLanguage::WorldLanguagePath));
        return false;
    }
    for (const auto& row : doc) {
        std::string folder = GameLanguage::TextOf(row, "folder");
        out.emplace(std::move(folder), row);
    }
    return true;
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::unique_ptr<SpriteLanguageManager> gSprites;

}  // namespace

void FontVariantManager::Init() { ReadFontTable(map); }

bool FontVariantManager::isFontVariant(std::string_view bundleName, bool runtime) {
    return bundleName.find(runtime ? "fonts/variant" : "Fonts\\Variant") != std::string_view::npos;
}

void FontVariantManager::Clear() {
    curFontVariantName.clear();
    map.clear();
}

// One name is cached for the whole class, not one per bundle: while curFontVariantName is set, it
// is the answer whatever bundleName says. A change of language does not reset it here; Clear does,
// and so does a failing checkAssetUnit.
std::string FontVariantManager::GetFontVariant(std::string_view bundleName) {
    if (!curFontVariantName.empty() && !AssetBundleManager::Instance().checkAssetUnit(curFontVariantName))
        curFontVariantName.clear();
    if (curFontVariantName.empty()) {
        if (map.empty()) Init();
        auto it = map.find(GameLanguage::Instance().CurrentLanguage());
        if (it != map.end()) {
            const size_t dot = bundleName.rfind('.');
            // Keeps the part up to the last dot and puts the lower-cased folder after it:
            // "fonts/variant/main.chinese" with folder "English" gives
            // "fonts/variant/main.english". Without a dot the folder alone is the name.
            std::string v = dot == std::string_view::npos ? std::string() : std::string(bundleName.substr(0, dot + 1));
            v += Lower(GameLanguage::TextOf(*it->second, "folder"));
            curFontVariantName = v;
            // The variant needs a bundle path to count. Otherwise the requested name itself is
            // cached below, as it is when the language has no row.
            if (!core::PathHelper::GetBundlePathByBundleName(v, false).empty()) return v;
        }
        curFontVariantName = std::string(bundleName);
    }
    return curFontVariantName;
}

// isLoad is set whatever the read gives, so LoadStaticText does not read a broken table again for
// every template.
void PrefabString::Init() {
    isLoad = true;
    ReadFontTable(map);
}

void PrefabString::LoadStaticText(const std::string&, engine::Object* obj) {
    // A template asset is what a scene object is before it is copied.
    if (!dynamic_cast<engine::GameObject*>(obj) && !dynamic_cast<engine::Prefab*>(obj)) return;
    PrefabString& self = Instance();
    // The table is filled before the hook runs, since UpdataTextFont looks in the map but does not
    // fill it.
    if (!self.isLoad) self.Init();
    if (self.ScriptAction) self.ScriptAction(obj);
}

namespace {
// The font's family name as texts name their font.
std::string FontName(engine::Object* f) {
    auto* font = dynamic_cast<engine::Font*>(f);
    if (!font) return {};
    return font->fontNames.empty() ? font->name() : font->fontNames.front();
}
engine::Object* LoadFont(const std::string& name) {
    GameLoader* loader = GameLoader::Instance();
    engine::Object* obj = loader ? loader->LoadAssetSync("Arts/UI/Fonts/" + name + ".ttf", {}, false, false) : nullptr;
    if (obj && !dynamic_cast<engine::Font*>(obj)) {
        loader->UnLoadGameObject(obj);
        return nullptr;
    }
    return obj;
}
}  // namespace

// Leaves the texts alone unless the table has a row for the current language with both font names.
// The two fonts are kept between calls and loaded again when the language changes or one of them
// is missing, so a failed font is tried again at the next call.
void PrefabString::UpdataTextFont(engine::GameObject* parent) {
    if (!parent) return;
    const std::string& lang = GameLanguage::Instance().CurrentLanguage();
    auto it = map.find(lang);
    if (it == map.end()) return;
    const std::string bold = GameLanguage::TextOf(*it->second, "boldFont");
    const std::string normal = GameLanguage::TextOf(*it->second, "normalFont");
    if (bold.empty() || normal.empty()) return;
    if (!boldFont || !normalFont || currFontLanguage != lang) {
        // The fonts of the previous language go back to the loader.
        if (GameLoader* loader = GameLoader::Instance()) {
            if (engine::Object* b = boldFont.get()) loader->UnLoadGameObject(b);
            if (engine::Object* n = normalFont.get()) loader->UnLoadGameObject(n);
        }
        boldFont = engine::Ref<engine::Object>(LoadFont(bold));
        normalFont = engine::Ref<engine::Object>(LoadFont(normal));
        currFontLanguage = lang;
    }
    const std::string normalName = FontName(normalFont.get()), boldName = FontName(boldFont.get());
    for (auto* t : parent->GetComponentsInChildren<engine::ui::Text>(false)) {
        if (t->fontName.empty() || t->fontName.find("SourceHanSansCN-Regular-Lite") != std::string::npos) t->fontName = normalName;
        else if (t->fontName.find("SourceHanSansCN-Bold-Lite") != std::string::npos) t->fontName = boldName;
    }
}

SpriteLanguageManager& SpriteLanguageManager::Instance() {
    if (!gSprites) {
        gSprites.reset(new SpriteLanguageManager());
        gSprites->Init();
    }
    return *gSprites;
}

// The next Instance call reads the table again and clears the dictionary first, which drops the
// changes scripts made to it.
void SpriteLanguageManager::DestroyInstance() { gSprites.reset(); }

void SpriteLanguageManager::Init() {
    // A missing or malformed table lists no replacement (logged by ReadTable).
    const nlohmann::json rows = GameLanguage::ReadTable(TablePath);
    map->Clear();
    for (const auto& row : rows) {
        std::string name = GameLanguage::TextOf(row, "name");
        map->Set(name, name);
    }
}

std::string SpriteLanguageManager::getSpriteLanguagePrefabPath(std::string_view spriteName) const {
    if (!map->ContainsKey(std::string(spriteName))) return {};
    const std::string& lang = GameLanguage::Instance().CurrentLanguage();
    if (lang == "Chinese") return {};
    return "International/image/" + lang + "/exchange/" + std::string(spriteName) + "_International.png";
}

void imageLanguageChange::Awake() {
    auto* img = gameObject()->GetComponent<engine::ui::Image>();
    std::string p;
    if (img && img->sprite) {
        std::string name = img->spriteName.empty() ? img->sprite->name() : img->spriteName;
        p = SpriteLanguageManager::Instance().getSpriteLanguagePrefabPath(name);
    }
    // An empty path covers no image, no sprite and no replacement, so past this line img is not
    // null.
    if (p.empty()) return;
    GameLoader* loader = GameLoader::Instance();
    engine::Object* obj = loader ? loader->LoadAssetSync(p, engine::Type::Of<engine::Sprite>(), false, false) : nullptr;
    if (auto* sprite = dynamic_cast<engine::Sprite*>(obj)) {
        img->SetSprite(sprite, sprite->name(), img->spriteSize);
    } else {
        if (obj && loader) loader->UnLoadGameObject(obj);
        Logman::Log("error ====  " + p);
    }
}

void LanguageText::ApplyTemplateData(const nlohmann::json& fields) {
    if (auto it = fields.find("content"); it != fields.end() && it->is_string()) content = it->get<std::string>();
}

namespace {
std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n"), e = s.find_last_not_of(" \t\r\n");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}
bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}
}  // namespace

// Searches the numbered script tables as plain text, without running them, and returns the first
// match. Failures come back as message text too, so SetObjData and SetObjDataEnglish show them in
// the Text component.
std::string LanguageText::GetStringByLanguageLua(const std::string& key, const std::string& type) const {
    namespace fs = std::filesystem;
    const std::string notFound = "输入有误，没有key=" + key + "的中文！！！";
    const std::string folder = "Assets/../LuaProj/LuaScripts/config/data/language/" + type + "/";
    const std::string first = folder + "tpl_language1.lua";
    if (!fs::exists(first)) return "tpl_language文件不存在!!!";  // the trace log writes nothing
    std::string text;
    if (!ReadFile(first, text)) return "tpl_language文件不存在!!!";
    // The second-to-last byte of the first file is the number of files: a text ending in "3\n"
    // gives 3. A non-digit there, or a text shorter than two bytes, gives 0.
    int count = text.size() >= 2 && std::isdigit(static_cast<unsigned char>(text[text.size() - 2])) ? text[text.size() - 2] - '0' : 0;
    if (count <= 0) return notFound;
    const std::string sep = key + " =";
    for (int i = 1; i <= count; ++i) {
        if (i > 1 && !ReadFile(folder + "tpl_language" + std::to_string(i) + ".lua", text)) continue;
        std::vector<std::string> lines;
        std::stringstream ss(text);
        for (std::string line; std::getline(ss, line, '\n');) lines.push_back(line);
        // The first 5 and last 21 lines are left out: 27 lines leave just index 5, and 26 or fewer
        // leave none. The cast to int keeps the bound from wrapping round for short files.
        for (int j = 5; j < static_cast<int>(lines.size()) - 21; ++j) {
            const std::string line = Trim(lines[static_cast<size_t>(j)]);
            std::vector<std::string> pieces;
            size_t start = 0;
            // Splits the line at the key and drops empty pieces. A line that merely starts with
            // the key yields one piece and is no match.
            for (size_t at; (at = line.find(sep, start)) != std::string::npos; start = at + sep.size())
                if (at > start) pieces.push_back(line.substr(start, at - start));
            if (start < line.size()) pieces.push_back(line.substr(start));
            // Cuts 3 bytes from the front and 4 from the back of the piece: 12 bytes yield the 5
            // from offset 3. The minimum of 7 keeps the length from going below zero.
            if (pieces.size() >= 2 && pieces[1].size() >= 7) return pieces[1].substr(3, pieces[1].size() - 7);
        }
    }
    return notFound;
}

void LanguageText::SetObjData() {
    if (auto* t = gameObject()->GetComponent<engine::ui::Text>()) t->set_text(GetStringByLanguageLua(content, "Chinese"));
}

void LanguageText::SetObjDataEnglish() {
    if (auto* t = gameObject()->GetComponent<engine::ui::Text>()) t->set_text(GetStringByLanguageLua(content, "English"));
}

void InstallLanguageHooks() {
    AssetBundleManager::Instance().FontVariantOf = [](std::string_view name) -> std::string {
        return FontVariantManager::isFontVariant(name, true) ? FontVariantManager::GetFontVariant(name) : std::string();
    };
    MobileLoader::StaticTextHook = [](const std::string& path, engine::Object* asset) {
        PrefabString::Instance().LoadStaticText(path, asset);
    };
}

void RegisterLanguageComponents() {
    engine::ComponentFactory::Register<imageLanguageChange>();
    engine::ComponentFactory::Register<LanguageText>();
}

}  // namespace vaskor::content
