#pragma once
// Version bookkeeping and small texts of the launcher:
//   Version          the content version: the current manifest's "m_Version",
//                    else the application's version
//   AppBaseVersion   the application version whose content is installed,
//                    kept in the stored preference "AppBaseVersionKey"
//   IsCoverInstall   true while the installed application differs from the
//                    version whose content is on the device (set by the
//                    environment step, cleared after the obsolete-asset step)
//   CountSize        a byte count as "{0} Byte" / "{0} K" / "{0} M" / "{0} G"
//                    with two decimals and "." as the decimal point on every
//                    machine, whatever its locale
// Main thread only. Information lines go to the engine console directly.

#include <cstdint>
#include <string>
#include <string_view>

namespace vaskor::core {

class CommTools {
public:
    static constexpr std::string_view VersionKey = "VersionKey";
    static constexpr std::string_view AppBaseVersionKey = "AppBaseVersionKey";

    static std::string Version();
    static std::string AppBaseVersion();
    static void SetAppBaseVersion(std::string_view value);
    static bool IsCoverInstall();
    static void SetIsCoverInstall(bool value);

    // Creation time of DataPath as the platform's default local date and time
    // text (the modification time where the file system keeps no creation
    // time); empty when the folder cannot be read.
    static std::string GetGameAppInstallTime();
    static std::string CountSize(int64_t size);

    // Forgets the cached versions and the cover-install flag, as a new process
    // start would (hosts that boot the engine again, tests).
    static void Reset();
};

}  // namespace vaskor::core
