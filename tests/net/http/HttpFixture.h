#pragma once
// Engine fixture with a loopback HTTP server and the process-wide pool,
// plus a bounded pump: frames run until a condition holds.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "net/http/Http.h"
#include "net/http/HttpTask.h"
#include "core/AssemblyLinker.h"
#include "core/BundleManifestView.h"
#include "core/CommTools.h"
#include "core/Config.h"
#include "core/EncryptUtil.h"
#include "core/ThreadPool.h"
#include "engine/Dispatcher.h"
#include "support/EngineFixture.h"
#include "support/LoopbackHttpServer.h"

namespace vaskor::test {

class HttpFixture : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        core::CommTools::Reset();
        core::Config::Destroy();
        core::CurrentManifest::Clear();
        core::AssemblyLinker::RemoveAllListeners();
    }
    void TearDown() override {
        server.ReleaseAll();
        // Stops and joins every worker (a waiting one is woken).
        core::ThreadPool::Instance().Dispose();
        // Closes kept-alive connections, so the server stops at once.
        net::HttpTask::ClearHttpMap();
        net::Http::SetTimeouts(0, 0);
        core::AssemblyLinker::RemoveAllListeners();
        core::CurrentManifest::Clear();
        core::Config::Destroy();
        EngineTest::TearDown();
    }

    // Runs frames until pred() holds; false after timeoutMs of wall time.
    bool PumpUntil(const std::function<bool()>& pred, int timeoutMs = 15000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            Frame();
            if (pred()) return true;
            if (std::chrono::steady_clock::now() > end) return false;
            // Waiting for a worker's post: poll the dispatcher's queue.
            while (engine::MainThread::Pending() == 0 && std::chrono::steady_clock::now() < end && !pred())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    static void WriteFile(const std::string& path, const std::string& bytes) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string Md5(const std::string& bytes) { return core::EncryptUtil::CalculateMD5Text(bytes); }
    // Bytes of a fake bundle: distinct per name, `size` long.
    static std::string Bytes(const std::string& name, size_t size = 3000) {
        std::string out;
        out.reserve(size);
        uint32_t x = 2166136261u;
        for (char c : name) x = (x ^ static_cast<unsigned char>(c)) * 16777619u;
        for (size_t i = 0; i < size; ++i) {
            x = x * 1664525u + 1013904223u;
            out.push_back(static_cast<char>(x >> 24));
        }
        return out;
    }

    void WriteConfig(const std::string& json) {
        WriteFile((dir_.path() / "data" / "Resources" / "config.json").string(), json);
        core::Config::Destroy();
    }

    size_t FilesIn(const std::string& folder) {
        std::error_code ec;
        size_t n = 0;
        for (auto& e : std::filesystem::directory_iterator(folder, ec)) {
            (void)e;
            ++n;
        }
        return n;
    }

    LoopbackHttpServer server;
};

}  // namespace vaskor::test
