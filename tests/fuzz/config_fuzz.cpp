// libFuzzer target: any bytes as the build configuration resource "config",
// read once and then through every reader of its keys (the connection's
// key, the gift-code settings, the Triple-DES key, the SDK's game id).
// Built by scripts/fuzz.sh.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzEngine.h"
#include "core/Config.h"
#include "core/DES3Utils.h"
#include "net/NetSettings.h"
#include "platform/CDKeySDKImpl.h"
#include "platform/SDKHelper.h"

using vaskor::core::Config;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vaskor::fuzz::InputFile(data, size, "data/Resources/config.json");
    Config::Destroy();
    const Config& c = Config::Instance();
    for (const char* key : {"SDKType", "GroupId", "ChannelId", "HotUpdateURL", "RecodePointURL", "GameId", "DES3Key"})
        (void)c.GetString(key);
    (void)c.GetBool("HotUpdate");
    // The configured Triple-DES key, where it is one, must carry a text there and back.
    const std::string key = vaskor::core::DES3Utils::EncryptKey();
    const std::vector<uint8_t> probe = {'v', 'a', 's', 'k', 'o', 'r'};
    if (auto sealed = vaskor::core::DES3Utils::EncryptByte(key, probe)) {
        auto opened = vaskor::core::DES3Utils::DescryptByte(key, sealed.bytes);
        if (!opened || opened.bytes != probe) std::abort();
    }
    (void)vaskor::net::NetSettings::FromBuildConfig().Check();
    (void)vaskor::platform::CDKeySettings::FromBuildConfig();
    (void)vaskor::platform::SDKHelper::ConfiguredGameId();
    return 0;
}
