/*
 * Turns the native SDK's replies into calls on the platform hub, fields on the SDKHelper facade
 * and keyed script callbacks held in luaOT. The constructor installs the handlers common to the
 * bridges, and HandleHubMessages adds the plain pass-through ones a bridge asks for by name. In
 * the other direction a request's script pair is stored with Register and waits under its key
 * until a reply calls it. The hub and the facade are looked up when a reply arrives, because
 * either may be absent at that moment.
 */
#include "platform/SDKBase.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/Console.h"
#include "platform/PlatformHelper.h"
#include "platform/SDKHelper.h"

namespace vaskor::platform {

// Asks the variant for a pointer, so a wrong kind yields null and the default instead of an
// exception.
std::string ArgText(const SdkArg& a) {
    const std::string* s = std::get_if<std::string>(&a);
    return s ? *s : std::string();
}

// Flags are a separate kind and are not converted: an argument holding true gives 0 here, not 1.
int32_t ArgInt(const SdkArg& a) {
    const int32_t* i = std::get_if<int32_t>(&a);
    return i ? *i : 0;
}

namespace {

// Messages that pass their payload on to the platform hub.
struct HubMessage {
    std::string_view name;
    // A plain function pointer, which lets the table be constexpr; the lambdas in it must
    // therefore capture nothing.
    void (*deliver)(PlatformHelper& hub, const std::string& text);
};

// A row alone has no effect: its handler exists only once a bridge passes the name to
// HandleHubMessages. Rows that ignore the text are for messages where the arrival itself is the
// news.
constexpr HubMessage kHubMessages[] = {
    {"Logout", [](PlatformHelper& h, const std::string&) { h.LogoutLuaCallBack(); }},
    {"VerificationSuccess", [](PlatformHelper& h, const std::string&) { h.PlatformVerificationSuccess(); }},
    {"VerificationFail", [](PlatformHelper& h, const std::string& t) { h.PlatformVerificationFail(t); }},
    {"OpenActivityDetailsCallback", [](PlatformHelper& h, const std::string& t) { h.OpenActivityDetailsCallback(t); }},
    {"OnOpenNotification", [](PlatformHelper& h, const std::string&) { h.isPushOpenApp = 1; }},
    {"SetAdvertisingId", [](PlatformHelper& h, const std::string& t) { h.AdvertisingId = t; }},
    {"SetGDPRResult", [](PlatformHelper& h, const std::string& t) { h.SetGDPRResult(t); }},
    {"OpenGDPR_CB", [](PlatformHelper& h, const std::string&) { h.OpenGDPRCallBack(); }},
    {"SetPushToken", [](PlatformHelper& h, const std::string& t) { h.PushToken = t; }},
    {"GetPayCurrencyCallback", [](PlatformHelper& h, const std::string& t) { h.GetPayCurrencyCallback(t); }},
    {"unlockGoogleCallBack", [](PlatformHelper& h, const std::string& t) { h.UnlockGoogleCallBack(t); }},
    {"SDKNoticeStart", [](PlatformHelper& h, const std::string& t) { h.GetSDKNoticeStartCallback(t); }},
    {"AppStoreClickIcon", [](PlatformHelper& h, const std::string& t) { h.AppStoreIconName = t; }},
};

// Looks the hub up at each call and drops the message when there is none; nothing is queued for a
// later hub.
void WithHub(const std::function<void(PlatformHelper&)>& fn) {
    if (PlatformHelper* hub = PlatformHelper::instance()) fn(*hub);
}

// Null counts as missing, and other kinds come back as their JSON text: the number 42 gives "42",
// the text "42" gives the same without quotes. Callers thus need not care whether the SDK sends
// ids as numbers or texts.
std::optional<std::string> TextMember(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return std::nullopt;
    return it->is_string() ? it->get<std::string>() : it->dump();
}

// Trimmed, without ':', lower case; "" for none.
std::string NormaliseMac(const std::optional<std::string>& mac) {
    if (!mac || mac->empty()) return {};
    const std::string& m = *mac;
    // The bounds b and e close in from both ends, so text that is all spaces ends with b equal to
    // e and gives "". " 02:AB:cD " becomes "02abcd".
    size_t b = 0, e = m.size();
    while (b < e && std::isspace(static_cast<unsigned char>(m[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(m[e - 1]))) --e;
    std::string out;
    for (size_t i = b; i < e; ++i)
        if (m[i] != ':') out += static_cast<char>(std::tolower(static_cast<unsigned char>(m[i])));
    return out;
}

}  // namespace

// Derived bridges get these handlers through construction and add their own afterwards. Handlers
// that need luaOT or a member method capture `this`; the others reach the hub only through
// WithHub.
SDKBase::SDKBase() {
    OnNativeMessage("PlatformLogin", [this](const std::string& p) { OnPlatformLogin(p); });
    OnNativeMessage("PlatformLoginFail", [](const std::string& reason) {
        engine::Debug::Log("PlatformLoginFail:" + reason);
        WithHub([&](PlatformHelper& h) { h.LoginFailLuaCallBack(reason); });
    });
    OnNativeMessage("PaySuccess", [this](const std::string& p) { OnPaySuccess(p); });
    // The result goes to whatever pair is stored under the share key, so a bridge has to Register
    // the share request's pair for the script to hear of it.
    OnNativeMessage("ShareSuccess", [this](const std::string&) { luaOT.Call(std::string(PlatformCallbackKeys::sdkShare), "success"); });
    OnNativeMessage("ShareFail", [this](const std::string&) { luaOT.Call(std::string(PlatformCallbackKeys::sdkShare), "fail"); });
    OnNativeMessage("SetBuildVersion", [](const std::string& v) { WithHub([&](PlatformHelper& h) { h.BuildVersion = v; }); });
    OnNativeMessage("AccountBindCallBack", [](const std::string& t) {
        engine::Debug::Log("AccountBindCallBack:" + t);
        WithHub([&](PlatformHelper& h) { h.LoginBindLuaCallBack(t); });
    });
    OnNativeMessage("AIHelpUnreadMessageCallBack",
                    [](const std::string& n) { WithHub([&](PlatformHelper& h) { h.Call("AIHelpUnreadMessage", n); }); });
    OnNativeMessage("SDKGiftCodeSuccess", [](const std::string&) {
        engine::Debug::Log("cdkey 礼包兑换成功");
        WithHub([](PlatformHelper& h) { h.Call("CDKeySuccessCB", std::string()); });
    });
    OnNativeMessage("SDKGiftCodeFail",
                    [](const std::string& code) { WithHub([&](PlatformHelper& h) { h.Call("CDKeyFailureCB", code); }); });
    OnNativeMessage("OpenForumCallBack",
                    [](const std::string&) { WithHub([](PlatformHelper& h) { h.OpenCloseForumCallBack("0"); }); });
    OnNativeMessage("CloseForumCallBack",
                    [](const std::string&) { WithHub([](PlatformHelper& h) { h.OpenCloseForumCallBack("1"); }); });
}

void SDKBase::OnDestroy() { luaOT.Destroy(); }

// Moves the table and callback out of the request, so the caller must not use or register that
// pair again afterwards.
void SDKBase::Register(std::string_view key, SdkRequest& request) {
    luaOT.AddCall(std::string(key), std::move(request.table), std::move(request.callback));
}

void SDKBase::HandleHubMessages(std::initializer_list<std::string_view> names) {
    for (std::string_view name : names) {
        auto it = std::find_if(std::begin(kHubMessages), std::end(kHubMessages),
                               [&](const HubMessage& m) { return m.name == name; });
        // A name without a row is skipped silently, so a misspelt one shows up only as a message
        // nobody handles.
        if (it == std::end(kHubMessages)) continue;
        // The handler keeps a copy of the function pointer and not the loop's iterator, and looks
        // the hub up anew for each message.
        auto deliver = it->deliver;
        OnNativeMessage(std::string(name), [deliver](const std::string& text) {
            if (PlatformHelper* hub = PlatformHelper::instance()) deliver(*hub, text);
        });
    }
}

// Each row gives two independent things, an action and an answer, handled by the two switches in
// turn: a row can log and also answer true. Only the Register action takes the request's script
// pair.
SdkResult SDKBase::AnswerPlaceholder(std::span<const PlaceholderRow> rows, std::string_view bridge,
                                     SdkRequest& request) {
    auto it = std::find_if(rows.begin(), rows.end(), [&](const PlaceholderRow& r) { return r.op == request.op; });
    if (it == rows.end()) {
        engine::Debug::LogError(std::string(bridge) + ": no request " + std::string(request.op));
        return {};
    }
    switch (it->kind) {
        case PlaceholderRow::Register: Register(it->text, request); break;
        case PlaceholderRow::Log:
            engine::Debug::Log(it->text.empty() ? std::string(bridge) + " " + std::string(request.op) : std::string(it->text));
            break;
        case PlaceholderRow::Nothing: break;
    }
    switch (it->answer) {
        case PlaceholderRow::True: return true;
        case PlaceholderRow::EmptyText: return std::string();
        case PlaceholderRow::None: break;
    }
    return {};
}

void SDKBase::OnPlatformLogin(const std::string& payload) {
    // With exceptions turned off, a parse failure comes back as a discarded value, which the next
    // line tests together with "valid JSON but not an object".
    auto j = nlohmann::json::parse(payload, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        // The payload carries the account's token: its length only.
        engine::Debug::LogError("PlatformLogin: the reply is not a JSON object (" + std::to_string(payload.size()) +
                                " bytes), ignored");
        return;
    }
    if (SDKHelper* sdk = SDKHelper::instance()) {
        // Fields set with value_or are overwritten at each login, so one missing from this reply
        // becomes "" and nothing of an earlier account remains in it. The game id is taken from
        // the configuration, not from the reply.
        sdk->uid = TextMember(j, "uid").value_or("");
        sdk->gameid = SDKHelper::ConfiguredGameId();
        sdk->token = TextMember(j, "token").value_or("");
        sdk->phoneModel = TextMember(j, "phoneModel").value_or("");
        sdk->phoneManufacturer = TextMember(j, "phoneManufacturer").value_or("");
        sdk->systemVersion = TextMember(j, "systemVersion").value_or("");
        sdk->macAdress = NormaliseMac(TextMember(j, "macAddress"));
        // The opposite rule for the fields below: a missing or null member leaves the value
        // already held, while an empty text in the reply does replace it.
        auto keep = [&](const char* key, std::string& field) {
            if (auto v = TextMember(j, key)) field = *v;
        };
        keep("deviceId", sdk->deviceId);
        keep("mobID", sdk->mobID);
        keep("expandMark", sdk->expandMark);
        keep("serviceCode", sdk->serviceCode);
        keep("loginType", sdk->loginType);
        keep("ipCountry", sdk->ipCountry);
    }
    PlatformHelper* hub = PlatformHelper::instance();
    if (hub)
        if (auto idfa = TextMember(j, "phoneIDFA")) hub->phoneIDFA = *idfa;
    // The script callbacks run only after the fields are filled, so a script that reads the facade
    // from its callback sees the new account.
    luaOT.LuaCall(std::string(PlatformCallbackKeys::Login), std::nullopt);
    // The hub is looked up again because the script just called may have destroyed or replaced it,
    // which would leave the earlier pointer stale.
    if ((hub = PlatformHelper::instance())) hub->LoginLuaCallBack();
}

void SDKBase::OnPaySuccess(const std::string& payload) {
    engine::Debug::Log("PaySuccess:" + payload);
    auto j = nlohmann::json::parse(payload, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        engine::Debug::LogError("PaySuccess: the reply is not a JSON object, ignored");
        return;
    }
    // A numeric type is passed on as text, 3 as "3"; a reply without one still reaches the hub,
    // with "".
    const std::string payType = TextMember(j, "payType").value_or("");
    if (PlatformHelper* hub = PlatformHelper::instance()) hub->PayLuaCallBack(payType);
}

}  // namespace vaskor::platform
