/*
 * Forwards the game's SDK requests to the Android, iOS or Windows bridge and takes in the SDK's
 * initialisation reply. The public methods pack their arguments and call Forward, which finds the
 * operation's row in one table, picks the column for sdkType, lets Resolve work out the bridge
 * operation and its arguments, and hands an SdkRequest to the bridge. Permission checks take the
 * same path through ForwardFlag. SDKInit fills the state that comes from the reply (switches,
 * channel, CDN hosts) and then sends the language back through the same table. Platform
 * differences therefore belong in the table, not in the methods.
 */
#include "platform/SDKHelper.h"

#include <nlohmann/json.hpp>

#include "content/GameLanguage.h"
#include "content/VersionControl.h"
#include "core/Config.h"
#include "engine/Console.h"
#include "engine/PlayerPrefs.h"
#include "platform/AndroidSDK.h"
#include "platform/IOSSDK.h"
#include "platform/PlatformHelper.h"
#include "platform/WinSDK.h"

namespace vaskor::platform {

namespace {

// sdkType has to equal one of these exactly, case included; another value selects no column.
constexpr std::string_view kAndroid = "android";
constexpr std::string_view kIOS = "ios";
constexpr std::string_view kWin = "Standalone_Win";

// Tells what a request gives back when no bridge is asked: Flag rows still need a bool for their
// caller, None rows give an empty result.
enum class Answer : uint8_t { None, Flag };

// What one request becomes on one platform.
struct To {
    // Call goes to a bridge; the other kinds settle the request in the facade or, for Forum,
    // choose between two bridge operations by argument.
    enum Kind : uint8_t {
        Nothing,
        Call,     // the bridge operation `op` (empty: the same name) with the arguments in `mask`
        True,     // the facade answers true
        Forum,    // "SDKOpenForum" without arguments, or "SDKOpenForumByParam" (param)
        Webview,  // the customer-support object's page
    };
    Kind kind = Nothing;
    std::string_view op;
    // Eight bits cover argument positions 0 to 7. A ninth argument would be dropped even with the
    // default mask, so a longer request needs a wider type here.
    uint8_t mask = 0xFF;  // bit i: argument i is passed
};

// The operation is left empty, which Resolve reads as "use the row's own name".
constexpr To Same{To::Call};
constexpr To No{To::Nothing};
constexpr To Yes{To::True};
// For a bridge that knows the operation under another name; the mask may narrow the arguments as
// well.
constexpr To As(std::string_view op, uint8_t mask = 0xFF) { return To{To::Call, op, mask}; }
// Keeps the name and passes selected arguments. 0b110 on (code, title, msg) leaves out code and
// sends title and msg, so the bridge sees title as its argument 0.
constexpr To Args(uint8_t mask) { return To{To::Call, {}, mask}; }

// One operation with its target on each platform. The columns are filled by position, so their
// order here must match the order written in the table: Android, iOS, Windows.
struct Row {
    std::string_view operation;
    Answer answer;
    To android, ios, win;
};

// Short names keep each table row on one line.
constexpr Answer N = Answer::None;
constexpr Answer F = Answer::Flag;

// The facade's forwarding table, in the facade's declaration order.
constexpr Row kRows[] = {
    {"InitSDK", N, Same, Same, Same},
    {"PlatformRoleInfo", N, Same, Same, Same},
    {"PlatformLogout", N, Same, Same, Same},
    {"SwithAccount", N, Same, Same, Same},
    {"OpenUserCenter", N, As("PlatformAccountCenter"), As("PlatformAccountCenter"), As("PlatformAccountCenter")},
    {"Login", N, Same, Same, Same},
    {"QuickLogin", N, As("Login"), Same, As("Login")},
    {"Pay", N, Same, Same, Same},
    {"RecordPoint", N, Same, Same, Same},
    {"RecordOtherPlatformPoint", N, Same, Same, Same},
    {"ShareImage", N, Same, Same, Same},
    {"ShareText", N, Same, Same, Same},
    {"ShareUrl", N, Same, Same, Same},
    {"RecordPointRepeat", N, Same, As("RecordPoint"), As("RecordPoint")},
    {"PreLogin", N, No, Same, No},
    {"SDKBind", N, No, Same, No},
    {"RemoveLocalNotification", N, Same, Same, Same},
    {"ClearAllNotifications", N, As("ClearAllNotification"), Same, As("ClearAllNotification")},
    {"PlatformStartVerification", N, Same, Same, Same},
    {"PlatformFeedback", N, Same, Same, Same},
    {"OpenActivityDetails", N, Same, Same, Same},
    {"CheckPhonePermission", F, Same, Yes, Yes},
    {"RequestPhonePermission", N, Args(0b1), No, No},
    {"CheckExternalPermission", F, Same, Yes, Yes},
    {"RequestExternalPermission", N, Args(0b1), No, No},
    {"CheckAudioPermission", F, Same, Same, Yes},
    {"RequestAudioPermission", N, Args(0b1), Args(0b110), No},
    {"CheckPhotoPermission", F, As("CheckExternalPermission"), Same, Yes},
    {"RequestPhotoPermission", N, As("RequestExternalPermission", 0b1), Args(0b110), No},
    {"PlatformShowPrivacyView", N, Same, Same, Same},
    {"PlatformShowPurchaseFailedTipView", N, Same, Same, Same},
    {"OpenGDPR", N, Same, Same, Same},
    {"SetSdkLanguage", N, Same, Same, Same},
    {"GetPayCurrency", N, Same, Same, Same},
    // (nid, title, content, delaySecond, jsonExtra, repeat)
    {"AddLocalNotification", N, Args(0b011111), Args(0b101111), Args(0b011111)},
    {"unlockGoogleAchievements", N, Same, No, No},
    {"openGoogleAchievements", N, Same, No, No},
    {"openGoogleRank", N, Same, No, No},
    {"addGoogleRankScore", N, Same, No, No},
    {"OpenShopScore", N, Same, Same, Same},
    {"SDKOpenWebview", N, Same, To{To::Webview}, Same},
    {"CheckMicrophonePermission", F, Same, Same, Yes},
    {"CheckReadAlbumPermission", F, Same, Same, Yes},
    {"OpenSdkNotice", N, Same, Same, Same},
    {"OpenQuestionnaire", N, Same, Same, Same},
    {"SDKOpenForum", N, To{To::Forum}, To{To::Forum}, No},
};

// A linear search by exact name. The pointer is into the constant table, so it stays valid and is
// not to be freed; null means the operation has no row.
const Row* FindRow(std::string_view operation) {
    for (const Row& r : kRows)
        if (r.operation == operation) return &r;
    return nullptr;
}

// Null means the type itself is unknown, which Forward treats differently from a known platform
// whose column says Nothing.
const To* ForType(const Row& r, std::string_view sdkType) {
    if (sdkType == kAndroid) return &r.android;
    if (sdkType == kIOS) return &r.ios;
    if (sdkType == kWin) return &r.win;
    return nullptr;
}

// True for a check, so that a caller waiting on a permission goes ahead on a platform that has no
// bridge to ask.
SdkResult Neutral(Answer a) { return a == Answer::Flag ? SdkResult(true) : SdkResult(); }

// The text of a JSON member that is a text; nullopt when missing or of
// another kind.
std::optional<std::string> OptTextMember(const nlohmann::json& j, const char* key) {
    // Stricter than the login reply's reader: a number is not converted, so a member holding 2
    // gives nullopt and only the text "2" matches in SDKInit.
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

// Texts are taken without their JSON quotes; other kinds are written out as JSON.
std::string TextForm(const nlohmann::json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

}  // namespace

// Only the initialisation replies are handled here; login and payment replies arrive at the
// bridges' common base.
SDKHelper::SDKHelper() {
    OnNativeMessage("SDKInit", [this](const std::string& p) { SDKInit(p); });
    OnNativeMessage("SDKInitFail", [this](const std::string& p) { SDKInitFail(p); });
}

// The object that woke last becomes the one instance() answers with.
void SDKHelper::Awake() { instance_ = engine::Ref<SDKHelper>(this); }

void SDKHelper::OnDestroy() {
    // The test matters when a second object has taken over: destroying the older one must not
    // clear the newer one's registration.
    if (instance_.get() == this) instance_.reset();
}

std::string SDKHelper::ConfiguredGameId() {
    return core::Config::Instance().GetString("GameId", kDefaultGameId);
}

void SDKHelper::set_channelid(std::string id) {
    mChannelId = std::move(id);
    // An empty id clears the facade's own copy but leaves the channel VersionControl already has,
    // so a reply without "snid" does not wipe it.
    if (!mChannelId.empty()) content::VersionControl::Instance()->ChannelId = mChannelId;
}

// Works only from its parameters and the table, without touching a bridge. Nullopt covers an
// unknown operation, an unknown platform, Nothing and Webview alike; Forward tells these apart
// itself before or after the call.
std::optional<SDKHelper::Route> SDKHelper::Resolve(std::string_view operation, std::string_view sdkType,
                                                   const std::vector<SdkArg>& args) {
    const Row* row = FindRow(operation);
    if (!row) return std::nullopt;
    const To* to = ForType(*row, sdkType);
    if (!to) return std::nullopt;
    switch (to->kind) {
        case To::Nothing:
        case To::Webview:
            return std::nullopt;
        case To::True:
            // Marks the route as answered by the facade, so no bridge operation is named.
            return Route{{}, {}, true};
        case To::Forum: {
            // A missing argument, an empty text and an argument that is not a text all count as
            // "no parameter", since ArgText gives "" for each.
            const bool none = args.empty() || ArgText(args[0]).empty();
            if (none) return Route{"SDKOpenForum", {}};
            return Route{"SDKOpenForumByParam", {args[0]}};
        }
        case To::Call: {
            // QuickLogin on Android has the operation "Login" in its column and becomes that; on
            // iOS the operation is empty and the row's name "QuickLogin" is kept.
            Route r{to->op.empty() ? row->operation : to->op, {}};
            // Arguments that pass the mask close up in their original order. AddLocalNotification
            // with 0b101111 loses argument 4, jsonExtra, and repeat moves from position 5 to 4.
            for (size_t i = 0; i < args.size(); ++i)
                if (to->mask & (1u << i)) r.args.push_back(args[i]);
            return r;
        }
    }
    return std::nullopt;
}

// The one way from the facade's table to a bridge. The script pair is moved on only when a request
// is built; on the earlier returns it is dropped without being called, so a script gets no reply
// for an operation its platform lacks.
SdkResult SDKHelper::Forward(std::string_view operation, std::vector<SdkArg> args, LuaTable t, LuaFunction f) {
    const Row* row = FindRow(operation);
    if (!row) {
        engine::Debug::LogError("SDKHelper: no route for " + std::string(operation));
        return {};
    }
    const To* to = ForType(*row, sdkType);
    // An unknown platform is reported once per object, whichever operation meets it first, to keep
    // repeated requests from filling the log.
    if (!to) {
        if (!warnedUnknownType_)
            engine::Debug::LogWarning("SDKHelper: sdkType \"" + sdkType +
                                      "\" names no SDK bridge; requests do nothing and permission checks answer true");
        warnedUnknownType_ = true;
        return Neutral(row->answer);
    }
    // Has to come before Resolve, which gives nullopt for this kind: the request would otherwise
    // end as a neutral answer and the page would not open.
    if (to->kind == To::Webview) {
        // The customer-support object shows the page (none before the SDK's
        // initialisation reply).
        if (AIHelp) AIHelp->ShowUrl(args.empty() ? std::string() : ArgText(args[0]));
        else engine::Debug::LogWarning("SDKHelper.SDKOpenWebview: no customer-support object yet");
        return {};
    }
    std::optional<Route> route = Resolve(operation, sdkType, args);
    // Reached for operations the platform's column sets to Nothing, such as PreLogin on Android,
    // which ends here with an empty result.
    if (!route) return Neutral(row->answer);
    if (route->answeredByFacade) return SdkResult(true);
    // The request's operation may be a view, so `route` must stay alive until the bridge has
    // returned; both are locals of this call.
    SdkRequest request{route->bridgeOp, std::move(route->args), std::move(t), std::move(f)};
    if (sdkType == kAndroid) {
        if (AndroidSDK* a = AndroidSDK::Instance()) return a->Request(request);
    } else if (sdkType == kIOS) {
        // The last branch needs no comparison with the Windows name: ForType has already turned
        // away types other than the three.
        if (IOSSDK* i = IOSSDK::Instance()) return i->Request(request);
    } else if (WinSDK* w = WinSDK::Instance()) {
        return w->Request(request);
    }
    // Reached only when the platform is known but its bridge object is absent. Like the other
    // warning it is given once per object.
    if (!warnedNoBridge_)
        engine::Debug::LogWarning("SDKHelper." + std::string(operation) + ": no " + sdkType +
                                  " SDK bridge on the host object; requests do nothing");
    warnedNoBridge_ = true;
    // Here a check answers false, unlike the true given for an unknown platform: a bridge should
    // have been asked and could not be, so the permission is not assumed.
    return row->answer == Answer::Flag ? SdkResult(false) : SdkResult();
}

// A result of another kind, the empty one included, counts as false, so a bridge must answer a
// check with a bool for it to pass.
bool SDKHelper::ForwardFlag(std::string_view operation, std::vector<SdkArg> args) {
    SdkResult r = Forward(operation, std::move(args));
    if (const bool* b = std::get_if<bool>(&r)) return *b;
    return false;
}

// The order matters: the reply is parsed first, and a bad one changes nothing; then the switches,
// channel and hosts are stored, and only then are Success set and the follow-up calls made.
void SDKHelper::SDKInit(const std::string& param) {
    auto j = nlohmann::json::parse(param, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        engine::Debug::LogError("SDKInit: the reply is not a JSON object, ignored: " + param);
        return;
    }
    PlatformHelper* hub = PlatformHelper::instance();
    // The hub supplies the preference key when it exists; without one the literal name is used, so
    // the mark is stored in either case.
    engine::PlayerPrefs::SetString(hub ? hub->ForumEvent_cs : "ForumEvent_cs", "1");
    engine::PlayerPrefs::Save();
    engine::Debug::Log("=====初始化成功：====");
    engine::Debug::Log("SDKInit:" + param);

    // These switches are only turned on here. A later reply with another value, or none, leaves
    // one that is already true as it is. A missing member is an empty optional and compares
    // unequal to "2".
    if (OptTextMember(j, "switchAccountType") == "2") SwitchAccountEnable = true;
    if (OptTextMember(j, "userCenterType") == "2") UserCenterEnable = true;
    if (OptTextMember(j, "logoutType") == "2") LogoutEnable = true;
    set_channelid(OptTextMember(j, "snid").value_or(""));

    // Cleared first, so a second reply replaces the host list instead of adding to it, and a reply
    // without hosts leaves it empty.
    CDNPath.clear();
    auto node = j.find("CDNPath");
    if (node == j.end() || node->is_null()) {
        engine::Debug::LogError("SDK CDNNode Is Null");
    } else {
        // The node may be an object or a text that itself contains JSON, which then needs a second
        // parse. Both {"domainList":["a","b"]} and the same document inside a text end as "a,b".
        auto doc = node->is_string() ? nlohmann::json::parse(node->get<std::string>(), nullptr, false) : *node;
        if (doc.is_discarded() || doc.is_null()) {
            engine::Debug::LogError("SDK cdnPathJson Is Null");
        } else if (auto list = doc.is_object() ? doc.find("domainList") : doc.end();
                   !doc.is_object() || list == doc.end() || list->is_null()) {
            // A document that is not an object also ends here; the condition tests for that before
            // it looks at the iterator, so a list or a number is not searched for members.
            engine::Debug::LogError("SDK domainList Is Null");
        } else if (list->is_array()) {
            for (const auto& host : *list) {
                // The comma goes in front of each host after the first, so there is none at the
                // end.
                if (!CDNPath.empty()) CDNPath += ",";
                CDNPath += TextForm(host);
            }
        } else {
            // A single value is still used as the host list, although it is logged as an error.
            CDNPath = TextForm(*list);
            engine::Debug::LogError("SDK domainList is not an array of hosts");
        }
    }
    engine::Debug::Log("SDK CDNPath = " + CDNPath);

    // Set even when the host list was missing or malformed: those cases are logged, but they do
    // not stop the initialisation.
    Success = true;
    const std::string& language = content::GameLanguage::Instance().CurrentLanguage();
    // The game's language is translated by the hub into the name the SDK is given; without a hub
    // the SDK gets "English". The call goes through Forward like a request from the game.
    SetSdkLanguage(hub ? hub->GetWorldlanguageValue(language) : std::string("English"));
    InitAIHelp();
}

void SDKHelper::SDKInitFail(const std::string& param) {
    engine::Debug::LogWarning("SDKInitFail:" + param);
    // On iOS and Windows a failure reply leads to a new InitSDK request; on Android, as for an
    // unknown platform, it is only logged.
    if (sdkType == kIOS || sdkType == kWin) InitSDK();
}

using A = std::vector<SdkArg>;

// In this and the following methods the text passed to Forward is the key of a table row. A
// mismatch compiles and shows only as a "no route" error at run time, so a rename has to change
// both places.
void SDKHelper::InitSDK() { Forward("InitSDK", {}); }
void SDKHelper::PlatformRoleInfo(const std::string& p) { Forward("PlatformRoleInfo", A{p}); }
// The table and callback travel with the request; whether and when they are called is up to the
// bridge that receives them.
void SDKHelper::PlatformLogout(LuaTable t, LuaFunction f) { Forward("PlatformLogout", {}, std::move(t), std::move(f)); }
void SDKHelper::SwithAccount(LuaTable t, LuaFunction f) { Forward("SwithAccount", {}, std::move(t), std::move(f)); }
// Reaches the bridges as "PlatformAccountCenter" on all three platforms.
void SDKHelper::OpenUserCenter() { Forward("OpenUserCenter", {}); }
void SDKHelper::Login(LuaTable t, LuaFunction f) { Forward("Login", {}, std::move(t), std::move(f)); }
// Only the iOS bridge sees a quick login as such; Android and Windows receive an ordinary "Login"
// with the same pair.
void SDKHelper::QuickLogin(LuaTable t, LuaFunction f) { Forward("QuickLogin", {}, std::move(t), std::move(f)); }
void SDKHelper::Pay(const std::string& p) { Forward("Pay", A{p}); }
void SDKHelper::RecordPoint(const std::string& p) { Forward("RecordPoint", A{p}); }
void SDKHelper::RecordOtherPlatformPoint(const std::string& p) { Forward("RecordOtherPlatformPoint", A{p}); }
void SDKHelper::ShareImage(const std::string& p, LuaTable t, LuaFunction f) {
    Forward("ShareImage", A{p}, std::move(t), std::move(f));
}
void SDKHelper::ShareText(const std::string& p, LuaTable t, LuaFunction f) {
    Forward("ShareText", A{p}, std::move(t), std::move(f));
}
void SDKHelper::ShareUrl(const std::string& p, LuaTable t, LuaFunction f) {
    Forward("ShareUrl", A{p}, std::move(t), std::move(f));
}
// Android gets the request under this name; on iOS and Windows it becomes a plain "RecordPoint".
void SDKHelper::RecordPointRepeat(const std::string& p) { Forward("RecordPointRepeat", A{p}); }
// Only iOS has a target for this and for SDKBind. Elsewhere Forward returns early and the pair is
// not called, so a script must not wait for it there.
void SDKHelper::PreLogin(const std::string& mob, const std::string& mark, LuaTable t, LuaFunction f) {
    Forward("PreLogin", A{mob, mark}, std::move(t), std::move(f));
}
void SDKHelper::SDKBind(const std::string& p, LuaTable t, LuaFunction f) {
    Forward("SDKBind", A{p}, std::move(t), std::move(f));
}

// Goes straight to the bridge and has no table row. A missing bridge and an answer that is not a
// text both give "".
std::string SDKHelper::GetAndroidDeviceTokenId() {
    // The Android bridge is on the host object whatever sdkType says.
    AndroidSDK* a = AndroidSDK::Instance();
    if (!a) return {};
    SdkRequest r{"GetAndroidDeviceTokenId", {}, {}, {}};
    SdkResult out = a->Request(r);
    const std::string* text = std::get_if<std::string>(&out);
    return text ? *text : std::string();
}

// The braces make a list holding one argument; with parentheses the id would be taken as the
// vector's length.
void SDKHelper::RemoveLocalNotification(int32_t nid) { Forward("RemoveLocalNotification", A{nid}); }
void SDKHelper::ClearAllNotifications() { Forward("ClearAllNotifications", {}); }
void SDKHelper::PlatformStartVerification() { Forward("PlatformStartVerification", {}); }
void SDKHelper::PlatformFeedback() { Forward("PlatformFeedback", {}); }
void SDKHelper::OpenActivityDetails(const std::string& id, const std::string& level, const std::string& vip) {
    Forward("OpenActivityDetails", A{id, level, vip});
}
// The Android bridge is asked; iOS and Windows get true from the table without a bridge call.
bool SDKHelper::CheckPhonePermission() { return ForwardFlag("CheckPhonePermission", {}); }
// The caller hands over all three values and the table picks: Android receives only the code,
// while iOS and Windows do nothing.
void SDKHelper::RequestPhonePermission(int32_t code, const std::string& title, const std::string& msg) {
    Forward("RequestPhonePermission", A{code, title, msg});
}
bool SDKHelper::CheckExternalPermission() { return ForwardFlag("CheckExternalPermission", {}); }
void SDKHelper::RequestExternalPermission(int32_t code, const std::string& title, const std::string& msg) {
    Forward("RequestExternalPermission", A{code, title, msg});
}
bool SDKHelper::CheckAudioPermission() { return ForwardFlag("CheckAudioPermission", {}); }
// The platforms take different parts: Android the code, iOS the title and message, Windows
// nothing. RequestPhotoPermission splits its arguments the same way.
void SDKHelper::RequestAudioPermission(int32_t code, const std::string& title, const std::string& msg) {
    Forward("RequestAudioPermission", A{code, title, msg});
}
// On Android this is asked as the external-storage check, and the matching request below is
// renamed likewise, so the two stay a pair.
bool SDKHelper::CheckPhotoPermission() { return ForwardFlag("CheckPhotoPermission", {}); }
void SDKHelper::RequestPhotoPermission(int32_t code, const std::string& title, const std::string& msg) {
    Forward("RequestPhotoPermission", A{code, title, msg});
}
void SDKHelper::PlatformShowPrivacyView() { Forward("PlatformShowPrivacyView", {}); }
void SDKHelper::PlatformShowPurchaseFailedTipView() { Forward("PlatformShowPurchaseFailedTipView", {}); }
void SDKHelper::OpenGDPR() { Forward("OpenGDPR", {}); }
void SDKHelper::SetSdkLanguage(const std::string& language) { Forward("SetSdkLanguage", A{language}); }
void SDKHelper::GetPayCurrency(const std::string& type) { Forward("GetPayCurrency", A{type}); }
// The table's masks count positions, so the order of this list is part of the contract: Android
// and Windows get the first five values without repeat, iOS gets repeat but not jsonExtra.
// Inserting a value in the middle would shift the masks onto the wrong arguments.
void SDKHelper::AddLocalNotification(int32_t nid, const std::string& title, const std::string& content,
                                     int32_t delaySecond, const std::string& jsonExtra, bool repeat) {
    Forward("AddLocalNotification", A{nid, title, content, delaySecond, jsonExtra, repeat});
}
// This and the three Google methods after it have a target only on Android; on iOS and Windows
// they return without effect.
void SDKHelper::unlockGoogleAchievements(const std::string& key) { Forward("unlockGoogleAchievements", A{key}); }
void SDKHelper::openGoogleAchievements() { Forward("openGoogleAchievements", {}); }
void SDKHelper::openGoogleRank(const std::string& rankID) { Forward("openGoogleRank", A{rankID}); }
void SDKHelper::addGoogleRankScore(const std::string& rankID, const std::string& score) {
    Forward("addGoogleRankScore", A{rankID, score});
}
void SDKHelper::OpenShopScore() { Forward("OpenShopScore", {}); }
// On iOS the address goes to the customer-support object and not to the bridge; before that object
// exists the call only logs a warning.
void SDKHelper::SDKOpenWebview(const std::string& url) { Forward("SDKOpenWebview", A{url}); }
// Unlike the other checks, this one and the album check pass texts along to the Android and iOS
// bridges; on Windows the table answers true and they go unused.
bool SDKHelper::CheckMicrophonePermission(const std::string& title, const std::string& msg) {
    return ForwardFlag("CheckMicrophonePermission", A{title, msg});
}
bool SDKHelper::CheckReadAlbumPermission(const std::string& title, const std::string& msg) {
    return ForwardFlag("CheckReadAlbumPermission", A{title, msg});
}
void SDKHelper::OpenSdkNotice(const std::string& serverId) { Forward("OpenSdkNotice", A{serverId}); }
void SDKHelper::OpenQuestionnaire(const std::string& questId, const std::string& roleLevel, const std::string& vipLevel,
                                  const std::string& roleId) {
    Forward("OpenQuestionnaire", A{questId, roleLevel, vipLevel, roleId});
}
// Nullopt and an empty text lead to the same plain "SDKOpenForum"; a text such as "7" leads to
// "SDKOpenForumByParam" with it as the only argument. Windows has no forum target.
void SDKHelper::SDKOpenForum(const std::optional<std::string>& param) {
    Forward("SDKOpenForum", param ? A{*param} : A{});
}

}  // namespace vaskor::platform
