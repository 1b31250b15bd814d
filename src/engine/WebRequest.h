#pragma once
// One web request over libcurl, in the manner of the engine's request
// service: built on the main thread, sent once, its transfer runs on a
// thread of its own, and a routine waits for it:
//
//   auto req = engine::WebRequest::Post(url, {{"gameid", id}, {"code", code}});
//   req->SetRequestHeader("apikey", key);
//   req->timeout = 5;
//   req->SendWebRequest();
//   co_await engine::WaitUntil([r = req.get()] { return r->isDone(); });
//   if (!req->error().empty() || req->responseCode() != 200) ...
//
// The form goes out as "application/x-www-form-urlencoded": each name and
// value percent-encoded (RFC 3986 unreserved characters kept), joined by
// "=" and "&". Only http and https URLs are fetched; https certificates are
// verified. `error` is empty after an answer with a status below 400, else
// the transfer's failure ("Request timeout", a connection error) or
// "HTTP/1.1 <status>". The results are read on the main thread once
// `isDone` is true. Destroying a request that is still running stops its
// transfer and waits for its thread.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

class WebRequest {
public:
    using Form = std::vector<std::pair<std::string, std::string>>;
    // Largest response body taken in; a larger one fails the request.
    static constexpr size_t kMaxBodyBytes = 16u << 20;

    static std::unique_ptr<WebRequest> Post(std::string url, const Form& form);
    static std::string EncodeForm(const Form& form);

    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // A header of the request. A name or value holding a line break or NUL
    // is refused (false) and not sent.
    bool SetRequestHeader(std::string name, std::string value);
    // Seconds the whole transfer may take; 0 waits as long as it runs.
    int timeout = 0;

    // Starts the transfer; a second call does nothing.
    void SendWebRequest();
    bool isDone() const { return done_.load(std::memory_order_acquire); }

    // After isDone.
    int64_t responseCode() const { return responseCode_; }
    const std::string& error() const { return error_; }
    const std::string& text() const { return body_; }
    const std::string& url() const { return url_; }

private:
    WebRequest() = default;
    void Run();

    std::string url_;
    std::string body_;
    std::string postData_;
    std::vector<std::string> headers_;
    std::string error_;
    int64_t responseCode_ = 0;
    std::atomic<bool> done_{false};
    std::atomic<bool> abort_{false};
    bool started_ = false;
    std::thread thread_;
};

}  // namespace engine
