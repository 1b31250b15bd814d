#include "platform/PlatformHelper.h"

#include <nlohmann/json.hpp>

#include "content/GameLoader.h"
#include "content/LanguageResources.h"
#include "engine/Application.h"
#include "engine/Console.h"
#include "engine/Engine.h"
#include "platform/AndroidSDK.h"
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
constexpr std::string_view kAndroid = "android";
constexpr std::string_view kIOS = "ios";
}  // namespace

PlatformHelper::PlatformHelper() {
    OnNativeMessage("RequestPermissionDenied", [this](const std::string& code) { RequestPermissionDenied(code); });
}

void PlatformHelper::Awake() {
    instance_ = engine::Ref<PlatformHelper>(this);
    LoadWorldLanguage();
}

void PlatformHelper::OnDestroy() {
    if (instance_.get() == this) instance_.reset();
    luaOT.Destroy();
    ReleasePairs();
}

void PlatformHelper::ReleasePairs() {
    for (ScriptPair* p : {&login_, &logout_, &prefabString_, &pay_, &verifySuccess_, &verifyFail_, &activityDetails_,
                          &loginFail_, &bind_, &payCurrency_, &noticeStart_, &voiceData_, &voicePlayback_})
        p->Release();
}

void PlatformHelper::LoadWorldLanguage() {
    std::string text;
    if (content::GameLoader* loader = content::GameLoader::Instance())
        text = loader->LoadTextSync(std::string(kWorldLanguagePath));
    map.clear();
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
    content::PrefabString::Instance().ScriptAction = [self](engine::Object* obj) {
        if (PlatformHelper* p = self.get()) p->PrefabStringToLua(obj);
    };
    engine::Debug::Log("================设置预设字符串替换");
}

void PlatformHelper::PrefabStringToLua(engine::Object* obj) { prefabString_.Call(obj); }

bool PlatformHelper::RecordAudioStart(LuaTable t, LuaFunction f, int32_t maxTime) {
    SetRecordAudioCallBack(std::move(t), std::move(f));
    return RecordAudio::Instance().StartInput(maxTime);
}
void PlatformHelper::RecordAudioFinish() { RecordAudio::Instance().FinishInput(); }
void PlatformHelper::RecordAudioCancel() { RecordAudio::Instance().CancelInput(); }
void PlatformHelper::PlayAudioByData(double id, const std::string& data) { RecordAudio::Instance().PlayAudio(id, data); }
void PlatformHelper::PlayAudioById(double id) { RecordAudio::Instance().PlayAudioById(id); }
void PlatformHelper::StopAudio() { RecordAudio::Instance().StopAudio(); }

void PlatformHelper::AddCall(const std::string& key, LuaTable table, LuaFunction func) {
    if (type == kAndroid) {
        if (AndroidPlatform* a = AndroidPlatform::instance()) a->AddCall(key, std::move(table), std::move(func));
        else engine::Debug::LogWarning("PlatformHelper.AddCall " + key + ": no Android platform bridge");
    } else if (type == kIOS) {
        if (IOSPlatform* i = IOSPlatform::instance()) i->AddCall(key, std::move(table), std::move(func));
        else engine::Debug::LogWarning("PlatformHelper.AddCall " + key + ": no iOS platform bridge");
    } else {
        luaOT.AddCall(key, std::move(table), std::move(func));
    }
}

void PlatformHelper::RemoveCall(const std::string& key) {
    if (type == kAndroid) {
        if (AndroidPlatform* a = AndroidPlatform::instance()) a->RemoveCall(key);
    } else if (type == kIOS) {
        if (IOSPlatform* i = IOSPlatform::instance()) i->RemoveCall(key);
    } else {
        luaOT.Remove(key);
    }
}

void PlatformHelper::Call(const std::string& key, const std::string& text) {
    if (type == kAndroid) {
        if (AndroidPlatform* a = AndroidPlatform::instance()) a->Call(key, text);
    } else if (type == kIOS) {
        if (IOSPlatform* i = IOSPlatform::instance()) i->Call(key, text);
    } else {
        luaOT.Call(key, text);
    }
}

void PlatformHelper::Call(const std::string& key, std::nullopt_t) {
    if (type == kAndroid) {
        if (AndroidPlatform* a = AndroidPlatform::instance()) a->Call(key, std::nullopt);
    } else if (type == kIOS) {
        if (IOSPlatform* i = IOSPlatform::instance()) i->Call(key, std::nullopt);
    } else {
        luaOT.Call(key, std::nullopt);
    }
}

std::string PlatformHelper::GetAndroidDeviceTokenId() {
    AndroidPlatform* a = AndroidPlatform::instance();
    return a ? a->GetAndroidDeviceTokenId() : std::string();
}

void PlatformHelper::GetIosDeviceToken(LuaTable table, LuaFunction func) {
    luaOT.AddCall("GetIosDeviceToken", std::move(table), std::move(func));
    IOSPlatform* ios = IOSPlatform::instance();
    SetIosDeviceToken(ios ? ios->GetIOSDeviceToken() : std::string());
}

void PlatformHelper::SetIosDeviceToken(const std::string& deviceToken) {
    engine::Debug::Log("SetIosDeviceToken:" + TokenForLog(deviceToken));
    iosDeviceToken = deviceToken;
    luaOT.LuaCall("GetIosDeviceToken", std::nullopt);
}

void PlatformHelper::CopyTextToClipboard(const std::string& param) {
    if (type == kAndroid) {
        if (AndroidPlatform* a = AndroidPlatform::instance()) a->CopyTextToClipboard(param);
    } else if (type == kIOS) {
        if (IOSPlatform* i = IOSPlatform::instance()) i->CopyTextToClipboard(param);
    }
}

std::string PlatformHelper::GetTextFromClipboard() {
    if (type != kAndroid) return {};
    AndroidPlatform* a = AndroidPlatform::instance();
    return a ? a->GetTextFromClipboard() : std::string();
}

void PlatformHelper::HideSplash() {
    if (type != kAndroid) return;
    if (AndroidPlatform* a = AndroidPlatform::instance()) a->HideSplash();
}

void PlatformHelper::PlatformExitGame() {
    if (type != kAndroid) return;
    if (AndroidPlatform* a = AndroidPlatform::instance()) a->PlatformExitGame();
}

void PlatformHelper::GoAppDetailSetting() {
    if (type != kAndroid) return;
    if (AndroidPlatform* a = AndroidPlatform::instance()) a->GoAppDetailSetting();
}

void PlatformHelper::MotorQuit() {
    isMotorQuit = true;
    if (type == kAndroid) {
        if (AndroidPlatform* a = AndroidPlatform::instance()) a->ExitGame();
    } else if (type == kIOS) {
        if (engine::Engine::IsRunning()) engine::Application::Quit();
    }
}

int32_t PlatformHelper::GetTaskUsedMemeory() {
    if (type != kAndroid) return 0;
    AndroidPlatform* a = AndroidPlatform::instance();
    return a ? a->GetTaskUsedMemeory() : 0;
}

void PlatformHelper::RequestPermissionDenied(const std::string& code) {
    engine::Debug::Log("RequestPermissionDenied");
    Call("RequestPermissionDenied", code);
}

void PlatformHelper::CDKeyExchange(const std::string& code) {
    if (type == kAndroid) {
        if (AndroidSDK* a = AndroidSDK::Instance()) a->RequestSDKGiftCode(code);
    } else if (type == kIOS) {
        if (IOSSDK* i = IOSSDK::Instance()) i->RequestSDKGiftCode(code);
    }
}

void RegisterPlatformComponents() {
    engine::ComponentFactory::Register<PlatformHelper>();
    engine::ComponentFactory::Register<AndroidPlatform>();
    engine::ComponentFactory::Register<IOSPlatform>();
    engine::ComponentFactory::Register<WinPlatform>();
    engine::ComponentFactory::Register<AndroidSDK>();
    engine::ComponentFactory::Register<IOSSDK>();
    engine::ComponentFactory::Register<WinSDK>();
    engine::ComponentFactory::Register<SDKHelper>();
    engine::ComponentFactory::Register<CDKeySDKImpl>();
    engine::ComponentFactory::Register<JPushSDKImpl>();
}

}  // namespace vaskor::platform
