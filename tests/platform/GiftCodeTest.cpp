// The direct gift-code exchange: the server's cipher, the request fields and
// the exchange against a loopback gift-code server (success, server error,
// a late answer, a dropped connection, one request at a time).
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "PlatformFixture.h"
#include "platform/CDKeySDKImpl.h"
#include "platform/GmtEnDeCrypt.h"
#include "platform/SDKHelper.h"
#include "support/LoopbackHttpServer.h"

namespace {

using namespace vaskor;
using platform::CDKeyArgs;
using platform::CDKeySDKImpl;
using platform::GmtEnDeCrypt;
using test::HttpFault;
using test::HttpReply;
using test::LoopbackHttpServer;
using test::Texts;

// The cipher doesn't use this text directly but its MD5 text, so a key of another length works
// too.
constexpr const char* kCipherKey = "0123456789abcdef0123456789abcdef";
constexpr const char* kApiKey = "Ak3yForTestsOnly0000000000000000";

// A decoder of the test's own, defined at the end, so that the cipher's raw bytes can be checked
// without going through decrypt.
std::vector<uint8_t> Base64Bytes(const std::string& text);

// The letter case matters because the cipher adds the codes of these characters: "a" is 97 and "A"
// is 65, so upper-case text would give other bytes.
TEST(GmtEnDeCryptTest, Md5IsLowerCaseHex) {
    EXPECT_EQ(platform::GetMd5Hash(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(platform::GetMd5Hash("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

// The key stream is the MD5 text of the key: byte i adds the code of its
// character i mod 32, wrapping at 256.
TEST(GmtEnDeCryptTest, TheKeyStreamRestartsAt32BytesAndSumsWrap) {
    const std::string stream = platform::GetMd5Hash(kCipherKey);
    // Forty bytes are one full pass over the 32 key characters plus eight more, which makes the
    // restart visible.
    std::string content(40, 'A');
    content[1] = static_cast<char>(0xFF);  // 0xFF + a digit's code passes 255
    const auto code = GmtEnDeCrypt::encrypt(content, kCipherKey);
    ASSERT_TRUE(code);
    const auto bytes = Base64Bytes(*code);
    ASSERT_EQ(bytes.size(), 40u);
    // The outer cast keeps the low eight bits of the sum. "A" (65) under the key character "0"
    // (48) gives 113; 0xFF under the same character gives 303, which is stored as 47.
    for (size_t i = 0; i < bytes.size(); ++i)
        EXPECT_EQ(bytes[i], static_cast<uint8_t>(static_cast<uint8_t>(content[i]) + static_cast<uint8_t>(stream[i % 32])))
            << i;
    EXPECT_EQ(bytes[32], bytes[0]) << "byte 32 reuses the first key character";
    EXPECT_EQ(GmtEnDeCrypt::decrypt(*code, kCipherKey), content);
}

TEST(GmtEnDeCryptTest, Utf8EmptyAndNonBase64) {
    const std::string text = "礼包码 é";
    const auto code = GmtEnDeCrypt::encrypt(text, kCipherKey);
    ASSERT_TRUE(code);
    EXPECT_EQ(Base64Bytes(*code).size(), text.size()) << "one key position per UTF-8 byte";
    EXPECT_EQ(GmtEnDeCrypt::decrypt(*code, kCipherKey), text);
    EXPECT_NE(GmtEnDeCrypt::decrypt(*code, "another key"), text);

    // Empty input is a valid case in both directions and gives an empty text, not the nullopt that
    // stands for failure.
    EXPECT_EQ(GmtEnDeCrypt::encrypt("", kCipherKey), "");
    EXPECT_EQ(GmtEnDeCrypt::decrypt("", kCipherKey), "");

    // The failure is also reported on standard output, so the output is captured around the call.
    // GetCapturedStdout ends the capture and must be reached.
    testing::internal::CaptureStdout();
    EXPECT_EQ(GmtEnDeCrypt::decrypt("not*base64!", kCipherKey), std::nullopt);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Generic Exception Handler: "), std::string::npos);
}

TEST(CDKeyArgsTest, FieldsInOrderMissingOnesEmptyAndValuesCannotAddFields) {
    // The fields come out in a fixed order whatever the order of the JSON. Here level is a number
    // and not a string, so it is treated as missing and sent empty.
    const auto a = CDKeyArgs::FromJson(R"({"viplevel":"3","cdkey":"GIFT2024","uid":"u1","level":7,"serverid":"s9"})");
    EXPECT_EQ(a.GetPostData(), "cdkey=GIFT2024&channelid=&extension=&level=&playerid=&serverid=s9&uid=u1&viplevel=3");
    // The masked form replaces the code by its length, 8 for "GIFT2024", and leaves the other
    // fields as they are.
    EXPECT_EQ(a.MaskedPostData(), "cdkey=<8 chars>&channelid=&extension=&level=&playerid=&serverid=s9&uid=u1&viplevel=3");

    const auto evil = CDKeyArgs::FromJson(R"({"cdkey":"X&uid=victim","uid":"me","extension":"a=b c"})");
    const auto form = LoopbackHttpServer::DecodeForm(evil.GetPostData());
    // Still eight fields: the "&uid=" inside the code was escaped and didn't become a field of its
    // own.
    EXPECT_EQ(form.size(), 8u);
    EXPECT_EQ(LoopbackHttpServer::FormValue(form, "cdkey"), "X&uid=victim");
    EXPECT_EQ(LoopbackHttpServer::FormValue(form, "uid"), "me") << "a code cannot redeem for another player";
    EXPECT_EQ(LoopbackHttpServer::FormValue(form, "extension"), "a=b c");

    EXPECT_EQ(CDKeyArgs::FromJson("[1]").GetPostData(), "cdkey=&channelid=&extension=&level=&playerid=&serverid=&uid=&viplevel=");
}

class GiftCodeExchangeTest : public test::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        MakeHost("win");
        Do("PlatformHelper.Instance:AddCall('CDKeySuccessCB', obj, rec('ok'))");
        Do("PlatformHelper.Instance:AddCall('CDKeyFailureCB', obj, rec('fail'))");
        cdk = CDKeySDKImpl::Instance();
        // The two endpoints have different paths, so the server's hit counts tell which one was
        // used.
        cdk->settings.chinaUrl = server.Base() + "/Cdk/shiyong";
        cdk->settings.regionUrl = server.Base() + "/region/Cdk/shiyong";
        cdk->settings.apiKey = kApiKey;
        cdk->settings.cipherKey = kCipherKey;
        // The default answer is a success; tests that need another one register the path again or
        // set a fault on it.
        server.OnPost("/Cdk/shiyong", [](const std::string&) { return HttpReply{200, R"({"code":0,"msg":"ok"})", "application/json"}; });
    }
    // Frames until a keyed answer arrives (bounded by real time).
    Texts Answer(int seconds = 10) {
        // The exchange runs in real time while its answer is delivered by frames, so the loop
        // alternates a frame with a short sleep. If the time runs out the list is empty, and the
        // callers' checks on it fail.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (Events().empty() && std::chrono::steady_clock::now() < end) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return Events();
    }
    // Each test has its own server, so hit counts start at zero.
    LoopbackHttpServer server;
    CDKeySDKImpl* cdk = nullptr;
};

TEST_F(GiftCodeExchangeTest, ASuccessfulExchangePostsTheEncipheredQueryWithTheApiKey) {
    cdk->Exchange(R"({"cdkey":"GIFT&uid=victim","uid":"me","playerid":"p1"})");
    // The flag is up as soon as Exchange returns and goes down when the answer is delivered.
    EXPECT_TRUE(cdk->isInvoking);
    EXPECT_EQ(Answer(), (Texts{R"(ok|2|tbl|{"code":0,"msg":"ok"})"}));
    EXPECT_FALSE(cdk->isInvoking);

    EXPECT_EQ(server.LastHeader("/Cdk/shiyong", "apikey"), kApiKey);
    const auto form = LoopbackHttpServer::DecodeForm(server.LastPostBody("/Cdk/shiyong"));
    ASSERT_EQ(form.size(), 2u);
    EXPECT_EQ(form[0].first, "gameid");
    EXPECT_EQ(form[0].second, "510058") << "no facade: the fallback game id";
    EXPECT_EQ(form[1].first, "code");
    // Base64 may contain "+" and "=", which a form would alter without escaping. Deciphering the
    // received code gives back the original query only if it arrived unchanged.
    const auto query = GmtEnDeCrypt::decrypt(form[1].second, kCipherKey);
    ASSERT_TRUE(query) << "the Base64 code arrives intact through the form";
    const auto fields = LoopbackHttpServer::DecodeForm(*query);
    EXPECT_EQ(LoopbackHttpServer::FormValue(fields, "cdkey"), "GIFT&uid=victim");
    EXPECT_EQ(LoopbackHttpServer::FormValue(fields, "uid"), "me");

    // The list includes fragments of the code and the enciphered text, so a partly masked log line
    // would fail as well.
    for (const char* secret : {kApiKey, kCipherKey, "GIFT", "victim", form[1].second.c_str()})
        EXPECT_FALSE(console_->Contains(secret)) << secret << " is never logged";
    // "GIFT&uid=victim" has 15 characters: the length is taken from the code before it is escaped.
    EXPECT_TRUE(console_->Contains("data = cdkey=<15 chars>&"));
    EXPECT_TRUE(console_->Contains("HttpPost = " + server.Base() + "/Cdk/shiyong"));
}

TEST_F(GiftCodeExchangeTest, TheFacadesGameIdAndTheRegionalEndpoint) {
    host_->AddComponent<platform::SDKHelper>()->gameid = "777";
    server.OnPost("/region/Cdk/shiyong", [](const std::string&) { return HttpReply{200, "done"}; });
    // Init(false) selects the regional address, and the closing check makes sure the other
    // endpoint got no request.
    cdk->Init(false);
    cdk->Exchange(R"({"cdkey":"A"})");
    EXPECT_EQ(Answer(), (Texts{"ok|2|tbl|done"}));
    const auto form = LoopbackHttpServer::DecodeForm(server.LastPostBody("/region/Cdk/shiyong"));
    EXPECT_EQ(LoopbackHttpServer::FormValue(form, "gameid"), "777");
    EXPECT_EQ(server.Hits("/Cdk/shiyong"), 0);
}

TEST_F(GiftCodeExchangeTest, ASecondExchangeInFlightIsDropped) {
    server.Fault("/Cdk/shiyong", HttpFault::Hold);
    cdk->Exchange(R"({"cdkey":"A"})");
    // Waiting until the server holds the first request makes certain that the second call comes
    // while it is in flight.
    ASSERT_TRUE(server.WaitHeld(1));
    cdk->Exchange(R"({"cdkey":"B"})");
    EXPECT_TRUE(console_->Contains("isInvoking = True"));
    server.ReleaseAll();
    EXPECT_EQ(Answer().size(), 1u);
    // A request that had been queued would get its chance to go out in these extra frames, before
    // the hits are counted.
    Frames(5);
    EXPECT_EQ(server.Hits("/Cdk/shiyong"), 1) << "dropped, not queued";
    ClearEvents();
    cdk->Exchange(R"({"cdkey":"C"})");
    EXPECT_EQ(Answer().size(), 1u) << "free again after the answer";
}

TEST_F(GiftCodeExchangeTest, FailuresAnswerWithStatusAndError) {
    // The failure text begins with the HTTP status in brackets. A body cut off midway still
    // reports 200, since the status had arrived before the connection dropped, yet it counts as a
    // failure.
    struct Case {
        HttpFault fault;
        const char* prefix;
    } cases[] = {
        {HttpFault::ServerError, "fail|2|tbl|[500] "},
        {HttpFault::DropMidBody, "fail|2|tbl|[200] "},
        {HttpFault::NotFound, "fail|2|tbl|[404] "},
    };
    // The long body leaves something to cut off in the middle.
    server.OnPost("/Cdk/shiyong", [](const std::string&) { return HttpReply{200, std::string(4000, 'x')}; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prefix);
        ClearEvents();
        server.Fault("/Cdk/shiyong", c.fault);
        cdk->Exchange(R"({"cdkey":"A"})");
        const Texts got = Answer();
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].rfind(c.prefix, 0), 0u) << got[0];
        EXPECT_GT(got[0].size(), std::string(c.prefix).size()) << "an error text follows";
        EXPECT_FALSE(cdk->isInvoking);
    }
    EXPECT_TRUE(console_->Contains("request.code = 500, error = "));
}

TEST_F(GiftCodeExchangeTest, AnAnswerLaterThanFiveSecondsIsATimeout) {
    server.Fault("/Cdk/shiyong", HttpFault::Slow);
    // Eight seconds is past the exchange's limit, and the wait of 15 seconds is longer than both,
    // so the timeout is what ends the test's wait. Status 0 means that no response was received.
    server.SetSlowMillis(8000);
    cdk->Exchange(R"({"cdkey":"A"})");
    const Texts got = Answer(15);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], "fail|2|tbl|[0] Request timeout");
}

TEST_F(GiftCodeExchangeTest, WithoutItsSettingsTheExchangeFailsAtOnce) {
    // The unary plus turns each lambda into a plain function pointer, which gives the three a
    // common type for the list.
    for (auto clear : {+[](platform::CDKeySettings& s) { s.chinaUrl.clear(); },
                       +[](platform::CDKeySettings& s) { s.apiKey.clear(); },
                       +[](platform::CDKeySettings& s) { s.cipherKey.clear(); }}) {
        ClearEvents();
        // The settings are restored after each round, so exactly one of them is missing at a time.
        platform::CDKeySettings saved = cdk->settings;
        clear(cdk->settings);
        cdk->Exchange(R"({"cdkey":"A"})");
        // No frame is run before this check: the failure is delivered inside Exchange itself, and
        // no request reaches the server.
        EXPECT_EQ(Events(), (Texts{"fail|2|tbl|[0] gift-code exchange is not configured"}));
        EXPECT_FALSE(cdk->isInvoking);
        cdk->settings = saved;
    }
    EXPECT_EQ(server.TotalHits(), 0);
    EXPECT_EQ(platform::CDKeySettings{}.gameId, "510058");
    EXPECT_TRUE(platform::CDKeySettings::FromBuildConfig().apiKey.empty()) << "no key is built in";
}

std::vector<uint8_t> Base64Bytes(const std::string& text) {
    static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::vector<uint8_t> out;
    uint32_t acc = 0;
    int bits = 0;
    for (char c : text) {
        if (c == '=') break;
        // Each character adds six bits. The input must consist of alphabet characters, because
        // find has no index for others.
        acc = (acc << 6) | static_cast<uint32_t>(alphabet.find(c));
        bits += 6;
        // A byte is taken as soon as eight bits are there, and the cast drops bits already used.
        // For "QQ==", 16 and 16 make twelve bits, and shifting by four gives 65, the letter A; the
        // four bits left over are padding.
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<uint8_t>(acc >> bits));
        }
    }
    return out;
}

}  // namespace
