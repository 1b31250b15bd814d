#pragma once
// Location and history flags of a manifest record ("m_InPackage", a signed
// 32-bit bit set).
//
//   None         1   value of a new record; no meaning of its own
//   InPackage    2   file is in the installed package ("AssetBundles/" of the
//                    streaming-assets folder)
//   Change       4   client: the record replaced a known record of its path
//   Add          8   client: the record was new to the manifest
//   Delete      16   client: merged from a hot update with a size below 1
//   AssetPack   32   file is in an on-demand Play asset pack
//   InstallTime 64   file is in the Play asset pack "InstallTime"
// InPackage, AssetPack and InstallTime come from the content build; the
// client only ever ORs in Change, Add and Delete. The mask 0x62 marks a bundle
// that comes with the application or through Play, never from a server.

#include <cstdint>

namespace vaskor::content {

enum class ABInPackageState : int32_t {
    None = 1,
    InPackage = 2,
    Change = 4,
    Add = 8,
    Delete = 16,
    AssetPack = 32,
    InstallTime = 64,
};

// InPackage | AssetPack | InstallTime
inline constexpr int32_t kShippedMask = 0x62;

constexpr ABInPackageState operator|(ABInPackageState a, ABInPackageState b) {
    return static_cast<ABInPackageState>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr ABInPackageState operator&(ABInPackageState a, ABInPackageState b) {
    return static_cast<ABInPackageState>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr bool HasFlag(ABInPackageState value, ABInPackageState flag) {
    return (static_cast<int32_t>(value) & static_cast<int32_t>(flag)) != 0;
}
constexpr int32_t ToInt(ABInPackageState s) { return static_cast<int32_t>(s); }

}  // namespace vaskor::content
