#pragma once
// A developer's snapshot of the asset-bundle manager's units, written to
// <persistent>/AssetsReport.xml (replacing an earlier report). Nothing in the
// client calls it and scripts do not see it.
//
// The document (two-space indent, "\n" line ends, UTF-8, empty elements
// written "<Name />"):
//   <?xml version="1.0" encoding="utf-8"?>
//   <Reporter>
//     <AssetBundles Count="<units with Ref above 0>">
//       <Bundle Path="<bundle name>" Status="<EUnitStatus>" Ref="<count>">
//         <Deps>
//           <Path><dependency's bundle name></Path>   (one per dependency)
//         </Deps>                                     ("<Deps />" when none)
//       </Bundle>
//     </AssetBundles>
//     <AssetUnits Count="<units with Ref above 0>">
//       <AssetUnit Path=".." Status=".." Ref=".." Type=".." GameObjectName=".." Bundle=".." />
//     </AssetUnits>
//   </Reporter>
// Type only when the asset is loaded (its full class name), GameObjectName
// only when that asset is a scene-object template, Bundle only when the unit
// has a bundle unit. Units are listed sorted by their key, so two reports of
// the same state compare equal. Every attribute value and text is escaped:
// bundle and asset names come from downloaded manifests.

#include <string>
#include <string_view>
#include <unordered_map>

#include "content/AssetUnit.h"

namespace vaskor::content {

class AssetBundleManager;

class AssetsDebugReporter {
public:
    static constexpr std::string_view FileName = "AssetsReport.xml";

    // Logs "AssetsReportSaveTo <path>" and writes the report. A report that
    // cannot be written is logged as an error and answered false.
    static bool Save();
    static bool Save(const AssetBundleManager& manager, const std::string& path);

    using BundleMap = std::unordered_map<std::string, AssetBundleUnit::Ptr>;
    using AssetMap = std::unordered_map<std::string, AssetUnit::Ptr>;
    static std::string BuildReport(const AssetBundleManager& manager);
    static std::string BuildReport(const BundleMap& bundleUnits, const AssetMap& assetUnits);
    // '&', '<', '>', '"' and '\'' as entities; tab, line feed and carriage
    // return as character references (kept through attribute normalisation);
    // other control characters, which XML 1.0 cannot carry, as '?'.
    static void AppendEscaped(std::string& out, std::string_view text);
};

}  // namespace vaskor::content
