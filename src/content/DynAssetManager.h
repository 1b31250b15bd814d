#pragma once
// The on-demand assets that UI templates name by GUID.
//
// Table "DynLoad/RuntimeAssetInfo.txt" (a text asset; lines end at LF, CR or
// CR LF):
//   plain entries, two lines each:  GUID / asset path below "Assets/"
//   the line "*prefabs*"            (optional: without it all entries are plain)
//   sub-template entries, three lines each:
//                                   GUID / asset path / reference list
// The reference list is ","-separated 0-based ordinals of entries in the
// whole table (plain entries first, the current entry included); empty
// pieces are skipped, a blank line means no references. A bad piece is logged
// ("[DynAsset] not found AssetIndex:{0} Error:{1}") and skipped. The table
// ends where a GUID line would come and none is left. A repeated GUID or path
// keeps its first entry (logged); a table that ends inside an entry keeps the
// entries before it (logged).
//
// Main thread only. The application root creates one and initialises it
// before the script host starts; Current() is that one.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "content/DynAssetInfo.h"
#include "engine/Object.h"

namespace engine {
class Sprite;
}

namespace vaskor::content {

class DynAssetManager {
public:
    static constexpr std::string_view kTablePath = "DynLoad/RuntimeAssetInfo.txt";
    static constexpr std::string_view kDefaultSpritePath = "UIImage/Icon/Default/ui_icon_default.png";

    DynAssetManager();
    ~DynAssetManager();
    // Loads the table and the placeholder sprite through the asset loader.
    void Init();
    // Reads a table text into the maps (Init's second half).
    void ReadAssetInfo(std::string_view infoString);

    DynAssetInfo* GetDynAsset(const std::string& guid) const;
    DynAssetInfo* GetDynAssetByPath(const std::string& path) const;
    engine::Sprite* DefaultSprite() const;
    size_t Count() const { return assetInfoDic_.size(); }

    // The manager the application root made (nullptr before).
    static DynAssetManager* Current();

private:
    std::map<std::string, std::unique_ptr<DynAssetInfo>, std::less<>> assetInfoDic_;
    std::map<std::string, DynAssetInfo*, std::less<>> assetInfoByPathDic_;
    engine::Ref<engine::Object> defaultSprite_;
};

}  // namespace vaskor::content
