/*
 * Sends a gift code to the exchange server and reports the outcome to the platform hub. Exchange
 * checks the settings, builds and enciphers the query, then starts RequestRoutine, which posts the
 * form and waits for the answer. Both report through Deliver, under a success or a failure key.
 * isInvoking is raised and lowered by the routine, so an Exchange that stops early leaves it down
 * and the next one can go ahead.
 */
#include "platform/CDKeySDKImpl.h"

#include <nlohmann/json.hpp>

#include "core/Config.h"
#include "core/PathHelper.h"
#include "engine/Console.h"
#include "platform/GmtEnDeCrypt.h"
#include "platform/PlatformHelper.h"
#include "platform/SDKHelper.h"

namespace vaskor::platform {

using engine::Debug;

CDKeySettings CDKeySettings::FromBuildConfig() {
    const core::Config& c = core::Config::Instance();
    CDKeySettings s;
    s.chinaUrl = c.GetString("CDKeyChinaURL");
    s.regionUrl = c.GetString("CDKeyRegionURL");
    s.apiKey = c.GetString("CDKeyApiKey");
    s.cipherKey = c.GetString("CDKeyCipherKey");
    s.gameId = c.GetString("CDKeyGameId", kDefaultGameId);
    return s;
}

CDKeyArgs CDKeyArgs::FromJson(std::string_view json) {
    CDKeyArgs a;
    // With exceptions turned off, bad JSON gives a discarded value, which is not an object, so the
    // caller gets all fields empty.
    const auto doc = nlohmann::json::parse(json, nullptr, false);
    if (!doc.is_object()) return a;
    auto read = [&](const char* name, std::string& out) {
        auto it = doc.find(name);
        // Only text is taken: "level": "30" is read, while "level": 30 leaves the field empty.
        if (it != doc.end() && it->is_string()) out = it->get<std::string>();
    };
    read("cdkey", a.cdkey);
    read("channelid", a.channelid);
    read("extension", a.extension);
    read("level", a.level);
    read("playerid", a.playerid);
    read("serverid", a.serverid);
    read("uid", a.uid);
    read("viplevel", a.viplevel);
    return a;
}

namespace {
// The code goes in as given, so each caller must pass it already encoded or masked. The other
// values are encoded here: "a&uid=1" becomes "a%26uid%3D1" and stays one value.
std::string Join(const CDKeyArgs& a, const std::string& code) {
    using core::PathHelper;
    return "cdkey=" + code + "&channelid=" + PathHelper::PercentEncode(a.channelid) +
           "&extension=" + PathHelper::PercentEncode(a.extension) + "&level=" + PathHelper::PercentEncode(a.level) +
           "&playerid=" + PathHelper::PercentEncode(a.playerid) + "&serverid=" + PathHelper::PercentEncode(a.serverid) +
           "&uid=" + PathHelper::PercentEncode(a.uid) + "&viplevel=" + PathHelper::PercentEncode(a.viplevel);
}
}  // namespace

std::string CDKeyArgs::GetPostData() const { return Join(*this, core::PathHelper::PercentEncode(cdkey)); }

// A 12-byte code shows as "<12 chars>"; the other fields appear in full.
std::string CDKeyArgs::MaskedPostData() const { return Join(*this, "<" + std::to_string(cdkey.size()) + " chars>"); }

void CDKeySDKImpl::Deliver(const std::string& key, const std::string& text) {
    if (PlatformHelper* hub = PlatformHelper::instance()) hub->Call(key, text);
    else Debug::LogWarning("CDKeySDKImpl: no platform hub for " + key);
}

void CDKeySDKImpl::Exchange(const std::string& json) {
    if (isInvoking) {
        Debug::Log("isInvoking = True");
        return;
    }
    const std::string& url = isChina ? settings.chinaUrl : settings.regionUrl;
    Debug::Log("url = " + url);
    // Checked before the JSON is read, and answered through the failure callback so that a waiting
    // script is not left without a reply. The "[0]" keeps the "[status] error" shape although no
    // request was sent.
    if (url.empty() || settings.apiKey.empty() || settings.cipherKey.empty()) {
        Debug::LogWarning("CDKeySDKImpl: the gift-code endpoint, API key or cipher key is not configured");
        Deliver("CDKeyFailureCB", "[0] gift-code exchange is not configured");
        return;
    }
    const CDKeyArgs args = CDKeyArgs::FromJson(json);
    Debug::Log("data = " + args.MaskedPostData());
    auto code = GmtEnDeCrypt::encrypt(args.GetPostData(), settings.cipherKey);
    if (!code) {
        Deliver("CDKeyFailureCB", "[0] the query could not be enciphered");
        return;
    }
    SDKHelper* sdk = SDKHelper::instance();
    engine::WebRequest::Form form = {{"gameid", sdk ? sdk->gameid : settings.gameId}, {"code", *code}};
    Debug::Log("code = " + std::to_string(code->size()) + " chars");
    StartCoroutine(RequestRoutine(url, std::move(form), settings.apiKey));
}

// The parameters are taken by value because the coroutine outlives the caller's locals; references
// could dangle after the wait.
engine::Routine CDKeySDKImpl::RequestRoutine(std::string url, engine::WebRequest::Form form, std::string apiKey) {
    isInvoking = true;
    std::unique_ptr<engine::WebRequest> request = engine::WebRequest::Post(url, form);
    request->timeout = kTimeoutSeconds;
    if (!request->SetRequestHeader("apikey", apiKey)) Debug::LogWarning("CDKeySDKImpl: the API key is not a header value");
    Debug::Log("HttpPost = " + url);
    request->SendWebRequest();
    // The coroutine frame owns the request across the wait, so the plain pointer in the condition
    // stays valid while it is polled.
    engine::WebRequest* r = request.get();
    co_await engine::WaitUntil([r] { return r->isDone(); });
    // Any code but 200 is a failure, even another 2xx such as 204.
    if (!r->error().empty() || r->responseCode() != 200) {
        const std::string text = "[" + std::to_string(r->responseCode()) + "] " + r->error();
        Debug::Log("request.code = " + std::to_string(r->responseCode()) + ", error = " + r->error());
        Deliver("CDKeyFailureCB", text);
    } else {
        Deliver("CDKeySuccessCB", r->text());
    }
    // Lowered after Deliver has returned, so an Exchange made from within that call is still
    // dropped.
    isInvoking = false;
}

}  // namespace vaskor::platform
