/*
 * Formats debug output, picks random colours and forwards messages to the engine console. Log::a
 * obeys Logman::LogEnable and the LogHelper messages obey sLogFlag, while Log::write and
 * OnLogException work whatever those switches say.
 */
#include "core/Log.h"

#include <fstream>
#include <random>
#include <stdexcept>

#include "engine/Application.h"
#include "engine/Console.h"

namespace vaskor::core {
namespace {
int RandomIn(int lo, int hi) {
    // One generator per thread, seeded on first use, so callers need no lock. Both lo and hi can
    // come up.
    thread_local std::mt19937 rng{std::random_device{}()};
    return std::uniform_int_distribution<int>(lo, hi)(rng);
}
}  // namespace

void Log::a(const std::vector<engine::Vector3>& points) {
    // Tested first so that disabled logging doesn't pay for building the text.
    if (!Logman::LogEnable) return;
    std::string out;
    for (size_t i = 0; i < points.size(); ++i) out += std::to_string(i) + " : " + points[i].ToString() + ",\n";
    Logman::Log(out);
}

std::string Log::DumpFilePath() { return engine::Application::dataPath() + "/DebugDump.txt"; }

void Log::write(std::string_view msg, std::string_view /*title*/) {
    const std::string path = DumpFilePath();
    std::ofstream out(path, std::ios::binary | std::ios::app);
    if (!out) throw std::runtime_error("cannot open the debug dump file " + path);
    out.write(msg.data(), static_cast<std::streamsize>(msg.size()));
    // Without the flush, a failed write could stay hidden in the buffer past the test below.
    out.flush();
    if (!out) throw std::runtime_error("cannot write the debug dump file " + path);
}

engine::Color Log::GetColor() {
    return {RandomIn(1, 254) / 255.0f, RandomIn(1, 254) / 255.0f, RandomIn(1, 254) / 255.0f, 1.0f};
}

engine::Color32 Log::GetColor32(uint8_t alpha) {
    // Red stays below 200 and blue starts there, so blue always exceeds red.
    return {static_cast<uint8_t>(RandomIn(1, 199)), static_cast<uint8_t>(RandomIn(100, 254)), static_cast<uint8_t>(RandomIn(200, 254)),
            alpha};
}

std::string Log::GetHEXColor() {
    // Values from 100 to 254 take two digits each ("64" to "fe"), so six digits and the terminator
    // fit.
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02x%02x%02x", RandomIn(100, 254), RandomIn(100, 254), RandomIn(100, 254));
    return buf;
}

std::atomic<bool> LogHelper::sLogFlag{true};

void LogHelper::OnLog(std::string_view msg) {
    if (sLogFlag) engine::Debug::Log(msg);
}
void LogHelper::OnLogWarning(std::string_view msg) {
    if (sLogFlag) engine::Debug::LogWarning(msg);
}
void LogHelper::OnLogError(std::string_view msg) {
    if (sLogFlag) engine::Debug::LogError(msg);
}
void LogHelper::OnLogException(const std::exception& ex) { engine::Debug::LogException(ex); }

}  // namespace vaskor::core
