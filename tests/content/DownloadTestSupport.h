#pragma once
// Shared pieces of the downloader tests: a clock whose sleeps only advance its
// own time, a minimal worker owner that records the reports, bundle files with
// their MD5, and bounded waits.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "content/DownloadClock.h"
#include "content/IWorkerContainer.h"
#include "content/VFile.h"
#include "core/EncryptUtil.h"
#include "core/PathHelper.h"
#include "core/StringHash32.h"
#include "engine/ConcurrentQueue.h"

namespace vaskor::test {

// Time moves only when a worker sleeps: a throttled read of N bytes at R bytes
// per second takes N / R seconds of this clock, however fast the loopback is.
// Each sleep still yields a few microseconds of real time so idle loops do not
// spin hot.
class ManualDownloadClock final : public content::DownloadClock {
public:
    int64_t NowMs() override { return now_.load(); }
    void SleepMs(int32_t ms) override {
        now_.fetch_add(ms);
        std::this_thread::sleep_for(std::chrono::microseconds(10 * ms));
    }
    void WaitMs(std::condition_variable& cv, std::unique_lock<std::mutex>& lock, int32_t ms) override {
        now_.fetch_add(ms);
        cv.wait_for(lock, std::chrono::microseconds(10 * ms));
    }
    void Advance(int64_t ms) { now_.fetch_add(ms); }

private:
    std::atomic<int64_t> now_{1'000'000'000};
};

// Like the manual clock, except that a worker's wait on its empty mailbox
// lasts up to a minute of real time unless something wakes the worker: a test
// that sees the next step within its bound shows that the wake-up came.
class WakeOnlyClock final : public content::DownloadClock {
public:
    int64_t NowMs() override { return inner_.NowMs(); }
    void SleepMs(int32_t ms) override { inner_.SleepMs(ms); }
    void WaitMs(std::condition_variable& cv, std::unique_lock<std::mutex>& lock, int32_t) override {
        cv.wait_for(lock, std::chrono::minutes(1));
    }

private:
    ManualDownloadClock inner_;
};

// Like the wake-only clock, except that a nap (a sleep of 10 ms or more)
// lasts a second of real time: a worker that moves on well within its nap was
// woken rather than left to sleep it out.
class SleepyClock final : public content::DownloadClock {
public:
    int64_t NowMs() override { return inner_.NowMs(); }
    void SleepMs(int32_t ms) override {
        if (ms >= 10) std::this_thread::sleep_for(std::chrono::seconds(1));
        inner_.SleepMs(ms);
    }
    void WaitMs(std::condition_variable& cv, std::unique_lock<std::mutex>& lock, int32_t) override {
        cv.wait_for(lock, std::chrono::minutes(1));
    }

private:
    ManualDownloadClock inner_;
};

// Polls `done` until it holds or `seconds` of real time pass.
inline bool WaitUntil(const std::function<bool()>& done, double seconds = 30) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

inline std::string Bytes(size_t n, uint32_t seed = 1) {
    std::string s(n, '\0');
    uint32_t x = seed * 2654435761u + 1;
    for (auto& c : s) {
        x = x * 1664525u + 1013904223u;
        c = static_cast<char>(x >> 24);
    }
    return s;
}

inline std::string Md5Of(const std::string& body) { return core::EncryptUtil::CalculateMD5Text(body); }

// A bundle "<name>" of version 1 whose download path is "android/1/AssetBundles/<name>".
inline std::shared_ptr<content::VFile> MakeFile(const std::string& name, const std::string& body, bool withMd5 = true,
                                                content::VFile::State state = content::VFile::State::None) {
    auto rec = content::MakeRecord(name, "h", withMd5 ? Md5Of(body) : std::string(), static_cast<int64_t>(body.size()), {});
    return std::make_shared<content::VFile>(rec, "android/1/AssetBundles/" + name, state);
}
inline std::string ServerPath(const content::VFile& f) { return "/" + f.DownloadPath(); }
inline std::string TempFileOf(const std::string& tempDir, const content::IURL& f) {
    return core::PathHelper::Combine(tempDir, core::StringHash32Text(f.DownloadPath()));
}
inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// An owner for one worker: records every report in arrival order.
class TestContainer final : public content::IWorkerContainer {
public:
    TestContainer(std::string temp, std::vector<std::string> hosts)
        : temp_(std::move(temp)), hosts_(std::make_shared<content::HostSlot>(std::move(hosts))) {
        std::filesystem::create_directories(temp_);
    }
    std::string TempPath() const override { return temp_; }
    content::HostListPtr Hosts() const override { return hosts_->Get(); }
    void PushMessage(content::WorkerMessage msg) override {
        if (onPush) onPush(msg);
        queue_.Enqueue(std::move(msg));
    }
    bool IsWorkEnd() const override { return workEnd.load(); }
    bool IsPause() const override { return pause.load(); }

    // Moves arrived reports into `seen` until one of kind `t` is there.
    bool WaitFor(content::WorkerMessage::Type t, double seconds = 30) {
        return WaitUntil(
            [&] {
                Drain();
                for (auto& m : seen)
                    if (m.typ == t) return true;
                return false;
            },
            seconds);
    }
    void Drain() {
        content::WorkerMessage m;
        while (queue_.TryDequeue(m)) seen.push_back(std::move(m));
    }
    std::vector<content::WorkerMessage> Of(content::WorkerMessage::Type t) const {
        std::vector<content::WorkerMessage> out;
        for (auto& m : seen)
            if (m.typ == t) out.push_back(m);
        return out;
    }
    void Clear() { seen.clear(); }

    std::atomic<bool> pause{false};
    std::atomic<bool> workEnd{false};
    std::vector<content::WorkerMessage> seen;
    // Called on the worker's thread as each report is pushed (set before
    // the worker starts).
    std::function<void(const content::WorkerMessage&)> onPush;

private:
    std::string temp_;
    std::shared_ptr<content::HostSlot> hosts_;
    engine::ConcurrentQueue<content::WorkerMessage> queue_;
};

}  // namespace vaskor::test
