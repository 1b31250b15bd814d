/*
 * Gives each test a fresh set of banks and a started sound manager. SetUp writes the table and
 * bank files, starts the content with one bank held out, pauses callback delivery and only then
 * starts the manager, while TearDown resets the sound system before the content goes. The helpers
 * play, count and query through the manager pointer that SetUp fills.
 */
#pragma once
// The sound manager over real bundles: an event table and banks built into
// the streaming folder, with the "Remote" bank's bundle left out of the
// package and offered by the loopback content server instead. Callbacks of
// the sound system are held (paused) unless a test lets the thread run, so
// most tests run them synchronously with Callbacks().

#include <string>

#include "content/OnDemandFixture.h"
#include "engine/fmod/RuntimeUtils.h"
#include "engine/fmod/Studio.h"
#include "platform/FmodAudioManager.h"

namespace vaskor::test {

// Plays go by Name and banks define events by Path, so the two may differ: "FarHit" is
// event:/Remote/Boom. The last rows are failure cases: a bank with no file, a file that is no
// bank, and a bank without the event.
inline const char* kEventList = R"({"kind": "data", "fields": {"$class": "EventList", "EventCache": [
  {"Path": "event:/Music/Theme", "Name": "Theme", "Banks": ["Music"], "Params": []},
  {"Path": "event:/Music/Battle", "Name": "Battle", "Banks": ["Music"]},
  {"Path": "event:/SFX/Hit", "Name": "Hit", "Banks": ["SFX"]},
  {"Path": "event:/SFX/Click", "Name": "Click", "Banks": ["SFX"]},
  {"Path": "event:/Remote/Far", "Name": "Far", "Banks": ["Remote"]},
  {"Path": "event:/Remote/Boom", "Name": "FarHit", "Banks": ["Remote"]},
  {"Path": "event:/Remote/Mixed", "Name": "Both", "Banks": ["SFX", "Remote"]},
  {"Path": "event:/Ghost/None", "Name": "Ghost", "Banks": ["NoSuchBank"]},
  {"Path": "event:/Broken/Any", "Name": "Broken", "Banks": ["Broken"]},
  {"Path": "event:/Copy/Any", "Name": "Copy", "Banks": ["MasterCopy"]}]}})";

class SoundTest : public OnDemandTest {
protected:
    static constexpr const char* kRemote = "fmodbanks/remote.motor3d.bytes";

    void SetUp() override {
        OnDemandTest::SetUp();
        Write("FMODBanks/EventList.asset.m3d", kEventList);
        Write("FMODBanks/Master/Master.bytes",
              R"({"bank": "Master", "parameters": [{"name": "Weather", "min": 0, "max": 1}]})");
        Write("FMODBanks/Master.strings/Master.strings.bytes", R"({"bank": "Master.strings"})");
        // The file carries the id "Master" under another name, so loading it meets an id the
        // system already holds.
        Write("FMODBanks/MasterCopy/MasterCopy.bytes", R"({"bank": "Master"})");
        // The fades are in seconds, and the stop tests count frames against them.
        Write("FMODBanks/Music/Music.bytes", R"({"bank": "Music", "events": [
            {"path": "event:/Music/Theme", "loop": true, "fade": 1.0},
            {"path": "event:/Music/Battle", "loop": true, "fade": 0.5}]})");
        Write("FMODBanks/SFX/SFX.bytes", R"({"bank": "SFX", "events": [
            {"path": "event:/SFX/Hit", "3d": true, "length": 0.5},
            {"path": "event:/SFX/Click", "length": 0.2}]})");
        Write("FMODBanks/Remote/Remote.bytes", R"({"bank": "Remote", "events": [
            {"path": "event:/Remote/Far", "loop": true, "fade": 0.5},
            {"path": "event:/Remote/Boom", "length": 0.3},
            {"path": "event:/Remote/Mixed", "loop": true}]})");
        Write("FMODBanks/Broken/Broken.bytes", "not a bank");
        StartContent({kRemote});
        // Paused before Startup, so no callback runs on the thread behind a test's back.
        engine::fmod::StudioSystem::Instance().PauseCallbacks(true);
        mgr = platform::FmodAudioManager::Instance();
        mgr->Startup();
    }
    void TearDown() override {
        engine::fmod::StudioSystem::Instance().Reset();
        OnDemandTest::TearDown();
    }

    // Runs the queued callbacks on the calling thread and returns how many ran.
    static size_t Callbacks() { return engine::fmod::StudioSystem::Instance().RunCallbacksHere(); }
    static std::shared_ptr<platform::PlayEventParams> Params(platform::ESoundType t) {
        return std::make_shared<platform::PlayEventParams>(t);
    }
    engine::fmod::EventInstance Play(const std::string& name, platform::ESoundType t) {
        return mgr->PlaySound(name, Params(t));
    }
    // -100 means the bank has no entry, which differs from 0, an entry that is loaded but unused.
    int Count(const std::string& bank) const { return mgr->BankRefCount(bank).value_or(-100); }
    // Starts from Stopped, so a query that writes nothing reads as Stopped.
    static engine::fmod::PlaybackState State(engine::fmod::EventInstance i) {
        engine::fmod::PlaybackState s = engine::fmod::PlaybackState::Stopped;
        i.getPlaybackState(&s);
        return s;
    }

    platform::FmodAudioManager* mgr = nullptr;
};

}  // namespace vaskor::test
