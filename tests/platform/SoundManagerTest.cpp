/*
 * Checks the manager's bookkeeping: each successful play raises the count of its event's banks,
 * and the recycle that runs in the stopped callback lowers it again and returns the player to the
 * pool. Most tests therefore play, stop or step frames, then run the callbacks and compare counts.
 * The later tests add a bank that must be downloaded first, the real callback thread, and a
 * manager destroyed while callbacks are pending.
 */
#include <gtest/gtest.h>

#include "SoundFixture.h"
#include "engine/PlayerPrefs.h"

namespace {

using namespace vaskor;
using platform::ESoundType;
using platform::FmodAudioManager;
using engine::fmod::EventInstance;
using engine::fmod::PlaybackState;
using engine::fmod::StudioSystem;

using SoundManagerTest = test::SoundTest;

TEST_F(SoundManagerTest, StartupReadsTheTableAndLoadsTheMasterBanks) {
    EXPECT_TRUE(mgr->HasEventList());
    EXPECT_EQ(Count("Master"), 1);
    EXPECT_EQ(Count("Master.strings"), 1);
    // Only the two master banks are loaded at startup; the others wait for a play that needs them.
    EXPECT_EQ(mgr->LoadedBankCount(), 2u);
    EXPECT_EQ(mgr->loader()->LoaderName, "BankLoader");
    EXPECT_EQ(FmodAudioManager::getInstance(), mgr);
    EXPECT_EQ(Play("NoSuchEvent", ESoundType::Sound).handle, 0u);
}

// The repeat check looks at the current music, not at every music still playing. The count of
// "Music" goes 1 for Theme, 1 after the repeat, 2 with Battle, and back to 2 once the replaced
// Theme is recycled.
TEST_F(SoundManagerTest, TheSameMusicTwiceIsOneInstanceAnotherStartsASecond) {
    EventInstance theme = Play("Theme", ESoundType::Music);
    ASSERT_TRUE(theme.isValid());
    EXPECT_EQ(Count("Music"), 1);
    EXPECT_EQ(Play("Theme", ESoundType::Music), theme);
    EXPECT_EQ(Count("Music"), 1) << "a repeated music play gives its count back";
    EXPECT_EQ(mgr->PlayingCount(), 1u);

    EventInstance battle = Play("Battle", ESoundType::Music);
    ASSERT_TRUE(battle.isValid());
    EXPECT_NE(battle, theme);
    EXPECT_EQ(State(theme), PlaybackState::Playing) << "another music leaves the first playing";
    EXPECT_EQ(mgr->currentBgm, battle);
    EXPECT_EQ(mgr->GetBgm("Theme"), theme);
    EXPECT_EQ(mgr->GetBgm("Battle"), battle);
    EXPECT_EQ(mgr->GetBgm("Nothing").handle, 0u);
    EXPECT_EQ(Count("Music"), 2);

    // Theme again while Battle is current: a new Theme, the older one stops at once.
    EventInstance theme2 = Play("Theme", ESoundType::Music);
    EXPECT_NE(theme2, theme);
    EXPECT_EQ(State(theme), PlaybackState::Stopped);
    EXPECT_EQ(mgr->GetBgm("Theme"), theme2);
    // Stopping only queues the callback. The old Theme keeps its handle and its bank count until
    // this runs.
    Callbacks();
    EXPECT_FALSE(theme.isValid()) << "recycled: released";
    EXPECT_EQ(Count("Music"), 2);
    EXPECT_EQ(mgr->PlayingCount(), 2u);
}

TEST_F(SoundManagerTest, StopTypesImmediateFadeAndTheMusicFadesByDefault) {
    EventInstance battle = Play("Battle", ESoundType::Music);
    // Stop type 0 skips the fade, so the state is Stopped without a frame in between.
    mgr->StopSound(battle, 0);
    EXPECT_EQ(State(battle), PlaybackState::Stopped);

    EventInstance theme = Play("Theme", ESoundType::Music);
    mgr->StopBgm("Theme");
    EXPECT_EQ(State(theme), PlaybackState::Stopping) << "no stop type: fade out";
    Frames(20);  // 0.67 s of the 1 s fade
    EXPECT_EQ(State(theme), PlaybackState::Stopping);
    // 32 frames at 1/30 s make about 1.07 s, just past Theme's fade.
    Frames(12);
    EXPECT_EQ(State(theme), PlaybackState::Stopped);
    EXPECT_EQ(mgr->GetBgm("Theme"), theme) << "the entry stays";

    // The entry kept from before holds a stopped instance, so this play starts a new one instead
    // of returning it.
    EventInstance again = Play("Theme", ESoundType::Music);
    mgr->StopBgm("Theme", 2);
    EXPECT_EQ(State(again), PlaybackState::Stopped) << "another stop type stops at once";
    EXPECT_EQ(Callbacks(), 6u);  // started and stopped, three times
    EXPECT_EQ(mgr->PlayingCount(), 0u);
    EXPECT_EQ(Count("Music"), 0);
}

TEST_F(SoundManagerTest, StoppedPlayersAreRecycledIntoAPoolOfTen) {
    std::vector<EventInstance> clicks;
    for (int i = 0; i < 11; ++i) clicks.push_back(Play("Click", ESoundType::Sound));
    EXPECT_EQ(Count("SFX"), 11);
    EXPECT_EQ(mgr->PlayingCount(), 11u);
    // Seven frames are about 0.23 s. Six would land exactly on the clicks' length.
    Frames(7);  // the clicks' 0.2 s run out
    for (auto& c : clicks) EXPECT_EQ(State(c), PlaybackState::Stopped);
    Callbacks();
    EXPECT_EQ(mgr->PlayingCount(), 0u);
    EXPECT_EQ(mgr->PooledCount(), 10u) << "the 11th is discarded";
    EXPECT_EQ(Count("SFX"), 0);
    EXPECT_EQ(StudioSystem::Instance().LiveInstanceCount(), 0u);

    // A pooled player is reused: the pool shrinks as plays take from it.
    auto p = mgr->GetEventPlayer();
    // A player from the pool comes back marked unused but with its callback still set, ready for
    // the next play.
    EXPECT_FALSE(p->IsUseing);
    EXPECT_TRUE(p->HasCallback());
    EXPECT_EQ(mgr->PooledCount(), 9u);
    mgr->RecyclePool(424242);  // unknown handle: nothing
    EXPECT_EQ(mgr->PooledCount(), 9u);
}

TEST_F(SoundManagerTest, OnClearUnloadsUnusedBanksAndKeepsMaster) {
    EventInstance click = Play("Click", ESoundType::Sound);
    EventInstance theme = Play("Theme", ESoundType::Music);
    // Taken with four banks loaded: the two masters, SFX and Music. Unloading SFX must lower it by
    // exactly one.
    const size_t handedOut = mgr->loader()->LoadedCount();
    mgr->OnClear();
    EXPECT_EQ(mgr->LoadedBankCount(), 4u) << "every bank in use stays";
    // Lets the click end and its callback drop SFX to 0. Music keeps its count because Theme
    // loops.
    Frames(7);
    Callbacks();
    EXPECT_EQ(Count("SFX"), 0);
    mgr->OnClear();
    // The entry itself is gone, not merely at 0, and the event description below goes with the
    // bank.
    EXPECT_EQ(Count("SFX"), -100);
    EXPECT_EQ(Count("Master"), 1);
    EXPECT_EQ(Count("Master.strings"), 1);
    EXPECT_EQ(Count("Music"), 1);
    EXPECT_EQ(mgr->loader()->LoadedCount(), handedOut - 1) << "the bank's asset went back to the loader";
    EXPECT_FALSE(engine::fmod::GetEventDescription("event:/SFX/Click").isValid());
    EXPECT_TRUE(theme.isValid());
    (void)click;
}

TEST_F(SoundManagerTest, VolumesAreStoredPerTypeAndAppliedToThatTypeOnly) {
    EXPECT_FLOAT_EQ(mgr->GetVolume(static_cast<ESoundType>(7)), 1.0f);
    // With nothing stored, a read follows this field, so the same type now gives 0.8.
    mgr->DefaultVolume = 0.8f;
    EXPECT_FLOAT_EQ(mgr->GetVolume(static_cast<ESoundType>(7)), 0.8f) << "the empty key falls back";
    EXPECT_FLOAT_EQ(mgr->GetVolume(ESoundType::Dialog), 0.8f);

    EventInstance theme = Play("Theme", ESoundType::Music);
    // Starts at the default 0.8, which shows below that the music volume passes it by.
    EventInstance hit = Play("Hit", ESoundType::Sound);
    mgr->SetVolume(ESoundType::Music, 0.25f);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("BGMVolumeKey"), 0.25f);
    float v = 0;
    theme.getVolume(&v);
    EXPECT_FLOAT_EQ(v, 0.25f);
    hit.getVolume(&v);
    EXPECT_FLOAT_EQ(v, 0.8f) << "an effect keeps its volume";
    EventInstance battle = Play("Battle", ESoundType::Music);
    battle.getVolume(&v);
    EXPECT_FLOAT_EQ(v, 0.25f) << "a new instance takes the stored volume";
    // Changes this one instance only after it has taken the stored 0.25.
    mgr->SetEventInstanceVolume(battle, 0.5f);
    battle.getVolume(&v);
    EXPECT_FLOAT_EQ(v, 0.5f);

    mgr->SetVolume(static_cast<ESoundType>(7), 0.1f);
    EXPECT_FLOAT_EQ(mgr->GetVolume(static_cast<ESoundType>(7)), 0.1f);
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(""));
}

TEST_F(SoundManagerTest, ABankTheSystemHeldAlreadyCountsTwo) {
    // The manager makes an entry for the new name, while the system still holds two banks because
    // the id is the same.
    EXPECT_TRUE(mgr->LoadBank("MasterCopy"));
    EXPECT_EQ(Count("MasterCopy"), 2) << "its id was loaded as Master";
    EXPECT_EQ(StudioSystem::Instance().LoadedBankCount(), 2u);
    // The play raises the count to 3 before the event lookup fails, then must lower it to 2 again.
    EXPECT_EQ(Play("Copy", ESoundType::Sound).handle, 0u) << "no event of that path";
    EXPECT_EQ(Count("MasterCopy"), 2) << "the failed play gave its count back";
}

TEST_F(SoundManagerTest, ARejectedBankHandsItsAssetBackAndFailsTheCall) {
    const size_t handedOut = mgr->loader()->LoadedCount();
    // The exception passes out through PlaySound, so the asset has to go back to the loader before
    // it leaves. Otherwise the count below would stay one higher.
    EXPECT_THROW(Play("Broken", ESoundType::Sound), engine::fmod::BankLoadException);
    EXPECT_EQ(mgr->loader()->LoadedCount(), handedOut);
    EXPECT_EQ(Count("Broken"), -100);
}

TEST_F(SoundManagerTest, AnEventWithoutAValidInstanceIsNotPlayedAndGivesItsCountsBack) {
    // Played as music so that the current music is checked too: a failed play must leave it empty.
    EXPECT_EQ(Play("Ghost", ESoundType::Music).handle, 0u);
    EXPECT_EQ(mgr->PlayingCount(), 0u) << "nothing under handle 0";
    EXPECT_EQ(mgr->currentBgm.handle, 0u);
    EXPECT_EQ(mgr->LoadedBankCount(), 2u);
}

TEST_F(SoundManagerTest, AttachedEventsFollowTheirObjectUntilItDiesOrTheyStop) {
    auto* a = engine::GameObject::Create("A");
    auto* b = engine::GameObject::Create("B");
    a->transform()->SetPosition({1, 2, 3});
    EventInstance hitA = mgr->PlaySound("Hit", std::make_shared<platform::PlayEventParams>(ESoundType::Sound, a));
    EventInstance hitB = mgr->PlaySound("Hit", std::make_shared<platform::PlayEventParams>(ESoundType::Sound, b));
    // A fixed position sets the attributes once and makes no attachment, so only hitA and hitB are
    // counted below.
    EventInstance hitP = mgr->PlaySound(
        "Hit", std::make_shared<platform::PlayEventParams>(ESoundType::Sound, engine::Vector3(7, 8, 9)));
    EXPECT_EQ(mgr->AttachedCount(), 2u);
    engine::fmod::Attributes3D at;
    hitA.get3DAttributes(&at);
    EXPECT_FLOAT_EQ(at.position.y, 2.0f);
    hitP.get3DAttributes(&at);
    EXPECT_FLOAT_EQ(at.position.z, 9.0f);

    a->transform()->SetPosition({4, 5, 6});
    Frame();
    hitA.get3DAttributes(&at);
    EXPECT_FLOAT_EQ(at.position.y, 5.0f) << "followed each frame";

    // The two entries leave for different reasons: one loses its object, the other's instance has
    // stopped while its object lives on.
    engine::Object::Destroy(a);
    mgr->StopSound(hitB, 0);
    Frame();
    Frame();
    EXPECT_EQ(mgr->AttachedCount(), 0u);

    // Warnings for a 2-D event and a missing target; nothing attached.
    EventInstance click = Play("Click", ESoundType::Sound);
    mgr->AttachInstanceToGameObject(click, b);
    EventInstance hit = Play("Hit", ESoundType::Sound);
    mgr->AttachInstanceToGameObject(hit, nullptr);
    // An empty instance is ignored even with a valid target.
    mgr->AttachInstanceToGameObject(EventInstance(), b);
    EXPECT_TRUE(console_->Contains("该音频是2D音效，无法设置3DAttributes"));
    EXPECT_TRUE(console_->Contains("3D音效的附加对象不能是null"));
    EXPECT_EQ(mgr->AttachedCount(), 0u);
    // The hit was played without an object, so it has no entry until this call. The second call
    // must not add another.
    mgr->AttachInstanceToGameObject(hit, b);
    mgr->AttachInstanceToGameObject(hit, b);
    EXPECT_EQ(mgr->AttachedCount(), 1u) << "one entry per instance";
}

TEST_F(SoundManagerTest, GlobalParametersReportOnlyTheLastFailure) {
    mgr->SetGlobalEventParameter({});
    // The entries are applied in the order given and a failure does not end the loop. "Nope" fails
    // first, "Weather" is still set, and its success is the result that counts, so nothing is
    // logged.
    mgr->SetGlobalEventParameter({{"Nope", 1.0f}, {"Weather", 0.5f}});
    EXPECT_FALSE(console_->Contains("Global FMOD Studio"));
    float v = 0;
    StudioSystem::Instance().getParameterByName("Weather", &v);
    EXPECT_FLOAT_EQ(v, 0.5f);
    // The same two names reversed: now the failure comes last and is reported.
    mgr->SetGlobalEventParameter({{"Weather", 0.1f}, {"Nope", 1.0f}});
    EXPECT_TRUE(console_->Contains("Global FMOD Studio: Encounterd Error: 4 "));
}

TEST_F(SoundManagerTest, IsStopForNoneStoppedAndPlaying) {
    EXPECT_TRUE(FmodAudioManager::IsStop(EventInstance()));
    EventInstance theme = Play("Theme", ESoundType::Music);
    EXPECT_FALSE(FmodAudioManager::IsStop(theme));
    mgr->StopSound(theme, 0);
    // True before any callback has run, since it does not wait for the recycle.
    EXPECT_TRUE(FmodAudioManager::IsStop(theme));
    EXPECT_FALSE(mgr->CheckAssetInLocal());
}

// The download road: the "Remote" bank is fetched from the content server.
TEST_F(SoundManagerTest, AMissingBankPlaysTheWaitingMusicOnArrivalButNotTheEffect) {
    EXPECT_EQ(Play("Far", ESoundType::Music).handle, 0u);
    EXPECT_EQ(Play("FarHit", ESoundType::Sound).handle, 0u);
    EXPECT_EQ(mgr->WaitingCount(), 1u) << "only the music waits";
    EXPECT_EQ(Count("Remote"), -100);

    // The arrival plays the waiting music by itself; the test makes no second call.
    ASSERT_TRUE(StepUntil([&] { return mgr->GetBgm("Far").handle != 0; }));
    EventInstance far = mgr->GetBgm("Far");
    EXPECT_EQ(mgr->currentBgm, far);
    EXPECT_EQ(State(far), PlaybackState::Playing);
    EXPECT_EQ(mgr->PlayingCount(), 1u) << "the effect is never played";
    EXPECT_EQ(mgr->WaitingCount(), 0u);
    EXPECT_EQ(Count("Remote"), 1);
    // Both plays needed the bank, but it was requested once.
    EXPECT_EQ(server.Hits("/" + File(kRemote)->DownloadPath()), 1);
}

TEST_F(SoundManagerTest, AFailedDownloadKeepsTheWaitAndALaterSuccessPlaysItOnce) {
    const std::string url = "/" + File(kRemote)->DownloadPath();
    server.Fault(url, test::HttpFault::NotFound);
    EXPECT_EQ(Play("Far", ESoundType::Music).handle, 0u);
    ASSERT_TRUE(StepUntil([&] { return File(kRemote)->FileState() == content::VFile::State::DownloadError; }));
    // One more step after the error gives the manager the chance to react; the wait must survive
    // it.
    Step();
    EXPECT_EQ(mgr->WaitingCount(), 1u);
    EXPECT_EQ(mgr->PlayingCount(), 0u);

    server.ClearFaults();
    // Asking again restarts the download and adds a second wait, as waits for the same name are
    // not merged.
    EXPECT_EQ(Play("Far", ESoundType::Music).handle, 0u);
    EXPECT_EQ(mgr->WaitingCount(), 2u);
    ASSERT_TRUE(StepUntil([&] { return mgr->WaitingCount() == 0; }));
    EXPECT_EQ(mgr->PlayingCount(), 1u) << "the second wait finds the music playing";
    // The first wait starts the music and takes the count. The second is a repeat of the current
    // music and gives its own back, leaving 1.
    EXPECT_EQ(Count("Remote"), 1);
}

TEST_F(SoundManagerTest, StopBgmDropsAWaitingRequest) {
    EXPECT_EQ(Play("Far", ESoundType::Music).handle, 0u);
    // There is no instance to stop yet, so only the queued wait is removed.
    mgr->StopBgm("Far");
    EXPECT_EQ(mgr->WaitingCount(), 0u);
    // The download itself still finishes. Its arrival must neither play the music nor load the
    // bank.
    ASSERT_TRUE(StepUntil([&] { return File(kRemote)->FileState() == content::VFile::State::InLocal; }));
    Step();
    EXPECT_EQ(mgr->PlayingCount(), 0u);
    EXPECT_EQ(mgr->GetBgm("Far").handle, 0u);
    EXPECT_EQ(Count("Remote"), -100);
}

TEST_F(SoundManagerTest, APlayWaitingForABankGivesBackTheCountsItRaised) {
    EXPECT_EQ(Play("Both", ESoundType::Music).handle, 0u);
    // SFX is local and goes to 1, then back to 0 when Remote turns out to be missing. Its entry
    // stays, hence 0 and not -100.
    EXPECT_EQ(Count("SFX"), 0) << "SFX was loaded for it and given back";
    // On arrival the whole play runs again and raises both banks.
    ASSERT_TRUE(StepUntil([&] { return mgr->WaitingCount() == 0; }));
    EXPECT_EQ(Count("SFX"), 1);
    EXPECT_EQ(Count("Remote"), 1);
    mgr->StopBgm("Both", 0);
    Callbacks();
    EXPECT_EQ(Count("SFX"), 0);
    EXPECT_EQ(Count("Remote"), 0);
    mgr->OnClear();
    EXPECT_EQ(mgr->LoadedBankCount(), 2u) << "only Master and Master.strings stay";
}

// The real callback thread against the main thread's plays, stops and
// volume changes (the tsan pass runs this).
TEST_F(SoundManagerTest, TheCallbackThreadRecyclesWhileTheMainThreadPlays) {
    // Ten sounds at once first, so ten players exist whatever the thread's
    // pace afterwards (the pool keeps at most ten).
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(Play("Click", ESoundType::Sound).handle != 0);
    // The ten started callbacks held so far are delivered from here on, while this thread goes on
    // playing.
    StudioSystem::Instance().PauseCallbacks(false);
    for (int i = 0; i < 300; ++i) {
        // Odd rounds play the 0.2 s click, even rounds the 0.5 s hit.
        EventInstance c = Play(i % 2 ? "Click" : "Hit", ESoundType::Sound);
        ASSERT_TRUE(c.handle != 0);
        if (i % 3 == 0) mgr->StopSound(c, 0);
        if (i % 5 == 0) mgr->SetVolume(ESoundType::Sound, static_cast<float>(i % 10) / 10.0f);
        // A quarter second ends any running click, while a fresh hit needs two such frames.
        if (i % 7 == 0) Frame(0.25);
    }
    // Longer than either sound, so nothing is left playing.
    Frame(1.0);
    // The counts below are only settled once the thread has worked through its queue.
    ASSERT_TRUE(StudioSystem::Instance().FlushCallbacks());
    EXPECT_EQ(mgr->PlayingCount(), 0u);
    EXPECT_EQ(mgr->PooledCount(), 10u);
    EXPECT_EQ(Count("SFX"), 0);
    EXPECT_EQ(StudioSystem::Instance().LiveInstanceCount(), 0u) << "every instance released from the callbacks";
}

TEST_F(SoundManagerTest, ACallbackAfterTheManagerIsGoneFindsNoManager) {
    EventInstance click = Play("Click", ESoundType::Sound);
    mgr->StopSound(click, 0);
    // The stopped callback is still queued here, so it runs on the thread with its manager already
    // destroyed.
    engine::Object::DestroyImmediate(mgr->gameObject());
    StudioSystem::Instance().PauseCallbacks(false);
    ASSERT_TRUE(StudioSystem::Instance().FlushCallbacks());
    // Release happens in the recycle, so without a manager the instance stays valid until the
    // sound system is reset.
    EXPECT_TRUE(click.isValid()) << "nobody recycled it";
    EXPECT_EQ(FmodAudioManager::getInstance(), nullptr);
    EXPECT_TRUE(FmodAudioManager::IsDestroy());
}

}  // namespace
