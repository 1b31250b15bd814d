// The content step over the real hot update, against the loopback update
// service and content server: the update moves a new bundle into place, the
// step fades to black and asks for the restart, and the next run finds
// nothing to do.

#include <algorithm>
#include <nlohmann/json.hpp>

#include "net/http/HttpFixture.h"
#include "content/VersionControl.h"
#include "content/VersionInfos.h"
#include "engine/Application.h"
#include "engine/Time.h"
#include "launcher/DownloadAssets.h"
#include "launcher/Launcher.h"
#include "launcher/UiManager.h"
#include "platform/RecordPointManager.h"

namespace {

using namespace vaskor::content;
using vaskor::core::AssemblyLinker;
using vaskor::core::MessageDefine;
using vaskor::core::MessageParams;
using vaskor::launcher::DownloadAssets;
using vaskor::launcher::UiManager;
using vaskor::launcher::UIDefine;
using Op = vaskor::launcher::LauncherOperation;
using engine::GameObject;

// Plays the player and the network for a real update: it confirms dialogs, serves the version
// query, and keeps two lists of events, those sent by the update and those relayed by the step.
class DownloadAssetsUpdateTest : public vaskor::test::HttpFixture {
protected:
    void SetUp() override {
        HttpFixture::SetUp();
        vaskor::launcher::RegisterLauncherComponents();
        UiManager::Instance().SetTemplateLoader(
            [this](const std::string& path) {
                opened.push_back(path);
                return GameObject::Create(path);
            },
            [](GameObject* go) { engine::Object::Destroy(go); });
        UiManager::Instance().Init(GameObject::Create("Canvas"));
        AssemblyLinker::AddListener(vaskor::core::AssemblyMessage(this, &DownloadAssetsUpdateTest::OnMessage));
        // Keeps only the part before "::", because the list it is compared with holds bare event
        // names. A message without the separator is kept whole.
        vaskor::platform::RecordPointManager::Instance().sender = [this](const std::string&,
                                                                          const vaskor::platform::RecordPointQuery& q) {
            relayed.push_back(q.message.substr(0, q.message.find("::")));
        };
        WriteConfig(R"({"HotUpdateURL":")" + server.Base() + R"(/version","GroupId":"7","ChannelId":"1","HotUpdate":true})");
        // The stored version is 1.2.5 and the service answers 1.2.7, so there is an update to
        // fetch.
        vaskor::core::CommTools::SetAppBaseVersion("1.2.5");
        server.OnPost("/version", [this](const std::string&) {
            nlohmann::json j = {{"op", 1}, {"err", 0}, {"version", "1.2.7"}, {"cdnlist", {server.Base() + "/cdn/"}}};
            return vaskor::test::HttpReply{200, j.dump(), "application/json"};
        });
        // Reports a local network, so the update does not take the device for offline or on mobile
        // data.
        engine::Application::set_internetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    void TearDown() override {
        vaskor::platform::RecordPointManager::Instance().sender = nullptr;
        UiManager::Instance().Reset();
        UiManager::Instance().SetTemplateLoader(nullptr, nullptr);
        HttpFixture::TearDown();
    }
    void OnMessage(MessageDefine id, const MessageParams& p) {
        if (id == MessageDefine::OpenUI) {
            // The confirm function is only stored here and is called from Run in a later frame,
            // not from inside the message that opened the dialog.
            if (auto ok = AssemblyLinker::GetCallback(p, "okCallBack")) pendingOk = ok;
        } else if (id == MessageDefine::RecordPoint) {
            sentPoints.push_back(AssemblyLinker::GetText(p, "param"));
        }
    }
    static std::string Manifest(const std::string& version, const std::string& a, const std::string& main) {
        VersionInfos v;
        v.m_Version = version;
        v.m_Platform = "Android";
        // Hash, checksum and size all come from the bytes themselves, so a manifest always fits
        // the files served with it, and changed bytes give a changed record.
        auto rec = MakeRecord("ui/a.motor3d.bytes", "h" + Md5(a), Md5(a), static_cast<int64_t>(a.size()), {"Default"});
        rec->m_InPackage = ABInPackageState::InPackage;
        v.m_ABRecords.push_back(rec);
        auto m = MakeRecord("AssetBundles", "h" + Md5(main), Md5(main), static_cast<int64_t>(main.size()), {});
        m->m_InPackage = ABInPackageState::InPackage;
        v.m_MainAssetBundle = m;
        return v.ToJson();
    }
    // Frames through the step until it answers something other than a refresh.
    Op Run(DownloadAssets& step, double dt = 0.05) {
        // The limit is real time, not frame time, since the replies come over a real socket.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        for (;;) {
            Frame(dt);
            if (pendingOk) {
                // The stored function is moved out and cleared before the call, so that a dialog
                // opened by the call itself can store a new one without losing it.
                auto ok = std::move(pendingOk);
                pendingOk = nullptr;
                ok();
            }
            Op op = step.Update(engine::Time::frameCount(), static_cast<float>(dt));
            if (op != Op::UpdateProgressUI) return op;
            // Only the first frame of the fade is noted; the value below zero means it has not
            // been seen yet.
            if (step.fadeState() == 1 && fadeStart < 0) fadeStart = engine::Time::realtimeSinceStartup();
            // On a timeout the refresh answer is returned, which fails the caller's check for
            // Reboot or NextStep.
            if (std::chrono::steady_clock::now() > end) return Op::UpdateProgressUI;
            // Sleeps only when no work waits for the main thread, which leaves time for the
            // network without slowing the frames that have something to do.
            if (engine::MainThread::Pending() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    std::vector<std::string> opened, relayed, sentPoints;
    std::function<void()> pendingOk;
    double fadeStart = -1;
};

TEST_F(DownloadAssetsUpdateTest, HotUpdateMovesTheBundleInPlaceFadesAndRestartsOnce) {
    const std::string aOld = Bytes("aOld"), aNew = Bytes("aNew", 4000), mainOld = Bytes("mainOld"),
                      mainNew = Bytes("mainNew");
    // The installed state: the manifest and bundle of 1.2.5 lie in the streaming folder, and the
    // persistent folder has no new bundle yet.
    WriteFile(streaming() + "/VersionInfos.vis", Manifest("1.2.5", aOld, mainOld));
    WriteFile(streaming() + "/AssetBundles/ui/a.motor3d.bytes", aOld);
    // The update builds these paths from the content address, the platform in lower case and the
    // new version. Both the changed bundle and the main bundle have to be there.
    server.Put("/cdn/android/1.2.7/VersionInfos.vis", Manifest("1.2.7", aNew, mainNew));
    server.Put("/cdn/android/1.2.7/AssetBundles/ui/a.motor3d.bytes", aNew);
    server.Put("/cdn/android/1.2.7/AssetBundles/AssetBundles", mainNew);

    VersionControl::Instance()->Initialize(false);
    DownloadAssets step;
    ASSERT_EQ(step.Init(true), Op::UpdateProgressUI);
    ASSERT_EQ(Run(step), Op::Reboot);
    EXPECT_EQ(ReadFile(persistent() + "/AssetBundles/ui/a.motor3d.bytes"), aNew);
    EXPECT_EQ(std::count(opened.begin(), opened.end(), "Prefabs/ui/start/BlackPanel/BlackPanel.prefab"), 1);
    ASSERT_GE(fadeStart, 0) << "the step never faded to black before the reboot";
    // The small tolerance takes up the rounding error of adding many frame times of 0.05.
    EXPECT_GE(engine::Time::realtimeSinceStartup() - fadeStart, 0.5 - 1e-6) << "the fade lasts half a second";
    // Every funnel event of the update was relayed once.
    EXPECT_FALSE(sentPoints.empty());
    // Comparing whole lists checks the order as well as the number: a lost, doubled or swapped
    // event would show.
    EXPECT_EQ(relayed, sentPoints);

    // The launcher's restart: reset, then the next run.
    step.ResetStep();
    // Both lists are emptied together, or the comparison after the second run would include events
    // of the first.
    relayed.clear();
    sentPoints.clear();
    // Taken before the second run, so that only its own requests are counted.
    const int hits = server.TotalHits();
    ASSERT_EQ(step.Init(false), Op::UpdateProgressUI);
    // The manifest now on the device matches the served one, so the step goes on without a fade or
    // another restart. Downloading the same files again would end in an endless chain of restarts.
    ASSERT_EQ(Run(step), Op::NextStep);
    EXPECT_EQ(server.TotalHits(), hits + 2) << "the query and the manifest only";
    EXPECT_EQ(relayed, sentPoints);
    step.FinishStep();
}

}  // namespace
