/*
 * Sets up what the later launch steps build on, in one pass through a chain of private steps. The
 * order carries dependencies: the asset loader has to exist before the UI root is loaded through
 * it, and the services' hooks give access to the hot update, the HTTP component and the scene
 * manager. The SDK host is made once per step object, guarded by mInit, while the UI root and the
 * log hook are released by ResetStep and made anew by the next Init. Once the hook is in place,
 * logged exceptions flow through handleLog to the event recorder.
 */
#include "launcher/InitEnvironment.h"

#include "content/GameLanguage.h"
#include "content/GameLoader.h"
#include "content/GameSceneManager.h"
#include "content/VersionControl.h"
#include "content/LanguageResources.h"
#include "core/CommTools.h"
#include "core/Config.h"
#include "core/EncryptUtil.h"
#include "core/PathHelper.h"
#include "engine/Application.h"
#include "engine/Console.h"
#include "engine/HttpSettings.h"
#include "engine/PlayerPrefs.h"
#include "engine/SystemInfo.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "launcher/AssetLoaderSetup.h"
#include "launcher/Launcher.h"
#include "launcher/LauncherMultiLanguage.h"
#include "launcher/UiManager.h"
#include "net/HttpManager.h"
#include "platform/AndroidSDK.h"
#include "platform/CDKeySDKImpl.h"
#include "platform/PlatformHelper.h"
#include "platform/SDKHelper.h"
#include "platform/RecordPointManager.h"
#include "render/QualityManager.h"
#include "ui/LoadIcon.h"
#include "ui/UISafeScreen.h"

namespace vaskor::launcher {

using engine::Debug;

EnvironmentHooks EnvironmentHooks::Defaults() {
    EnvironmentHooks h;
    // Both sources are set before Initialize, so they are in place while it runs. They ask the
    // singletons at each call instead of holding a value, so a later change of language is seen.
    h.initVersionControl = [](bool forcePackage) {
        content::VersionControl::SetTextSource([](std::string_view id) { return LauncherMultiLanguage::Instance().GetText(id); });
        content::VersionControl::SetLanguageSource([] { return content::GameLanguage::Instance().CurrentLanguage(); });
        content::VersionControl::Instance()->Initialize(forcePackage);
    };
    h.addHttpManager = [](engine::GameObject* host) { host->AddComponent<net::HttpManager>(); };
    h.initSceneManager = [] { content::GameSceneManager::Instance().Init(); };
    return h;
}

namespace {

void Missing(const char* what) { Debug::LogError(std::string("[InitEnvironment] not available in this build: ") + what); }

// The report reaches the console in pieces of a little over kReportPiece
// characters: before an entry is appended, a full buffer is written out.
class ReportWriter {
public:
    void Add(const std::string& line) {
        // The size is checked before appending, so an entry is not split between two console
        // lines. With 499 characters in the buffer, a line of 60 still goes in and makes 560 with
        // its newline; the next Add writes these out first.
        if (buf_.size() >= InitEnvironment::kReportPiece) Flush();
        buf_ += line;
        buf_ += '\n';
    }
    template <class V>
    void Prop(const char* name, const V& v) {
        Add(std::string(name) + " : " + Text(v));
    }
    void Flush() {
        if (!buf_.empty()) Debug::Log(buf_);
        buf_.clear();
    }

private:
    static std::string Text(const std::string& s) { return s; }
    // Without this overload a C string would pick the bool one, because pointer to bool is a
    // built-in conversion and wins over the one to std::string; the report would then show "True"
    // instead of the text.
    static std::string Text(const char* s) { return s; }
    static std::string Text(bool b) { return b ? "True" : "False"; }
    static std::string Text(int i) { return std::to_string(i); }
    std::string buf_;
};

// The device's identifier never goes to the log, not even as a plain hash
// (the same on every install, and open to a guess of the identifier): a
// keyed hash under a random salt of this install lets the logs of one
// install be matched, and nothing more. The salt lives with the preferences.
constexpr std::string_view kDeviceSaltKey = "DeviceLogSalt";

std::string HashedId(const std::string& id) {
    std::string salt = engine::PlayerPrefs::GetString(kDeviceSaltKey);
    // A valid salt is 64 characters long, the hex form of 32 bytes. A stored value of another
    // length is replaced, after which the hashes no longer match those in earlier logs.
    if (salt.size() != 64) {
        salt = core::EncryptUtil::RandomHex(32);
        // Without random data no hash is written, since one under an empty key could be recomputed
        // from a guessed identifier. Nothing is stored either, so the next report tries again.
        if (salt.empty()) return "n/a";
        engine::PlayerPrefs::SetString(kDeviceSaltKey, salt);
        engine::PlayerPrefs::Save();
    }
    // An HMAC-SHA256 has 64 hex digits; the first 32 are kept, which is 128 bits and plenty to
    // match the logs of one install.
    return "hmac:" + core::EncryptUtil::HmacSha256Hex(salt, id).substr(0, 32);
}

}  // namespace

InitEnvironment::~InitEnvironment() {
    // The console holds the hook, not this object, so it has to be removed by its id. An id of 0
    // means that none is registered.
    if (hookId_) engine::Console::RemoveLogHook(hookId_);
}

// initLoader must run before initUIRoot, which asks the loader for the canvas. ResetStep leaves
// mInit set, so a run after a reboot skips initSDKEnvironment and does not create a second host
// object.
LauncherOperation InitEnvironment::Init(bool) {
    logSystemInfo();
    initSettings();
    initVersionInfos();
    initLoader();
    initLanguage();
    initUIRoot();
    if (!mInit) initSDKEnvironment();
    // A nonzero id means the hook is still registered; adding it again would report an exception
    // twice.
    if (!hookId_)
        hookId_ = engine::Console::AddLogHook([](const std::string& m, const std::string& st, engine::LogType t) {
            handleLog(m, st, static_cast<int>(t));
        });
    intiQualityManager();
    mInit = true;
    return LauncherOperation::NextStep;
}

void InitEnvironment::logSystemInfo() {
    const std::string dashes(62, '-');
    Debug::Log(dashes);
    const engine::DeviceInfo& d = engine::SystemInfo::Get();
    ReportWriter w;
    w.Add("Application.dataPath : " + engine::Application::dataPath());
    w.Add("Application.persistentDataPath : " + engine::Application::persistentDataPath());
    w.Add("Application.streamingAssetsPath : " + engine::Application::streamingAssetsPath());
    w.Add("Application.temporaryCachePath : " + engine::Application::temporaryCachePath());
    w.Add("PathHelper.StreamingPath : " + core::PathHelper::StreamingPath() + "\n");
    w.Add("PathHelper.DataPath : " + core::PathHelper::DataPath() + "\n");
    w.Prop("copyTextureSupport", d.copyTextureSupport);
    w.Prop("deviceModel", d.deviceModel);
    w.Prop("deviceName", d.deviceName);
    w.Prop("deviceType", d.deviceType);
    w.Prop("deviceUniqueIdentifier", HashedId(d.deviceUniqueIdentifier));
    w.Prop("graphicsDeviceID", d.graphicsDeviceID);
    w.Prop("graphicsDeviceName", d.graphicsDeviceName);
    w.Prop("graphicsDeviceType", d.graphicsDeviceType);
    w.Prop("graphicsDeviceVendor", d.graphicsDeviceVendor);
    w.Prop("graphicsDeviceVendorID", d.graphicsDeviceVendorID);
    w.Prop("graphicsDeviceVersion", d.graphicsDeviceVersion);
    w.Prop("graphicsMemorySize", d.graphicsMemorySize);
    w.Prop("graphicsMultiThreaded", d.graphicsMultiThreaded);
    w.Prop("graphicsShaderLevel", d.graphicsShaderLevel);
    w.Prop("graphicsUVStartsAtTop", d.graphicsUVStartsAtTop);
    w.Prop("maxCubemapSize", d.maxCubemapSize);
    w.Prop("maxTextureSize", d.maxTextureSize);
    w.Prop("npotSupport", d.npotSupport);
    w.Prop("operatingSystem", d.operatingSystem);
    w.Prop("operatingSystemFamily", d.operatingSystemFamily);
    w.Prop("processorCount", d.processorCount);
    w.Prop("processorFrequency", d.processorFrequency);
    w.Prop("processorType", d.processorType);
    w.Prop("supportedRenderTargetCount", d.supportedRenderTargetCount);
    w.Prop("supports2DArrayTextures", d.supports2DArrayTextures);
    w.Prop("supports3DRenderTextures", d.supports3DRenderTextures);
    w.Prop("supports3DTextures", d.supports3DTextures);
    w.Prop("supportsAccelerometer", d.supportsAccelerometer);
    w.Prop("supportsAsyncCompute", d.supportsAsyncCompute);
    w.Prop("supportsAudio", d.supportsAudio);
    w.Prop("supportsComputeShaders", d.supportsComputeShaders);
    w.Prop("supportsCubemapArrayTextures", d.supportsCubemapArrayTextures);
    w.Prop("supportsGPUFence", d.supportsGPUFence);
    w.Prop("supportsGyroscope", d.supportsGyroscope);
    w.Prop("supportsImageEffects", d.supportsImageEffects);
    w.Prop("supportsInstancing", d.supportsInstancing);
    w.Prop("supportsLocationService", d.supportsLocationService);
    w.Prop("supportsMotionVectors", d.supportsMotionVectors);
    w.Prop("supportsMultisampledTextures", d.supportsMultisampledTextures);
    w.Prop("supportsRawShadowDepthSampling", d.supportsRawShadowDepthSampling);
    w.Prop("supportsRenderToCubemap", d.supportsRenderToCubemap);
    w.Prop("supportsShadows", d.supportsShadows);
    w.Prop("supportsSparseTextures", d.supportsSparseTextures);
    w.Prop("supportsTextureWrapMirrorOnce", d.supportsTextureWrapMirrorOnce);
    w.Prop("supportsVibration", d.supportsVibration);
    w.Prop("systemMemorySize", d.systemMemorySize);
    w.Prop("usesReversedZBuffer", d.usesReversedZBuffer);
    auto yes = [](bool b) { return std::string(b ? "True" : "False"); };
    for (const auto& f : engine::SystemInfo::renderTextureFormats())
        w.Add("BlendingOnRenderTextureFormat " + f.name + " Support is : " + yes(f.blending) + "\n");
    for (const auto& f : engine::SystemInfo::renderTextureFormats())
        w.Add("RenderTextureFormat " + f.name + " Support is : " + yes(f.supported) + "\n");
    for (const auto& f : engine::SystemInfo::textureFormats()) {
        // Formats with a value of 0 or below are left out, and so are 54 to 61 with both ends
        // included: 53 and 62 are reported, 54 and 61 are not.
        if (f.value <= 0 || (f.value >= 54 && f.value <= 61)) continue;
        w.Add("TextureFormat " + f.name + " Support is : " + yes(f.supported) + "\n");
    }
    // The writer does not flush when it is destroyed, so without this call the last piece of the
    // report would be lost.
    w.Flush();
    Debug::Log(dashes);
}

void InitEnvironment::initSettings() {
    Debug::Log("Init Settings");
    engine::Application::set_sleepTimeout(-1);
    engine::HttpSettings::maxConnectionsPerHost = 100;
    // Small packets go out at once instead of being held back to be merged, and a request body
    // does not wait for the server's "100 Continue" answer first.
    engine::HttpSettings::useNagleAlgorithm = false;
    engine::HttpSettings::expect100Continue = false;
    // Certificate checks stay at the HTTP client's secure defaults.
    engine::Application::set_runInBackground(true);
}

void InitEnvironment::initVersionInfos() {
    // The two versions are compared for equality, not order: a base of "1.2" under an application
    // "1.3" counts as a cover install, and so does the reverse. The result also goes to the
    // version control as forcePackage.
    const bool cover = core::CommTools::AppBaseVersion() != engine::Application::version();
    core::CommTools::SetIsCoverInstall(cover);
    if (cover) Debug::Log("检测到覆盖安装！");
    auto& hooks = Launcher::Instance()->Services().environment;
    if (hooks.initVersionControl) hooks.initVersionControl(cover);
    else Missing("VersionControl.Initialize");
}

void InitEnvironment::initLoader() {
    // Read before SetupAssetLoader, which may create the loader; afterwards a first run could not
    // be told from a later one.
    const bool existed = content::GameLoader::Instance() != nullptr;
    Launcher* launcher = Launcher::getInstance();
    engine::GameObject* owner = launcher ? launcher->gameObject() : nullptr;
    SetupAssetLoader(owner);  // logs "Init Loader"
    content::InstallLanguageHooks();
    // A rerun repeats just the loader setup and the language hooks. Going on would add a second
    // LoadIcon to the launcher's object, and without an owner there is nothing to add it to.
    if (existed || !owner) return;
    Debug::Log("推荐质量等级 : " + render::QualityPresetLevelName(render::QualityManager::Instance().RecommendLevel()));
    owner->AddComponent<ui::LoadIcon>();
    auto& hooks = Launcher::Instance()->Services().environment;
    if (hooks.initSceneManager) hooks.initSceneManager();
    else Missing("GameSceneManager.Init");
}

void InitEnvironment::initLanguage() {
    Debug::Log("Init LauncherMultiLanguage");
    LauncherMultiLanguage::Instance().Init();
}

void InitEnvironment::initUIRoot() {
    ui::UISafeScreen::Init();
    // A root that is still held is kept, so a second call does not load another canvas.
    if (mUIRoot) return;
    Debug::Log("Init UIRoot");
    content::GameLoader* loader = content::GameLoader::Instance();
    engine::Object* obj = loader ? loader->LoadAssetSync(std::string(UI_ROOT_PATH), {}, true, false) : nullptr;
    // A cast of null gives null, so a missing loader, a failed load and an asset of another type
    // all end in the branch below. Just the last of these has an object to give back.
    auto* root = dynamic_cast<engine::GameObject*>(obj);
    if (!root) {
        // Without the canvas the panels open at the top of the scene.
        if (obj && loader) loader->UnLoadGameObject(obj);
        Debug::LogError("UIRoot not load path:" + std::string(UI_ROOT_PATH));
        return;
    }
    mUIRoot = engine::Ref<engine::GameObject>(root);
    // The canvas is detached from any parent before it is marked to outlive scene changes, so that
    // its life does not hang on a parent object.
    root->transform()->SetParent(nullptr, true);
    root->transform()->SetPosition({0, 100, 0});
    engine::DontDestroyOnLoad(root);
    // The canvas takes the scaler's reference resolution as its size. Without a scaler or a
    // RectTransform it keeps the size it was loaded with.
    if (auto* scaler = root->GetComponent<engine::ui::CanvasScaler>())
        if (auto* rt = dynamic_cast<engine::ui::RectTransform*>(root->transform())) rt->SetSizeDelta(scaler->referenceResolution);
    // Comes last, so the panels get a canvas that is already placed and sized.
    UiManager::Instance().Init(root);
}

void InitEnvironment::initSDKEnvironment() {
    Debug::Log("Init SDK Environment");
    engine::GameObject* host = engine::GameObject::Create(std::string(SDK_HOST_NAME));
    engine::DontDestroyOnLoad(host);
    auto& hooks = Launcher::Instance()->Services().environment;
    if (hooks.addHttpManager) hooks.addHttpManager(host);
    else Missing("HttpManager (funnel events are not sent)");
    auto* helper = host->AddComponent<platform::PlatformHelper>();
    host->AddComponent<platform::AndroidPlatform>();
    host->AddComponent<platform::AndroidSDK>();
    // This flag decides two things: whether the host gets an SDKHelper, and through
    // helper->Channel whether the later InitSDK step waits for the SDK or passes at once.
    const bool channel = core::Config::Instance().GetString("SDKType") == core::SDKType::Channel;
    if (channel) {
        auto* sdk = host->AddComponent<platform::SDKHelper>();
        sdk->sdkType = "android";
        sdk->mGroupId = core::Config::Instance().GetString("GroupId");
    }
    helper->type = "android";
    helper->Channel = channel;
    platform::CDKeySDKImpl::Instance()->isChina = true;
    Debug::Log(std::string("Platform : android ------ Channel : ") + (channel ? "True" : "False"));
    // Funnel queries leave through the host object's one-shot HTTP component,
    // without an answer handler (a host that installed a sender keeps it).
    auto& points = platform::RecordPointManager::Instance();
    // The HTTP component is looked up for each event and not captured, so one sent while there is
    // none is dropped with a warning instead of using a stale pointer.
    if (!points.sender) points.sender = [](const std::string& url, const platform::RecordPointQuery& q) {
        if (net::HttpManager* http = net::HttpManager::Instance()) http->Request(url, q.ToString(), {}, {});
        else Debug::LogWarning("RecordPointManager: no HttpManager, the funnel event is dropped");
    };
}

void InitEnvironment::intiQualityManager() {
    render::QualityManager& q = render::QualityManager::Instance();
    // ResetStep resets the quality manager, so its configuration is read again on each Init,
    // before the level is logged.
    q.ReadConfig();
    Debug::Log("当前质量预设等级为 : " + render::QualityPresetLevelName(q.PresetLevel()));
}

void InitEnvironment::handleLog(const std::string& message, const std::string& stackTrace, int type) {
    if (type != static_cast<int>(engine::LogType::Exception)) return;
    // A report that itself logs an exception would report again without end.
    static bool reporting = false;
    // If the recorder below logs an exception, the console calls this hook again; that inner call
    // finds the flag set and returns, and the outer one finishes normally.
    if (reporting) return;
    reporting = true;
    // The destructor clears the flag on the way out even if the recorder throws. A plain
    // assignment at the end would be skipped then, and no later exception would be reported.
    struct Clear {
        ~Clear() { reporting = false; }
    } clear;
    platform::RecordPointManager::Instance().RecordPoinWithLocal(
        "Game_Motor_Error", std::string(engine::LogTypeName(engine::LogType::Exception)) + "_log=" + message + "\r\n" + stackTrace);
}

// The order runs from user to provider: the panels go before the canvas that carries them, and the
// loader is reset after it has taken the canvas back.
void InitEnvironment::ResetStep() {
    UiManager::Instance().Reset();
    content::GameLoader* loader = content::GameLoader::Instance();
    if (engine::GameObject* root = mUIRoot.get()) {
        // The canvas came from the loader and returns through it; a plain Destroy is the fallback
        // when there is no loader.
        if (loader) loader->UnLoadGameObject(root);
        else engine::Object::Destroy(root);
    }
    mUIRoot.reset();
    UiManager::Instance().UIRoot.reset();
    ui::UISafeScreen::Reset();
    // HasInstance is asked first, so that a reset does not bring up a quality manager that was not
    // in use.
    if (render::QualityManager::HasInstance()) render::QualityManager::Instance().Reset();
    if (loader) loader->Reset();
    if (hookId_) engine::Console::RemoveLogHook(hookId_);
    // Back to 0, or the next Init would take the removed hook for a registered one and exceptions
    // would go unreported.
    hookId_ = 0;
    if (auto& release = Launcher::Instance()->Services().environment.releasePostProcessResources) release();
}

}  // namespace vaskor::launcher
