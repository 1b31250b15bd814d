/*
 * Builds two lookups, by GUID and by path, over asset records read from a line-based text table.
 * Init fetches the table and the placeholder sprite through GameLoader and passes a copy of the
 * text to ReadAssetInfo, which makes a record of every accepted entry. The GUID map owns the
 * records and the path map points at them, so both must be filled and cleared together. The
 * manager constructed last is the current one.
 */
#include "content/DynAssetManager.h"

#include <charconv>
#include <vector>

#include "content/GameLoader.h"
#include "core/Logman.h"
#include "core/TypeUtil.h"
#include "engine/Assets.h"
#include "engine/Format.h"

namespace vaskor::content {

using core::Logman;

namespace {
DynAssetManager*& CurrentSlot() {
    static DynAssetManager* current = nullptr;
    return current;
}

// Lines ending at LF, CR or CR LF.
class LineReader {
public:
    explicit LineReader(std::string_view text) : text_(text) {}
    // The line break is consumed but not returned: "a", CR LF, CR LF, "b" gives "a", an empty line
    // and "b". A break at the very end adds no empty line.
    bool Next(std::string& line) {
        if (pos_ >= text_.size()) return false;
        size_t end = pos_;
        while (end < text_.size() && text_[end] != '\n' && text_[end] != '\r') ++end;
        line.assign(text_.substr(pos_, end - pos_));
        pos_ = end;
        if (pos_ < text_.size() && text_[pos_] == '\r') ++pos_;
        if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
        return true;
    }

private:
    std::string_view text_;
    size_t pos_ = 0;
};

bool IsBlank(std::string_view s) {
    for (char c : s)
        if (c != ' ' && c != '\t' && c != '\v' && c != '\f') return false;
    return true;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}
}  // namespace

DynAssetManager* DynAssetManager::Current() { return CurrentSlot(); }

DynAssetManager::DynAssetManager() { CurrentSlot() = this; }

DynAssetManager::~DynAssetManager() {
    // The test keeps an older manager's end from clearing the slot of a newer one.
    if (CurrentSlot() == this) CurrentSlot() = nullptr;
}

void DynAssetManager::Init() {
    // Destroys the records, so pointers handed out by the lookups end here.
    assetInfoDic_.clear();
    assetInfoByPathDic_.clear();
    GameLoader* loader = GameLoader::Instance();
    if (!loader) {
        Logman::LogError("Load DynLoad/RuntimeAssetInfo.txt Error");
        return;
    }
    engine::Object* table = loader->LoadAssetSync(std::string(kTablePath), {}, false, false);
    defaultSprite_ = engine::Ref<engine::Object>(
        loader->LoadAssetSync(std::string(kDefaultSpritePath), core::TypeUtil::TypeSprite, false, false));
    auto* text = dynamic_cast<engine::TextAsset*>(table);
    if (!text) {
        if (table) loader->UnLoadGameObject(table);
        Logman::LogError("Load DynLoad/RuntimeAssetInfo.txt Error");
        return;
    }
    // The text is copied because the table asset is given back before parsing starts.
    const std::string copy(text->text());
    loader->UnLoadGameObject(table);
    ReadAssetInfo(copy);
}

// Adds to what the maps already hold, so repeats are also checked against entries from earlier
// calls. Ordinals start at 0 again in every call.
void DynAssetManager::ReadAssetInfo(std::string_view infoString) {
    LineReader reader(infoString);
    std::vector<std::string> guids;
    auto add = [&](std::string guid, std::string path, std::optional<std::vector<std::string>> refs) {
        if (assetInfoDic_.count(guid)) {
            Logman::LogError("[DynAsset] repeated GUID:" + guid);
            return;
        }
        if (assetInfoByPathDic_.count(path)) {
            Logman::LogError("[DynAsset] repeated path:" + path);
            return;
        }
        auto info = std::make_unique<DynAssetInfo>(guid, std::move(path), std::move(refs));
        // The path map is filled first because the next line moves the record out of info.
        assetInfoByPathDic_[info->Path] = info.get();
        assetInfoDic_[std::move(guid)] = std::move(info);
    };
    std::string line, path, refs;
    bool prefabs = false;
    for (;;) {
        if (!reader.Next(line)) return;
        // The marker counts once, where a GUID is expected, and must match the whole line without
        // extra blanks.
        if (!prefabs && line == "*prefabs*") {
            prefabs = true;
            continue;
        }
        std::string guid = line;
        if (!reader.Next(path)) {
            Logman::LogError("[DynAsset] table ends inside the entry of GUID:" + guid);
            return;
        }
        // Noted before add can reject the entry, so a repeated entry still uses up its ordinal and
        // later references do not shift. It also lets an entry refer to itself.
        guids.push_back(guid);
        if (!prefabs) {
            add(std::move(guid), path, std::nullopt);
            continue;
        }
        if (!reader.Next(refs)) refs.clear();  // the last line may be left out when blank
        if (IsBlank(refs)) {
            add(std::move(guid), path, std::nullopt);
            continue;
        }
        // For the third entry of a table, "0, 2,,7" gives the first GUID and the entry's own; the
        // empty piece is skipped and 7 is logged, as just ordinals 0 to 2 exist so far.
        std::vector<std::string> found;
        std::string_view rest = refs;
        for (;;) {
            const size_t comma = rest.find(',');
            std::string_view piece = Trim(rest.substr(0, comma));
            if (!piece.empty()) {
                int64_t ordinal = 0;
                auto r = std::from_chars(piece.data(), piece.data() + piece.size(), ordinal);
                // Both tests are needed: "3a" parses as 3 without an error, but the end pointer
                // stops at the "a".
                if (r.ec != std::errc() || r.ptr != piece.data() + piece.size()) {
                    Logman::LogError(engine::FormatV("[DynAsset] not found AssetIndex:{0} Error:{1}", 0,
                                                     "the reference is not a decimal number: " + std::string(piece)));
                } else if (ordinal < 0 || ordinal >= static_cast<int64_t>(guids.size())) {
                    Logman::LogError(engine::FormatV("[DynAsset] not found AssetIndex:{0} Error:{1}", ordinal,
                                                     "the index is out of range of the entries read so far (" +
                                                         std::to_string(guids.size()) + ")"));
                } else {
                    found.push_back(guids[static_cast<size_t>(ordinal)]);
                }
            }
            if (comma == std::string_view::npos) break;
            rest.remove_prefix(comma + 1);
        }
        // If no piece was usable, the record gets an empty list, whereas a blank line gives it no
        // list.
        add(std::move(guid), path, std::move(found));
    }
}

// The manager keeps ownership; an unknown GUID gives null without a log line.
DynAssetInfo* DynAssetManager::GetDynAsset(const std::string& guid) const {
    auto it = assetInfoDic_.find(guid);
    return it == assetInfoDic_.end() ? nullptr : it->second.get();
}

DynAssetInfo* DynAssetManager::GetDynAssetByPath(const std::string& path) const {
    auto it = assetInfoByPathDic_.find(path);
    return it == assetInfoByPathDic_.end() ? nullptr : it->second;
}

// Null when no placeholder was loaded or the loaded object is not a sprite.
engine::Sprite* DynAssetManager::DefaultSprite() const { return dynamic_cast<engine::Sprite*>(defaultSprite_.get()); }

}  // namespace vaskor::content
