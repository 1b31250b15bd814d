// The loopback server's faults, checked with a plain libcurl client so the
// fixture itself is trusted by the tests built on it.
#include <curl/curl.h>
#include <gtest/gtest.h>

#include "support/LoopbackHttpServer.h"

namespace {

using vaskor::test::HttpFault;
using vaskor::test::HttpReply;
using vaskor::test::LoopbackHttpServer;

struct Result {
    CURLcode code;
    long status;
    std::string body;
};

// Does one blocking request, a GET unless post is given. A failed transfer still returns the
// status and the bytes that arrived before it broke, which the dropped-body case relies on.
Result Fetch(const std::string& url, const char* post = nullptr, long timeoutMs = 5000) {
    CURL* c = curl_easy_init();
    Result r{CURLE_OK, 0, {}};
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, timeoutMs);
    // The unary plus turns the lambda into a plain function pointer, needed because
    // curl_easy_setopt is variadic and converts nothing. Returning fewer bytes than were offered
    // would make libcurl abort the transfer.
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, +[](char* p, size_t s, size_t n, void* u) {
        static_cast<std::string*>(u)->append(p, s * n);
        return s * n;
    });
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &r.body);
    // libcurl keeps this pointer without copying the text, so it must stay valid until
    // curl_easy_perform returns.
    if (post) curl_easy_setopt(c, CURLOPT_POSTFIELDS, post);
    r.code = curl_easy_perform(c);
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &r.status);
    curl_easy_cleanup(c);
    return r;
}

TEST(LoopbackHttpServerTest, ServesFilesPostsAndFaults) {
    LoopbackHttpServer srv;
    srv.Put("/a", "hello world");
    srv.OnPost("/q", [](const std::string& b) { return HttpReply{200, "got " + b}; });
    EXPECT_EQ(Fetch(srv.Base() + "/a").body, "hello world");
    EXPECT_EQ(Fetch(srv.Base() + "/q", "x=1").body, "got x=1");
    EXPECT_EQ(srv.LastPostBody("/q"), "x=1");
    EXPECT_EQ(Fetch(srv.Base() + "/missing").status, 404);

    // body is a prefix, so "" accepts whatever arrives. Half of the 11 bytes of "hello world" is
    // 5, hence "hello" for the dropped body.
    struct {
        HttpFault fault;
        long status;
        bool transferOk;
        std::string body;
    } cases[] = {
        {HttpFault::NotFound, 404, true, ""},
        {HttpFault::NotModified, 304, true, ""},
        {HttpFault::EmptyBody, 200, true, ""},
        {HttpFault::ServerError, 500, true, ""},
        {HttpFault::WrongBytes, 200, true, std::string(1, static_cast<char>('h' ^ 0x5a))},
        {HttpFault::DropMidBody, 200, false, "hello"},
    };
    for (auto& c : cases) {
        srv.Fault("/a", c.fault);
        Result r = Fetch(srv.Base() + "/a");
        EXPECT_EQ(r.status, c.status) << static_cast<int>(c.fault);
        EXPECT_EQ(r.code == CURLE_OK, c.transferOk) << static_cast<int>(c.fault);
        EXPECT_EQ(r.body.substr(0, c.body.size()), c.body) << static_cast<int>(c.fault);
    }
    // One plain fetch before the table plus six faulted ones: faulted requests count as hits too.
    EXPECT_EQ(srv.Hits("/a"), 7);
}

TEST(LoopbackHttpServerTest, SlowAnswerOutlastsAShortTimeout) {
    LoopbackHttpServer srv;
    srv.Put("/s", "late");
    srv.Fault("/s", HttpFault::Slow);
    srv.SetSlowMillis(3000);
    EXPECT_EQ(Fetch(srv.Base() + "/s", nullptr, 200).code, CURLE_OPERATION_TIMEDOUT);
}

}  // namespace
