/*
 * Opens a new time-stamped text file when the component starts and, through a console hook,
 * appends the lines that carry the marker. The hook captures this component, so OnDestroy removes
 * it before closing the stream.
 */
#include "core/SocketLog.h"

#include <stdexcept>

#include "core/LocalDataUtil.h"
#include "core/Logman.h"
#include "engine/Console.h"
#include "engine/DateTime.h"

namespace vaskor::core {

void SocketLog::Start() {
    // One reading of the clock names both folder and file, so the two agree even around midnight.
    const engine::DateTime now = engine::DateTime::Now();
    const std::string dir = LocalDataUtil::GetFullDirectory("EditorLogs/" + now.ToString("yyyy-MM-dd"));
    path_ = dir + "/Socket_" + now.ToString("yyyy-MM-dd HH-mm-ss") + ".txt";
    streamWrite_.open(path_, std::ios::binary | std::ios::trunc);
    if (!streamWrite_) throw std::runtime_error("cannot create the socket log file " + path_);
    if (Logman::SocketLogEnable) {
        hook_ = engine::Console::AddLogHook(
            [this](const std::string& m, const std::string& st, engine::LogType t) { HandleLog(m, st, t); });
    }
}

void SocketLog::HandleLog(const std::string& message, const std::string&, engine::LogType) {
    if (message.find(headStr) == std::string::npos) return;
    std::string text = message;
    // The search restarts from the front after each cut, so a marker formed by joining the two
    // sides of an erased one goes too.
    for (size_t pos; (pos = text.find(headStr)) != std::string::npos;) text.erase(pos, headStr.size());
    try {
        streamWrite_ << engine::DateTime::Now().ToString("yyyy-MM-dd HH:mm:ss:ffff") << ' ' << text << "\r\n"
                     << std::string(67, '-') << "\r\n";
    } catch (...) {
        // A lost line is not worth stopping the game for.
    }
}

void SocketLog::OnDestroy() {
    if (hook_) engine::Console::RemoveLogHook(hook_);
    hook_ = 0;
    if (streamWrite_.is_open()) streamWrite_.close();
}

}  // namespace vaskor::core
