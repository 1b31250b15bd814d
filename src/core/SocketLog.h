#pragma once
// Debug component that copies the game-server connection's console lines
// (those carrying the marker "Socket_Log:") into a dated text file:
//   <persistent>/zandorLocalData/EditorLogs/<yyyy-MM-dd>/Socket_<yyyy-MM-dd HH-mm-ss>.txt
// Each entry: "yyyy-MM-dd HH:mm:ss:ffff <message without the marker>\r\n"
// followed by 67 '-' and "\r\n". Only main-thread lines reach it (the
// engine's log hook reports those only).

#include <cstdint>
#include <fstream>
#include <string>

#include "engine/Component.h"
#include "engine/Console.h"

namespace vaskor::core {

class SocketLog : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.SocketLog")
public:
    static constexpr std::string_view headStr = "Socket_Log:";
    const std::string& path() const { return path_; }
    void HandleLog(const std::string& message, const std::string& stackTrace, engine::LogType type);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::string path_;
    std::ofstream streamWrite_;
    uint64_t hook_ = 0;
};

}  // namespace vaskor::core
