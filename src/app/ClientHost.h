#pragma once
// Boots and runs the client headless; used by main() and by the end-to-end test.

#include <string>

namespace vaskor::app {

struct HostOptions {
    std::string persistent;
    std::string streaming;
    std::string temp;
    std::string data;
    int frameLimit = 0;  // 0: run until the run ends
    int fps = 30;        // frame pacing with the real clock; 0: as fast as possible
    bool echo = true;
    bool development = false;  // a development build (debug panels, "socket.core", missing script rows listed)
};

// Registers the client's runtime classes with the engine's component factory.
void RegisterRuntimeClasses();
// Builds the first scene: one object carrying the launch agent.
void BuildFirstScene();
// Returns the process exit code.
int RunClient(const HostOptions& options);

}  // namespace vaskor::app
