#pragma once
// Test fixture: boots the engine in a fresh temporary folder with a manual
// clock, and records every console line.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Console.h"
#include "engine/Engine.h"
#include "engine/FileTime.h"
#include "engine/Time.h"

namespace vaskor::test {

// A fresh, empty folder under the system temp folder, removed when destroyed.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

struct LogLine {
    engine::LogType type;
    std::string text;
};

class ConsoleCapture {
public:
    ConsoleCapture();
    ~ConsoleCapture();
    std::vector<LogLine> Lines() const;
    std::vector<std::string> Texts(engine::LogType type) const;
    std::vector<std::string> AllTexts() const;
    bool Contains(std::string_view needle) const;
    size_t Count(std::string_view needle) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
    uint64_t sink_ = 0;
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Boots again over the same folders (a new process start).
    void Restart();
    void Boot();
    // Advances the clock by dt seconds and runs one frame.
    void Frame(double dt = 1.0 / 30.0);
    void Frames(int n, double dt = 1.0 / 30.0);
    std::string persistent() const { return (dir_.path() / "persistent").string(); }
    std::string streaming() const { return (dir_.path() / "streaming").string(); }

    TempDir dir_;
    bool development_ = false;  // boot as a development build
    std::vector<std::string> tags_;  // the project's tags at boot
    std::string platform_;           // the platform at boot (empty: the engine's default)
    std::shared_ptr<engine::ManualClock> clock_;
    std::shared_ptr<engine::ManualWallClock> wallClock_;
    std::unique_ptr<ConsoleCapture> console_;
};

}  // namespace vaskor::test
