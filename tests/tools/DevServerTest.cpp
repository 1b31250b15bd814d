// The local update service of development runs: it takes a free port and
// says which, answers the version query with its own address, and says why
// when it cannot listen.

#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/EngineFixture.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;

struct Server {
    pid_t pid = -1;
    explicit Server(std::vector<std::string> args) {
        args.insert(args.begin(), VASKOR_DEVSERVER);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        EXPECT_EQ(posix_spawn(&pid, VASKOR_DEVSERVER, nullptr, nullptr, argv.data(), environ), 0);
    }
    // The exit status once it ended on its own (within the time), else -1.
    int Exit(std::chrono::milliseconds within) {
        const auto end = std::chrono::steady_clock::now() + within;
        int status = 0;
        while (std::chrono::steady_clock::now() < end) {
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
            }
            std::this_thread::sleep_for(10ms);
        }
        return -1;
    }
    ~Server() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
};

std::string ReadPort(const std::string& file) {
    for (int i = 0; i < 200; ++i) {
        std::ifstream in(file);
        std::string port;
        if (in >> port && !port.empty()) return port;
        std::this_thread::sleep_for(10ms);
    }
    return {};
}

TEST(DevServerTest, TakesAFreePortAndAnswersWithItsOwnAddress) {
    vaskor::test::TempDir dir;
    const std::string portFile = (dir.path() / "port").string();
    Server s({"--port-file", portFile, "--content", dir.str(), "--version", "1.2.3"});
    const std::string port = ReadPort(portFile);
    ASSERT_FALSE(port.empty());
    httplib::Client c("127.0.0.1", std::stoi(port));
    auto r = c.Post("/version", "channelId=1&groupId=1&AppVersion=1.0.0", "application/x-www-form-urlencoded");
    ASSERT_TRUE(r);
    EXPECT_NE(r->body.find("\"version\":\"1.2.3\""), std::string::npos) << r->body;
    EXPECT_NE(r->body.find("http://127.0.0.1:" + port + "/"), std::string::npos) << r->body;
}

TEST(DevServerTest, APortThatIsTakenEndsTheServiceWithAReason) {
    const int taken = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(taken, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(::listen(taken, 1), 0);
    socklen_t len = sizeof a;
    ::getsockname(taken, reinterpret_cast<sockaddr*>(&a), &len);
    vaskor::test::TempDir dir;
    const std::string portFile = (dir.path() / "port").string();
    Server s({"--port", std::to_string(ntohs(a.sin_port)), "--port-file", portFile, "--content", dir.str()});
    EXPECT_EQ(s.Exit(5s), 1);
    EXPECT_FALSE(std::ifstream(portFile).good()) << "no port is announced";
    ::close(taken);
}

TEST(DevServerTest, AMissingContentFolderEndsTheServiceBeforeItListens) {
    vaskor::test::TempDir dir;
    const std::string portFile = (dir.path() / "port").string();
    Server s({"--port-file", portFile, "--content", (dir.path() / "absent").string()});
    EXPECT_EQ(s.Exit(5s), 1);
    EXPECT_FALSE(std::ifstream(portFile).good()) << "no port is announced";
}

}  // namespace
