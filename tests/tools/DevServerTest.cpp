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

#include <fcntl.h>

#include <chrono>
#include <iterator>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/EngineFixture.h"

// Passed on to posix_spawn so that the child runs with this process's environment. POSIX asks the
// program to declare it itself.
extern char** environ;

namespace {

using namespace std::chrono_literals;

// Owns one child process. A pid above zero means there is a child still to be ended and reaped,
// while -1 means there is none.
struct Server {
    pid_t pid = -1;
    // `out`: a file that takes its standard output (none: ours).
    explicit Server(std::vector<std::string> args, const std::string& out = {}) {
        args.insert(args.begin(), VASKOR_DEVSERVER);
        // These pointers lead into the strings of `args`, so the list is built after the insert
        // above, which may move the strings. The closing null marks the end for posix_spawn.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Descriptor 1 is the child's standard output. The file is opened in the child before the
        // program starts, and truncation drops what an earlier run left.
        if (!out.empty()) posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // EXPECT rather than ASSERT, because ASSERT returns from the function, which a constructor
        // does not allow.
        EXPECT_EQ(posix_spawn(&pid, VASKOR_DEVSERVER, &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
    }
    // The exit status once it ended on its own (within the time), else -1.
    int Exit(std::chrono::milliseconds within) {
        const auto end = std::chrono::steady_clock::now() + within;
        int status = 0;
        while (std::chrono::steady_clock::now() < end) {
            // With WNOHANG the call gives 0 while the child runs and its pid once it has been
            // reaped.
            if (waitpid(pid, &status, WNOHANG) == pid) {
                // The system may reuse a reaped pid, so it is forgotten here. Otherwise the
                // destructor would signal a stranger.
                pid = -1;
                // A child ended by a signal counts as 128, so a crash is not taken for the refusal
                // status 1 that the tests expect.
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
            }
            std::this_thread::sleep_for(10ms);
        }
        return -1;
    }
    ~Server() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            // The blocking wait reaps the child, so it does not stay behind as a zombie.
            waitpid(pid, nullptr, 0);
        }
    }
};

// Polls for up to 200 rounds of 10 ms, about two seconds, as the child writes the file at its own
// pace. A file that is missing or still empty fails the extraction and leads to another round. An
// empty result means no port came.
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
    // The result is false when no HTTP answer came at all, so it is checked before the body is
    // read.
    ASSERT_TRUE(r);
    EXPECT_NE(r->body.find("\"version\":\"1.2.3\""), std::string::npos) << r->body;
    EXPECT_NE(r->body.find("http://127.0.0.1:" + port + "/"), std::string::npos) << r->body;
}

TEST(DevServerTest, PrintsEachFunnelEventsStepAndMessage) {
    vaskor::test::TempDir dir;
    const std::string portFile = (dir.path() / "port").string();
    const std::string out = (dir.path() / "out.txt").string();
    Server s({"--port-file", portFile, "--content", dir.str()}, out);
    const std::string port = ReadPort(portFile);
    ASSERT_FALSE(port.empty());
    httplib::Client c("127.0.0.1", std::stoi(port));
    // The message is form-encoded: %3A%3A is "::", %26 is "&" and %0A is a line feed.
    auto r = c.Post("/point", "step=6&machineId=0&message=Game_Start%3A%3Aa%26b%0Anext&sessionKey=k",
                    "application/x-www-form-urlencoded;charset=utf-8");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    std::string text;
    // The output file is read apart from the HTTP reply, so the line may show up later than the
    // answer. The loop gives it about two seconds.
    for (int i = 0; i < 200 && text.find("point 6") == std::string::npos; ++i) {
        std::this_thread::sleep_for(10ms);
        std::ifstream in(out);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The line feed inside the message must come out as a backslash and an "n", which keeps one
    // event on one line.
    EXPECT_NE(text.find("vaskor_devserver: point 6 Game_Start::a&b\\nnext\n"), std::string::npos) << text;
}

TEST(DevServerTest, APortThatIsTakenEndsTheServiceWithAReason) {
    const int taken = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed port lets the system choose a free one at bind. getsockname then tells which, and
    // the service is sent to that port.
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
    // Status 1 means an orderly refusal. A service still running after five seconds would give -1,
    // and one killed by a signal 128.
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
