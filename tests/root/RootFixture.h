#pragma once
// The application root over script bundles built by the test, with
// recording stand-ins for the in-game downloader and file sync (they write
// what they are asked to the log, so the order against the script hooks is
// visible in one place).

#include <memory>
#include <string>
#include <vector>

#include "core/Logman.h"
#include "root/GameApp.h"
#include "root/RootServices.h"
#include "launcher/Launcher.h"
#include "app/ClientModules.h"
#include "host/ScriptContentFixture.h"

namespace vaskor::test {

struct LoggingDownloadCenter final : root::IInGameDownloadCenter {
    std::string tempPath;
    std::vector<std::string> cdn;
    void Init(const std::string& t, const std::vector<std::string>& c) override {
        tempPath = t;
        cdn = c;
    }
    void Update() override { core::Logman::Log("downloadCenter.Update"); }
    void Destroy() override { core::Logman::Log("downloadCenter.Destroy"); }
};

struct LoggingFileSync final : root::IInGameFileSync {
    std::shared_ptr<content::IDepReslover> resolver;
    void Init(std::shared_ptr<content::IDepReslover> r) override { resolver = std::move(r); }
    void Update() override { core::Logman::Log("fileSync.Update"); }
    void Destroy() override { core::Logman::Log("fileSync.Destroy"); }
};

class RootTest : public ScriptContentTest {
protected:
    void SetUp() override {
        ScriptContentTest::SetUp();
        Services() = root::RootServices{};
        Services().registrars = app::ClientRegistrars();
    }
    void TearDown() override {
        if (auto* l = launcher::Launcher::getInstance()) l->Services() = {};
        engine::Engine::Shutdown();
        ScriptContentTest::TearDown();
    }
    // What the launcher hands to the root it starts (and what the tests
    // hand to the roots they start themselves).
    static root::RootServices& Services() { return launcher::Launcher::Instance()->Services().root; }
    // Offers the test's script bundles to every root created from now on.
    void OfferBundles() {
        auto source = source_ ? source_ : Source();
        Services().makeScriptBundles = [source] { return source; };
    }
    root::GameApp* NewRoot() {
        OfferBundles();
        auto* go = engine::GameObject::Create("App");
        return go->AddComponent<root::GameApp>();
    }
    // The console lines that contain any of the needles, in order.
    std::vector<std::string> Lines(std::initializer_list<std::string_view> needles) const {
        std::vector<std::string> out;
        for (auto& t : console_->AllTexts())
            for (auto n : needles)
                if (t.find(n) != std::string::npos) {
                    out.push_back(t);
                    break;
                }
        return out;
    }
};

// Every hook logs "hook <name>".
inline const char* kLoggingHooks = R"(
function ReStart() Logman.Log('hook ReStart') end
function Update() Logman.Log('hook Update') end
function LateUpdate() Logman.Log('hook LateUpdate') end
function FixedUpdate() Logman.Log('hook FixedUpdate') end
function LowMemory() Logman.Log('hook LowMemory') end
function Destroy() Logman.Log('hook Destroy') end
function OnApplicationPause(p) Logman.Log('hook OnApplicationPause ' .. tostring(p)) end
Logman.Log('main script ran')
)";

}  // namespace vaskor::test
