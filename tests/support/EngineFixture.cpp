/*
 * Boots the engine for a test inside its own temporary folder, with clocks that move only when the
 * test says so, and records console lines for later checks. SetUp starts the capture before the
 * boot and TearDown stops it after the shutdown, so lines from both are recorded. Frame drives
 * time: it advances both clocks and then ticks the engine once.
 */
#include "support/EngineFixture.h"
#include "support/WorkingFolder.h"

#include <atomic>
#include <random>
#include <unistd.h>

VASKOR_TEST_USES_WORKING_FOLDER

namespace vaskor::test {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    std::random_device rd;
    // The process id separates test programs running at the same time, and the counter separates
    // folders within one process.
    path_ = std::filesystem::temp_directory_path() /
            ("vaskor-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload reports failure without throwing, which matters in a destructor.
    std::filesystem::remove_all(path_, ec);
}

ConsoleCapture::ConsoleCapture() {
    sink_ = engine::Console::AddSink([this](engine::LogType t, std::string_view m) {
        // Lines may arrive from other threads, so the sink and every reader take the same mutex.
        std::lock_guard lock(mutex_);
        lines_.push_back({t, std::string(m)});
    });
}

// The sink captures this, so it is removed before the members it writes to are destroyed.
ConsoleCapture::~ConsoleCapture() { engine::Console::RemoveSink(sink_); }

std::vector<LogLine> ConsoleCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

std::vector<std::string> ConsoleCapture::Texts(engine::LogType type) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (auto& l : lines_)
        if (l.type == type) out.push_back(l.text);
    return out;
}

std::vector<std::string> ConsoleCapture::AllTexts() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (auto& l : lines_) out.push_back(l.text);
    return out;
}

// Takes no lock of its own: Count locks the mutex, which is not recursive.
bool ConsoleCapture::Contains(std::string_view needle) const { return Count(needle) > 0; }

size_t ConsoleCapture::Count(std::string_view needle) const {
    std::lock_guard lock(mutex_);
    // Counts matching lines, so a line containing the text twice adds one.
    size_t n = 0;
    for (auto& l : lines_)
        if (l.text.find(needle) != std::string::npos) ++n;
    return n;
}

void ConsoleCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

void EngineTest::SetUp() {
    console_ = std::make_unique<ConsoleCapture>();
    Boot();
}

void EngineTest::Boot() {
    clock_ = std::make_shared<engine::ManualClock>();
    engine::EngineOptions o;
    o.persistentDataPath = persistent();
    o.streamingAssetsPath = streaming();
    o.temporaryCachePath = (dir_.path() / "temp").string();
    o.dataPath = (dir_.path() / "data").string();
    o.clock = clock_;
    // The calendar starts at the real date and moves with the frame clock.
    wallClock_ = std::make_shared<engine::ManualWallClock>(engine::SystemWallClock().NowFileTime());
    o.wallClock = wallClock_;
    o.developmentBuild = development_;
    o.tags = tags_;
    if (!platform_.empty()) o.platform = platform_;
    std::filesystem::create_directories(streaming());
    std::filesystem::create_directories(o.dataPath);
    engine::Engine::Boot(std::move(o));
}

void EngineTest::TearDown() {
    engine::Engine::Shutdown();
    console_.reset();
}

void EngineTest::Restart() {
    engine::Engine::Shutdown();
    // Boot creates new clocks, while the folders and the lines captured so far are kept.
    Boot();
}

void EngineTest::Frame(double dt) {
    // Both clocks move before the tick, so the frame already sees the new time.
    clock_->Advance(dt);
    wallClock_->AdvanceSeconds(dt);
    engine::Engine::Tick();
}

void EngineTest::Frames(int n, double dt) {
    for (int i = 0; i < n; ++i) Frame(dt);
}

}  // namespace vaskor::test
