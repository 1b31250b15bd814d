// One exchange against the loopback server: outcomes per fault, downloads
// that never leave a partial file, and logs that keep secrets out.

#include <filesystem>

#include "HttpFixture.h"
#include "net/GamePeer.h"
#include "net/http/Http.h"
#include "core/EncryptUtil.h"

namespace {

using namespace vaskor::net;
namespace net = vaskor::net;
using vaskor::test::HttpFault;
namespace fs = std::filesystem;

// Calls Http directly on the test thread, with no pool or task between, and checks what one
// exchange leaves behind. The server is given a path and a fault, Get, Download or Post runs to
// its end, and the result is read from Status(), StatusCode(), Message() and BodyMd5(). Several
// tests reuse one Http object, so these values have to describe the latest exchange and keep
// nothing of the one before.
class HttpTest : public vaskor::test::HttpFixture {};

TEST_F(HttpTest, GetOutcomePerFault) {
    const std::string body = "hello manifest";
    struct Case {
        HttpFault fault;
        HTTPStates status;
        int code;
        std::string result;
    } cases[] = {
        {HttpFault::None, HTTPStates::Successful, 200, body},
        {HttpFault::NotFound, HTTPStates::HttpError, 404, ""},
        {HttpFault::ServerError, HTTPStates::HttpError, 500, ""},
        {HttpFault::NotModified, HTTPStates::Successful, 304, ""},  // a success with an empty body
        {HttpFault::EmptyBody, HTTPStates::Successful, 200, ""},
        {HttpFault::DropMidBody, HTTPStates::GetResponseStreamError, 200, ""},
        {HttpFault::WrongBytes, HTTPStates::Successful, 200, std::string()},  // bytes checked by the caller
    };
    net::Http http;
    for (const Case& c : cases) {
        // The path is made from the fault's number, so each case has its own entry on the server.
        const std::string path = "/f" + std::to_string(static_cast<int>(c.fault));
        server.Put(path, body);
        server.Fault(path, c.fault);
        const std::string got = http.Get(server.Base() + path);
        SCOPED_TRACE(path);
        EXPECT_EQ(http.Status(), c.status);
        EXPECT_EQ(http.StatusCode(), c.code);
        // The altered body keeps its length and the exchange counts as successful, so only a
        // comparison of content, such as an MD5, can reveal it.
        if (c.fault == HttpFault::WrongBytes) {
            EXPECT_EQ(got.size(), body.size());
            EXPECT_NE(got, body);
        } else {
            EXPECT_EQ(got, c.result);
        }
        // IsSuccess() follows the status code alone: the body dropped midway has code 200 and
        // passes here, though Status() is GetResponseStreamError. A caller that needs the whole
        // body must look at Status() too.
        EXPECT_EQ(http.IsSuccess(), c.code == 200 || c.code == 304);
    }
}

TEST_F(HttpTest, SlowAnswerPastTheTimeOutIsNoResponse) {
    // The timeouts are static and apply to every Http, so TearDown sets them back to 0. The
    // server's delay of 5000 ms lies far beyond both values.
    Http::SetTimeouts(1000, 200);
    server.SetSlowMillis(5000);
    server.Put("/slow", "late");
    server.Fault("/slow", HttpFault::Slow);
    net::Http http;
    EXPECT_EQ(http.Get(server.Base() + "/slow"), "");
    EXPECT_EQ(http.Status(), HTTPStates::GetResponseError);
    EXPECT_EQ(http.StatusCode(), 0);
    EXPECT_NE(http.Message().find("timed out"), std::string::npos) << http.Message();
}

TEST_F(HttpTest, ConnectionRefusedAndForeignSchemesGetNoResponse) {
    net::Http http;
    // A scheme that is never fetched (a server list could name one), and a
    // port where nothing listens.
    vaskor::test::DeadPort dead;
    for (const std::string url :
         {std::string("file:///etc/passwd"), "http://127.0.0.1:" + std::to_string(dead.port()) + "/x"}) {
        EXPECT_EQ(http.Get(url), "") << url;
        EXPECT_EQ(http.Status(), HTTPStates::GetResponseError) << url;
        // Code 0 means that no answer came, which sets these cases apart from an HTTP error such
        // as 404.
        EXPECT_EQ(http.StatusCode(), 0);
        EXPECT_FALSE(http.Message().empty());
    }
}

TEST_F(HttpTest, DownloadReachesTheSavePathOnlyWhole) {
    const std::string bytes = Bytes("bundle", 100000);
    server.Put("/b", bytes);
    const std::string save = persistent() + "/AssetBundles/ui/b.motor3d.bytes";
    net::Http http;
    int64_t counted = 0;
    int64_t largest = 0;
    EXPECT_EQ(http.Download(server.Base() + "/b", save,
                            [&](int64_t n) {
                                // The callback gets the size of each piece, not a running total,
                                // so the sum must be 100000 while no single piece exceeds
                                // BuffSize.
                                counted += n;
                                largest = std::max(largest, n);
                            },
                            true),
              save);
    EXPECT_EQ(http.Status(), HTTPStates::Successful);
    EXPECT_EQ(ReadFile(save), bytes);
    EXPECT_EQ(counted, static_cast<int64_t>(bytes.size()));
    EXPECT_LE(largest, Http::BuffSize);
    EXPECT_EQ(http.RemoteIP(), "127.0.0.1");
    EXPECT_EQ(FilesIn(Http::TempPath()), 0u) << "the temp file was renamed";
    EXPECT_EQ(http.BodyMd5(), vaskor::core::EncryptUtil::CalculateMD5Text(bytes)) << "hashed as written";

    // A body cut in the middle: the old file stays as it was, no temp remains.
    server.Fault("/b", HttpFault::DropMidBody);
    // Puts known content at the save path, so that a failed download has something it could spoil.
    WriteFile(save, "old whole file");
    EXPECT_EQ(http.Download(server.Base() + "/b", save, nullptr), "");
    EXPECT_EQ(http.Status(), HTTPStates::GetResponseStreamError);
    // The same object held the hash of the first download, so a failure has to clear it.
    EXPECT_EQ(http.BodyMd5(), "") << "no hash of a file that was not saved";
    EXPECT_EQ(ReadFile(save), "old whole file");
    EXPECT_EQ(FilesIn(Http::TempPath()), 0u);

    // An error answer writes nothing at all.
    server.Fault("/b", HttpFault::NotFound);
    const std::string other = persistent() + "/AssetBundles/ui/c.motor3d.bytes";
    EXPECT_EQ(http.Download(server.Base() + "/b", other, nullptr), "");
    EXPECT_EQ(http.Status(), HTTPStates::HttpError);
    EXPECT_FALSE(fs::exists(other));
    EXPECT_EQ(FilesIn(Http::TempPath()), 0u);
}

TEST_F(HttpTest, PostSendsTheBodyButLogsOnlyItsLengthAndTheUrlWithoutQuery) {
    // The handler is registered under the path without the query and echoes the body, which shows
    // that the server got it in full.
    server.OnPost("/version", [](const std::string& b) { return vaskor::test::HttpReply{200, "got " + b}; });
    const std::string body = "sessionKey=S3CR3T&user=9";
    net::Http http;
    const std::string got =
        http.Post(server.Base() + "/version?token=Q5ECRET", body, HttpPostContentType::Original);
    EXPECT_EQ(got, "got " + body);
    EXPECT_EQ(server.LastPostBody("/version"), body);
    // The body above is 24 bytes long: 17 up to the ampersand and 7 from there on. The log carries
    // this count in place of the text.
    EXPECT_TRUE(console_->Contains("Post 请求 URL : " + server.Base() + "/version，参数为 : [24 bytes]"));
    EXPECT_FALSE(console_->Contains("S3CR3T"));
    EXPECT_FALSE(console_->Contains("Q5ECRET"));
    // Everything from the question mark on is cut, the fragment included.
    EXPECT_EQ(Http::UrlForLog("http://h/p?a=1#f"), "http://h/p");
}

}  // namespace
