/*
 * Connects scripts to the platform bridges, the voice recorder and the partner records. Script
 * requests enter through the hub and mostly branch on `type`; a request whose bridge does not
 * exist is dropped or answered with a neutral value. Results come back either through a stored
 * pair or through a keyed callback. The analytics part shares `isPay`, `level` and
 * `PemryMobileStartTime`: a mobile start resets the pay flag and stamps the time, a purchase
 * raises the flag, and a stop reads all three, so the order of these calls decides what the stop
 * reports.
 */
#include "platform/PlatformHelper.h"

#include <nlohmann/json.hpp>

#include "content/GameLoader.h"
#include "content/LanguageResources.h"
#include "engine/Application.h"
#include "engine/Console.h"
#include "engine/Engine.h"
#include "core/PathHelper.h"
#include "engine/FileTime.h"
#include "engine/PlayerPrefs.h"
#include "platform/AndroidSDK.h"
#include "platform/CDKeySDKImpl.h"
#include "platform/PartnerRecords.h"
#include "platform/IOSPlatform.h"
#include "platform/IOSSDK.h"
#include "platform/JPushSDKImpl.h"
#include "platform/RecordAudio.h"
#include "platform/SDKHelper.h"
#include "platform/TokenText.h"
#include "platform/WinPlatform.h"
#include "platform/WinSDK.h"

namespace vaskor::platform {

namespace {
constexpr std::string_view kPlatformAndroid = "android";
constexpr std::string_view kPlatformIOS = "ios";
}  // namespace

PlatformHelper::PlatformHelper() {
    // The handler captures the raw `this`, so it must not run once the hub is gone.
    OnNativeMessage("RequestPermissionDenied", [this](const std::string& code) { RequestPermissionDenied(code); });
}

void PlatformHelper::Awake() {
    instance_ = engine::Ref<PlatformHelper>(this);
    LoadWorldLanguage();
}

void PlatformHelper::OnDestroy() {
    // Only the hub that currently holds the slot clears it; destroying an older one leaves its
    // successor reachable through instance().
    if (instance_.get() == this) instance_.reset();
    luaOT.Destroy();
    ReleasePairs();
}

// The list is kept by hand: a ScriptPair member added to the class must be added here too, or
// OnDestroy will not release it.
void PlatformHelper::ReleasePairs() {
    for (ScriptPair* p : {&login_, &logout_, &prefabString_, &pay_, &verifySuccess_, &verifyFail_, &activityDetails_,
                          &loginFail_, &bind_, &payCurrency_, &noticeStart_, &voiceData_, &voicePlayback_})
        p->Release();
}

// Rebuilds the table from scratch. Without a loader the text stays empty, which does not parse, so
// that case also ends in the error log and an empty map.
void PlatformHelper::LoadWorldLanguage() {
    std::string text;
    if (content::GameLoader* loader = content::GameLoader::Instance())
        text = loader->LoadTextSync(std::string(kWorldLanguagePath));
    // Cleared before parsing, so a failed reload leaves no entries of the earlier table behind.
    map.clear();
    // With exceptions turned off, bad JSON comes back as a discarded value, which has to be tested
    // before use.
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        engine::Debug::LogError("PlatformHelper --> not parse " + std::string(kWorldLanguagePath));
        return;
    }
    if (!doc.is_array()) return;  // parses, but holds no entries
    for (const auto& entry : doc) {
        if (!entry.is_object()) continue;
        auto f = entry.find("folder");
        if (f == entry.end() || !f->is_string()) continue;
        map.emplace(f->get<std::string>(), entry.dump());  // emplace keeps the first entry of a folder
    }
}

// Has two different fallbacks: an unknown folder gives "English", while a known folder whose entry
// lacks a text "android" member gives an empty string. The stored entry is parsed again on each
// lookup.
std::string PlatformHelper::GetWorldlanguageValue(std::string_view language) const {
    auto it = map.find(language);
    if (it == map.end()) return "English";
    auto entry = nlohmann::json::parse(it->second, nullptr, false);
    auto a = entry.is_object() ? entry.find("android") : entry.end();
    if (a == entry.end() || !a->is_string()) return {};
    return a->get<std::string>();
}

void PlatformHelper::SetPrefabStringCallBackFuns(LuaTable t, LuaFunction f) {
    prefabString_.Set(std::move(t), std::move(f));
    engine::Ref<PlatformHelper> self(this);
    // The hook outlives this call and may fire after the hub is destroyed, so it holds a Ref and
    // checks it instead of keeping a bare pointer.
    content::PrefabString::Instance().ScriptAction = [self](engine::Object* obj) {
        if (PlatformHelper* p = self.get()) p->PrefabStringToLua(obj);
    };
    engine::Debug::Log("================设置预设字符串替换");
}

void PlatformHelper::PrefabStringToLua(engine::Object* obj) { prefabString_.Call(obj); }

bool PlatformHelper::RecordAudioStart(LuaTable t, LuaFunction f, int32_t maxTime) {
    // Stored before recording starts, so the pair is in place for whatever the recorder delivers.
    // It stays stored even when the start answers false.
    SetRecordAudioCallBack(std::move(t), std::move(f));
    return RecordAudio::Instance().StartInput(maxTime);
}
void PlatformHelper::RecordAudioFinish() { RecordAudio::Instance().FinishInput(); }
void PlatformHelper::RecordAudioCancel() { RecordAudio::Instance().CancelInput(); }
void PlatformHelper::PlayAudioByData(double id, const std::string& data) { RecordAudio::Instance().PlayAudio(id, data); }
void PlatformHelper::PlayAudioById(double id) { RecordAudio::Instance().PlayAudioById(id); }
void PlatformHelper::StopAudio() { RecordAudio::Instance().StopAudio(); }

// The registry is picked by the value of `type` at the time of the call. Changing `type` between
// AddCall and a later Call or RemoveCall sends the key to another registry, where the pair is not
// found.
void PlatformHelper::AddCall(const std::string& key, LuaTable table, LuaFunction func) {
    if (type == kPlatformAndroid) {
        if (AndroidPlatform* a = AndroidPlatform::instance()) a->AddCall(key, std::move(table), std::move(func));
        else engine::Debug::LogWarning("PlatformHelper.AddCall " + key + ": no Android platform bridge");
    } else if (type == kPlatformIOS) {
        if (IOSPlatform* i = IOSPlatform::instance()) i->AddCall(key, std::move(table), std::move(func));
        else engine::Debug::LogWarning("PlatformHelper.AddCall " + key + ": no iOS platform bridge");
    } else {
        luaOT.AddCall(key, std::move(table), std::move(func));
    }
}

void PlatformHelper::RemoveCall(const std::string& key) {
    if (type == kPlatformAndroid) {
        if (AndroidPlatform* a = AndroidPlatform::instance()) a->RemoveCall(key);
    } else if (type == kPlatformIOS) {
        if (IOSPlatform* i = IOSPlatform::instance()) i->RemoveCall(key);
    } else {
        luaOT.Remove(key);
    }
}

void PlatformHelper::Call(const std::string& key, const std::string& text) {
    if (type == kPlatformAndroid) {
        if (AndroidPlatform* a = AndroidPlatform::instance()) a->Call(key, text);
    } else if (type == kPlatformIOS) {
        if (IOSPlatform* i = IOSPlatform::instance()) i->Call(key, text);
    } else {
        luaOT.Call(key, text);
    }
}

// A separate overload lets a callback receive nil, which scripts can tell apart from an empty
// text.
void PlatformHelper::Call(const std::string& key, std::nullopt_t) {
    if (type == kPlatformAndroid) {
        if (AndroidPlatform* a = AndroidPlatform::instance()) a->Call(key, std::nullopt);
    } else if (type == kPlatformIOS) {
        if (IOSPlatform* i = IOSPlatform::instance()) i->Call(key, std::nullopt);
    } else {
        luaOT.Call(key, std::nullopt);
    }
}

std::string PlatformHelper::GetAndroidDeviceTokenId() {
    AndroidPlatform* a = AndroidPlatform::instance();
    return a ? a->GetAndroidDeviceTokenId() : std::string();
}

// Registers in the hub's own registry whatever `type` is, because SetIosDeviceToken answers from
// there. The answer comes before this method returns, so the pair must be added first; without an
// iOS bridge the token is empty but the callback is still called.
void PlatformHelper::GetIosDeviceToken(LuaTable table, LuaFunction func) {
    luaOT.AddCall("GetIosDeviceToken", std::move(table), std::move(func));
    IOSPlatform* ios = IOSPlatform::instance();
    SetIosDeviceToken(ios ? ios->GetIOSDeviceToken() : std::string());
}

void PlatformHelper::SetIosDeviceToken(const std::string& deviceToken) {
    engine::Debug::Log("SetIosDeviceToken:" + TokenForLog(deviceToken));
    // The callback below gets nil rather than the token, so the field must be set before it for
    // scripts to read the new value.
    iosDeviceToken = deviceToken;
    luaOT.LuaCall("GetIosDeviceToken", std::nullopt);
}

void PlatformHelper::CopyTextToClipboard(const std::string& param) {
    if (type == kPlatformAndroid) {
        if (AndroidPlatform* a = AndroidPlatform::instance()) a->CopyTextToClipboard(param);
    } else if (type == kPlatformIOS) {
        if (IOSPlatform* i = IOSPlatform::instance()) i->CopyTextToClipboard(param);
    }
}

std::string PlatformHelper::GetTextFromClipboard() {
    if (type != kPlatformAndroid) return {};
    AndroidPlatform* a = AndroidPlatform::instance();
    return a ? a->GetTextFromClipboard() : std::string();
}

void PlatformHelper::HideSplash() {
    if (type != kPlatformAndroid) return;
    if (AndroidPlatform* a = AndroidPlatform::instance()) a->HideSplash();
}

void PlatformHelper::PlatformExitGame() {
    if (type != kPlatformAndroid) return;
    if (AndroidPlatform* a = AndroidPlatform::instance()) a->PlatformExitGame();
}

void PlatformHelper::GoAppDetailSetting() {
    if (type != kPlatformAndroid) return;
    if (AndroidPlatform* a = AndroidPlatform::instance()) a->GoAppDetailSetting();
}

void PlatformHelper::MotorQuit() {
    // Raised before anything else, so that the application quit this may lead to finds it set and
    // OnApplicationQuit does not send a second stop with cause "3".
    isMotorQuit = true;
    PemryVornSendMobileStop("2");
    if (type == kPlatformAndroid) {
        if (AndroidPlatform* a = AndroidPlatform::instance()) a->ExitGame();
    } else if (type == kPlatformIOS) {
        if (engine::Engine::IsRunning()) engine::Application::Quit();
    }
}

int32_t PlatformHelper::GetTaskUsedMemeory() {
    if (type != kPlatformAndroid) return 0;
    AndroidPlatform* a = AndroidPlatform::instance();
    return a ? a->GetTaskUsedMemeory() : 0;
}

void PlatformHelper::RequestPermissionDenied(const std::string& code) {
    engine::Debug::Log("RequestPermissionDenied");
    Call("RequestPermissionDenied", code);
}

void PlatformHelper::CDKeyExchange(const std::string& code) {
    if (type == kPlatformAndroid) {
        if (AndroidSDK* a = AndroidSDK::Instance()) a->RequestSDKGiftCode(code);
    } else if (type == kPlatformIOS) {
        if (IOSSDK* i = IOSSDK::Instance()) i->RequestSDKGiftCode(code);
    }
}

void PlatformHelper::Update() {
    // Calls 1 to 99 return here and the 100th runs the check, so an idle session is noticed up to
    // 100 frames late.
    if (++updateNum < 100) return;
    updateNum = 0;
    if (engine::FileTime::UtcNow() - PemryOpenUITime >= kInactivityTicks && PemryMobileStartTime >= 1) {
        PemryVornSendMobileStop("1");
        // Zeroed after the stop, which still needs it for the session length. Without this the
        // same stop would go out again every 100 frames until a UI opening moved the time.
        PemryMobileStartTime = 0;
    }
}

void PlatformHelper::OnApplicationQuit() {
    if (isMotorQuit) {
        engine::Debug::Log("PlatformHelper.OnApplicationQuit: quit through MotorQuit");
        return;
    }
    PemryVornSendMobileStop("3");
}

namespace {
std::string Account() { return engine::PlayerPrefs::GetString("ZandorAccountId", "0"); }
std::string User() { return engine::PlayerPrefs::GetString("ZandorUserId", "0"); }
}  // namespace

void PlatformHelper::EmitPartnerRecord(std::string_view op, const std::string& record) {
    // Logs the operation name only, which keeps account and purchase data in the record out of the
    // log.
    engine::Debug::Log(std::string(op) + " record built");
    if (partnerRecords) partnerRecords(op, record);
}

void PlatformHelper::EmitPartnerRecord(std::string_view op, const std::optional<std::string>& record) {
    // Dereferencing selects the plain string overload, so this does not call itself.
    if (record) EmitPartnerRecord(op, *record);
    else engine::Debug::LogWarning(std::string(op) + ": the scripts' parameter is not a JSON object");
}

void PlatformHelper::PemryVornInitializeSdk() {
    engine::Debug::Log("PemryVornInitializeSdk");
    engine::Debug::Log("------------初始化: PemryServices.pemryservices.initializeSdk------------");
}

void PlatformHelper::PemryVornSendMobileStart() {
    engine::Debug::Log("PemryVornSendMobileStart");
    // Starts a new paying period: the flag stays up from a purchase until the next mobile start,
    // across any stops in between.
    isPay = 0;
    EmitPartnerRecord("PemryVornSendMobileStart", partner::MobileStart(level, Account(), User()));
    PemryMobileStartTime = engine::FileTime::UtcNow();
}

// Sends the stop but leaves the start open; Update closes it itself afterwards. Times are whole
// seconds, rounded down: a start 95,500,000 ticks ago gives 95,500,000 / 10,000,000 = 9.
void PlatformHelper::PemryVornSendMobileStop(const std::string& stopType) {
    engine::Debug::Log("PemryVornSendMobileStop " + stopType);
    const int64_t now = engine::FileTime::UtcNow();
    // When the creation time cannot be read, `now` stands in for it and the total playtime becomes
    // 0.
    const int64_t installed = engine::FileTime::CreationTime(core::PathHelper::DataPath()).value_or(now);
    // No open mobile start: the session is 0 s long, not the time since 1601.
    const int64_t session = PemryMobileStartTime >= 1 ? (now - PemryMobileStartTime) / engine::FileTime::kPerSecond : 0;
    EmitPartnerRecord("PemryVornSendMobileStop",
                      partner::MobileStop(isPay, level, stopType, (now - installed) / engine::FileTime::kPerSecond,
                                          session, Account()));
}

void PlatformHelper::PemryVornSendPlayerIap(const std::string& param) {
    engine::Debug::Log("PemryVornSendPlayerIap");
    // Set before the parameter is looked at, so even one that is no JSON object marks the session
    // as paid.
    isPay = 1;
    auto doc = nlohmann::json::parse(param, nullptr, false);
    if (doc.is_object()) {
        // Gives text for the log only: a string without its quotes, any other value as JSON, so a
        // price of 5 or "5" both print as 5, and a missing member as nothing.
        auto text = [&](const char* k) {
            auto it = doc.find(k);
            return it == doc.end() ? std::string() : (it->is_string() ? it->get<std::string>() : it->dump());
        };
        engine::Debug::Log("productId = " + text("productId") + ", orderId = " + text("orderId") +
                           ", productType = " + text("productType") + ", price = " + text("price"));
    }
    EmitPartnerRecord("PemryVornSendPlayerIap",
                      partner::Purchase(param, level, engine::PlayerPrefs::GetInt("pay_totalPurchases", 0),
                                        engine::PlayerPrefs::GetInt("pay_totalStoreVisits", 0), Account()));
}

void PlatformHelper::PemryVornSendPlayerIapSecondaryStore(const std::string& param) {
    engine::Debug::Log("PemryVornSendPlayerIapSecondaryStore");
    EmitPartnerRecord("PemryVornSendPlayerIapSecondaryStore", partner::SecondaryStorePurchase(param, level, Account()));
}

void PlatformHelper::PemryVornSendPlayerMode(const std::string& param) {
    engine::Debug::Log("PemryVornSendPlayerMode");
    EmitPartnerRecord("PemryVornSendPlayerMode", partner::PlayMode(param, Account()));
}

void PlatformHelper::PemryVornSendPlayerInfo() {
    engine::Debug::Log("PemryVornSendPlayerInfo");
    // The choice follows the presence of the Android SDK bridge, not `type`.
    const std::string id = AndroidSDK::Instance() ? AdvertisingId : phoneIDFA;
    if (id.empty()) {
        engine::Debug::Log("PemryVornSendPlayerInfo: no advertising id");
        return;
    }
    const std::string key = "PemryVornSendPlayerInfo-" + id;
    if (engine::PlayerPrefs::GetString(key) == "YES") {
        engine::Debug::Log("PemryVornSendPlayerInfo: already sent for " + TokenForLog(id));
        return;
    }
    // Marked and saved before the record goes out, so a run that ends in between does not send the
    // same id again. A new id has its own key and is sent once more.
    engine::PlayerPrefs::SetString(key, "YES");
    engine::PlayerPrefs::Save();
    engine::Debug::Log("PemryVornSendPlayerInfo: advertising id " + TokenForLog(id));
    EmitPartnerRecord("PemryVornSendPlayerInfo", partner::PlayerInfo(id));
}

// Nothing here tests the platform: the Android, iOS and Windows classes are all registered
// everywhere, so a registered class does not mean that its instance exists.
void RegisterPlatformComponents() {
    engine::ComponentFactory::Register<PlatformHelper>();
    engine::ComponentFactory::Register<AndroidPlatform>();
    engine::ComponentFactory::Register<IOSPlatform>();
    engine::ComponentFactory::Register<WinPlatform>();
    engine::ComponentFactory::Register<AndroidSDK>();
    // The launcher's registration, when it came first, keeps its dialogs.
    if (!engine::ComponentFactory::IsRegistered(IOSSDK::kClassName)) RegisterIOSSDK(nullptr);
    engine::ComponentFactory::Register<WinSDK>();
    engine::ComponentFactory::Register<SDKHelper>();
    engine::ComponentFactory::Register<CDKeySDKImpl>();
    engine::ComponentFactory::Register<JPushSDKImpl>();
}

}  // namespace vaskor::platform
