/*
 * Checks that the offered content services are the real ones and that a root makes them work
 * together. Slots are filled only where they are empty, then the root is initialised from them,
 * which gives the file sync and the file cache the same dependency resolver. The last part queues
 * work on the centre and the file sync and runs one root frame to see that work done.
 */
#include <gtest/gtest.h>

#include "RootFixture.h"
#include "content/DownloadCenter.h"
#include "content/DynAssetManager.h"
#include "content/FileSync.h"
#include "content/VFileCache.h"
#include "core/PathHelper.h"
#include "root/ContentServices.h"

using namespace vaskor;
using root::RootServices;

namespace {

class ContentServicesTest : public test::RootTest {
protected:
    // The engine goes down first: the root living in it updates the centre and the file sync, so
    // both singletons must outlive it.
    void TearDown() override {
        engine::Engine::Shutdown();
        content::DownloadCenter::DestroyInstance();
        content::FileSync::DestroyInstance();
        RootTest::TearDown();
    }
};

TEST_F(ContentServicesTest, TheRootInitialisesTheRealContentPieces) {
    WriteMain("Logman.Log('main script ran')");
    auto& s = Services();
    test::LoggingFileSync mine;  // a slot already taken stays taken
    s.fileSync = &mine;
    root::OfferContentServices(s);
    EXPECT_EQ(s.fileSync, &mine);
    // Emptying the slot lets the second offer fill it with the real file sync, which the later
    // checks on its instance rely on.
    s.fileSync = nullptr;
    root::OfferContentServices(s);
    ASSERT_NE(s.downloadCenter, nullptr);
    ASSERT_NE(s.fileSync, nullptr);
    auto* app = NewRoot();
    app->Init(Services());
    for (const char* piece : {"DownloadCenter", "ABDepReslover", "FileSync", "DynAssetManager"})
        EXPECT_FALSE(console_->Contains(std::string("[GameApp] not available in this build: ") + piece)) << piece;
    EXPECT_NE(content::FileSync::Instance().DepReslover(), nullptr);
    EXPECT_EQ(content::FileSync::Instance().DepReslover(), content::VFileCache::Instance().DepReslover());
    EXPECT_EQ(content::DownloadCenter::Instance().TempPath(), core::PathHelper::DownloadTempPath());
    ASSERT_NE(app->DynAssetManager(), nullptr);
    EXPECT_NE(content::DynAssetManager::Current(), nullptr);

    // The root's frame drives the real centre and file sync: work that each
    // of them only does in its Update is done after one frame.
    auto& center = content::DownloadCenter::Instance();
    auto& sync = content::FileSync::Instance();
    center.AddQueue("probe");
    // The id is copied out because the queue is looked up by it after the frame has dropped the
    // queue.
    const std::string queueId = sync.SyncQueue(std::vector<std::string>{})->ID();
    sync.RemoveSyncQueue(queueId);
    // Neither change shows yet: the new queue is not counted and the removed one is still found,
    // so the frame must account for both.
    ASSERT_EQ(center.QueueCount(), 0u);
    ASSERT_NE(sync.GetSyncQueue(queueId), nullptr);
    Frames(1);
    EXPECT_EQ(center.QueueCount(), 1u) << "the centre registered its new queue";
    EXPECT_EQ(sync.GetSyncQueue(queueId), nullptr) << "the file sync dropped the removed queue";
}

}  // namespace
