#pragma once
// The direct gift-code exchange: the code and the player's identifiers, as a
// query text enciphered with GmtEnDeCrypt, go to the gift-code server as a
// form POST ("gameid", "code") with the header "apikey"; the answer reaches
// scripts through the hub's keyed callbacks: "CDKeySuccessCB" with the
// server's body unchanged, or "CDKeyFailureCB" with "[<status>] <error>"
// (a network error, 5 s without a complete answer, any status but 200).
// One request at a time: an Exchange while one is in flight is logged and
// dropped. The launcher's environment step creates the singleton.
//
// The endpoints, the API key and the cipher key are deployment settings
// (CDKeySettings::FromBuildConfig); nothing is built in. Without them an
// Exchange answers "CDKeyFailureCB" at once. The logs show neither key, nor
// the code (its length only), nor the enciphered query.

#include <string>
#include <string_view>

#include "core/Singleton.h"
#include "engine/Routine.h"
#include "engine/WebRequest.h"

namespace vaskor::platform {

struct CDKeySettings {
    static constexpr std::string_view kDefaultGameId = "510058";
    std::string chinaUrl;   // build configuration "CDKeyChinaURL"
    std::string regionUrl;  // "CDKeyRegionURL"
    std::string apiKey;     // "CDKeyApiKey", sent in the header "apikey"
    std::string cipherKey;  // "CDKeyCipherKey", the cipher's key text
    // Used when there is no SDK facade ("CDKeyGameId").
    std::string gameId = std::string(kDefaultGameId);

    static CDKeySettings FromBuildConfig();
};

// The request fields, read by name from the caller's JSON (a missing or
// non-text member reads as empty).
struct CDKeyArgs {
    std::string cdkey, channelid, extension, level, playerid, serverid, uid, viplevel;

    static CDKeyArgs FromJson(std::string_view json);
    // "cdkey=..&channelid=..&extension=..&level=..&playerid=..&serverid=..&uid=..&viplevel=..",
    // each value percent-encoded (RFC 3986), so a value cannot add a field.
    std::string GetPostData() const;
    // The same with the code replaced by its length, for the log.
    std::string MaskedPostData() const;
};

class CDKeySDKImpl : public core::GameObjectSingleton<CDKeySDKImpl> {
    ENGINE_CLASS("Vaskor.CDKeySDKImpl")
public:
    static constexpr int kTimeoutSeconds = 5;

    CDKeySDKImpl() : settings(CDKeySettings::FromBuildConfig()) {}

    bool isChina = true;
    bool isInvoking = false;
    CDKeySettings settings;

    void Init(bool china) { isChina = china; }
    void Exchange(const std::string& json);

private:
    engine::Routine RequestRoutine(std::string url, engine::WebRequest::Form form, std::string apiKey);
    static void Deliver(const std::string& key, const std::string& text);
};

}  // namespace vaskor::platform
