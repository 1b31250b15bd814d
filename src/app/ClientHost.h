#pragma once
// Boots and runs the client headless; used by main() and by the end-to-end test.

#include <string>

#include "engine/Engine.h"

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
    std::string inputFile;     // replayed input (see InputReplay.h); empty: none
};

// Registers the client's runtime classes with the engine's component factory.
void RegisterRuntimeClasses();
// Builds the first scene: one object carrying the launch agent.
void BuildFirstScene();
// Registers the runtime classes, boots the engine with `options` and builds
// the first scene: the client ready for its first frame.
void BootClient(const engine::EngineOptions& options);
// Returns the process exit code: 0, 2 for an input file that does not parse,
// 3 when the replayed input failed (the reason goes to standard error).
int RunClient(const HostOptions& options);

}  // namespace vaskor::app
