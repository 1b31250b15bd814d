// The engine's web request over libcurl and its file-time clock.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/FileTime.h"
#include "engine/HttpSettings.h"
#include "engine/WebRequest.h"
#include "support/EngineFixture.h"
#include "support/LoopbackHttpServer.h"

namespace {

using engine::FileTime;
using engine::WebRequest;
using vaskor::test::LoopbackHttpServer;

// Polls the request every 2 ms for at most ten seconds by the steady clock, so a hung request
// fails the test instead of blocking it. The final isDone() read also counts a request that
// finishes just as the time runs out.
bool WaitDone(const WebRequest& r) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!r.isDone() && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return r.isDone();
}

TEST(WebRequestTest, PostsAnEncodedFormWithItsHeadersAndReadsTheAnswer) {
    LoopbackHttpServer peer;
    peer.OnPost("/f", [](const std::string&) { return vaskor::test::HttpReply{201, "made"}; });
    auto r = WebRequest::Post(peer.Base() + "/f", {{"a b", "x&y=z+1/é"}, {"n", ""}});
    EXPECT_TRUE(r->SetRequestHeader("apikey", "k1"));
    // The refused header must leave the request usable: it is still sent, and the peer sees
    // "apikey" but no "X-Evil".
    EXPECT_FALSE(r->SetRequestHeader("bad", "v\r\nX-Evil: 1")) << "no header injection";
    r->SendWebRequest();
    ASSERT_TRUE(WaitDone(*r));
    EXPECT_EQ(r->responseCode(), 201);
    EXPECT_EQ(r->error(), "");
    EXPECT_EQ(r->text(), "made");
    // A space is written as %20 rather than '+', é as its two UTF-8 bytes, and an empty value
    // keeps its name and '='.
    EXPECT_EQ(peer.LastPostBody("/f"), "a%20b=x%26y%3Dz%2B1%2F%C3%A9&n=");
    EXPECT_EQ(peer.LastHeader("/f", "apikey"), "k1");
    EXPECT_EQ(peer.LastHeader("/f", "X-Evil"), "");
}

TEST(WebRequestTest, FailuresCarryAnErrorText) {
    LoopbackHttpServer peer;
    peer.Fault("/slow", vaskor::test::HttpFault::Slow);
    // The 3000 ms delay outlasts the timeout set for the /slow case, so that request ends without
    // a response code.
    peer.SetSlowMillis(3000);
    struct Case {
        std::string url;
        int timeout;
        int64_t code;
        std::string error;  // prefix
    } cases[] = {
        {peer.Base() + "/missing", 0, 404, "HTTP/1.1 404"},
        {peer.Base() + "/slow", 1, 0, "Request timeout"},
        {"file:///etc/passwd", 0, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        auto r = WebRequest::Post(c.url, {});
        r->timeout = c.timeout;
        r->SendWebRequest();
        ASSERT_TRUE(WaitDone(*r));
        EXPECT_EQ(r->responseCode(), c.code);
        EXPECT_FALSE(r->error().empty());
        EXPECT_EQ(r->error().rfind(c.error, 0), 0u) << r->error();
    }
}

class FileTimeTest : public vaskor::test::EngineTest {};

TEST_F(FileTimeTest, TheEnginesCalendarAndCreationTimes) {
    EXPECT_EQ(FileTime::FromTimePoint(std::chrono::system_clock::time_point{}), FileTime::kUnixEpoch);
    wallClock_->Set(FileTime::kUnixEpoch + 42);
    EXPECT_EQ(FileTime::UtcNow(), FileTime::kUnixEpoch + 42) << "the booted engine's clock";
    const auto made = FileTime::CreationTime(persistent());
    ASSERT_TRUE(made);
    // UtcNow() follows the fixture's clock, which now stands 42 ticks after the epoch, but the
    // folder's creation time comes from the file system. It is therefore compared with the real
    // system clock, within 600 seconds.
    const int64_t now = engine::SystemWallClock().NowFileTime();
    EXPECT_LE(*made, now);
    EXPECT_GT(*made, now - 600 * FileTime::kPerSecond) << "made by this test";
    EXPECT_FALSE(FileTime::CreationTime(persistent() + "/none"));
}

}  // namespace

// The scheme is matched in any letter case. An https address allows redirects to https alone, so a
// redirect cannot drop the encryption; "https:/" lacks the second slash and does not count as
// https.
TEST(WebRequestTest, AnHttpsRequestFollowsOnlyHttpsRedirects) {
    struct Case {
        const char* url;
        const char* protocols;
    } cases[] = {
        {"https://cdn.example/android/1.0.1/VersionInfos.vis", "https"},
        {"HTTPS://cdn.example/x", "https"},
        {"http://127.0.0.1:8080/x", "http,https"},
        {"https:/", "http,https"},
        {"", "http,https"},
    };
    for (const auto& c : cases) EXPECT_STREQ(engine::RedirectProtocolsFor(c.url), c.protocols) << c.url;
}
