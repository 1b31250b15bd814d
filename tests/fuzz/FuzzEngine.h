#pragma once
// Shared by the fuzz targets that need the engine stand-in: boots it once
// per process over a scratch folder (persistent and streaming data below
// it) and hands out a path there for inputs read from a file.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

#include "engine/Engine.h"

namespace vaskor::fuzz {

inline engine::EngineOptions Options(const std::filesystem::path& d) {
    engine::EngineOptions o;
    o.persistentDataPath = (d / "persistent").string();
    o.streamingAssetsPath = (d / "streaming").string();
    o.dataPath = (d / "data").string();
    return o;
}

inline const std::filesystem::path& ScratchDir() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("vaskor-fuzz-" + std::to_string(::getpid()));
        for (const char* sub : {"persistent", "streaming", "data/Resources"}) std::filesystem::create_directories(d / sub);
        engine::Engine::Boot(Options(d));
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(
                std::filesystem::temp_directory_path() / ("vaskor-fuzz-" + std::to_string(::getpid())), ec);
        });
        return d;
    }();
    return dir;
}

// Shuts the engine down (which saves what a quit saves), runs `whileDown`
// and boots again over the same folders, as the next start of the client
// does.
inline void Restart(const std::function<void()>& whileDown = {}) {
    ScratchDir();
    engine::Engine::Shutdown();
    if (whileDown) whileDown();
    engine::Engine::Boot(Options(ScratchDir()));
}

// Writes the input to a file of the scratch folder and answers its path.
inline std::string InputFile(const uint8_t* data, size_t size, const std::string& name = "input") {
    const auto p = ScratchDir() / name;
    std::ofstream(p, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                               static_cast<std::streamsize>(size));
    return p.string();
}

}  // namespace vaskor::fuzz
