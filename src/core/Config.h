#pragma once
// The build configuration: the built-in text resource "config", one JSON
// object, read once on first use (main thread, during launch; no lock).
//
// Keys the client reads:
//   "SDKType"        text  ("channel" is the only value that changes behaviour)
//   "GroupId"        text
//   "ChannelId"      text
//   "HotUpdateURL"   text
//   "HotUpdate"      boolean
//   "RecodePointURL" text
//   "GameId"         text, optional: the publisher SDK's game id that a login
//                    stores (platform::SDKHelper; "2000008312" when absent)
//   "DES3Key"        text, optional: the default Triple-DES key (DES3Utils)
//   "SocketXorKey"   text, optional: the game server's 8-byte scrambling key
//                    (net::NetSettings::FromBuildConfig; shipped value when absent)
//   "CDKeyChinaURL", "CDKeyRegionURL", "CDKeyApiKey", "CDKeyCipherKey",
//   "CDKeyGameId"    texts, optional: the gift-code exchange's deployment
//                    settings (platform::CDKeySettings; no built-in values)
// A missing resource logs "not find config.json", an unparsable one (or one
// that is not a JSON object) "not parse config"; `data` then stays absent
// (null) and every key reads as absent.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/JsonValue.h"

namespace vaskor::core {

struct SDKType {
    static constexpr std::string_view Win = "win";
    static constexpr std::string_view Channel = "channel";
    static constexpr std::string_view Android = "android";
    static constexpr std::string_view IOS = "ios";
    static constexpr std::string_view Standalone_Win = "Standalone_Win";
};

class Config {
public:
    static constexpr std::string_view FileName = "config";

    // The one configuration, created and loaded on first use.
    static Config& Instance();
    // Forgets the instance; the next Instance() loads the resource again.
    static void Destroy();

    // The parsed object; null when the resource is missing or unparsable.
    engine::JsonValue data = engine::JsonValue::Null();

    bool HasData() const;
    // The key's value, or nullptr when absent.
    const nlohmann::json* Find(std::string_view key) const;
    // Text of a string value; `def` when absent or not a string.
    std::string GetString(std::string_view key, std::string_view def = "") const;
    // A boolean value; nullopt when absent or not a boolean.
    std::optional<bool> GetBool(std::string_view key) const;

private:
    Config() = default;
    void Load();
};

}  // namespace vaskor::core
