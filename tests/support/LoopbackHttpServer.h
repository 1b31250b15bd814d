#pragma once
// A real HTTP server on 127.0.0.1 for tests, with injectable faults.
//
//   LoopbackHttpServer srv;
//   srv.Put("/android/2/VersionInfos.vis", body);
//   srv.Fault("/android/2/AssetBundles/a.motor3d.bytes", HttpFault::DropMidBody);
//   srv.OnPost("/version", [](const std::string& body) { return HttpReply{200, "{...}"}; });
//   std::string url = srv.Base() + "/android/2/VersionInfos.vis";
//
// Counters tell how often each path was asked for, so tests assert retries
// instead of guessing from timing. The server stops (and joins its thread)
// when destroyed; a slow answer stops waiting at once then.

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace vaskor::test {

enum class HttpFault {
    None,
    NotFound,       // 404
    NotModified,    // 304, no body
    EmptyBody,      // 200 with an empty body
    DropMidBody,    // headers promise the whole body; half is sent, then the connection closes
    Slow,           // waits SlowMillis() before answering
    WrongBytes,     // 200 with the body's bytes altered (same length)
    ServerError,    // 500
    Hold,           // waits until Release(path) / ReleaseAll(), then answers as without a fault
};

struct HttpReply {
    int status = 200;
    std::string body;
    std::string contentType = "application/octet-stream";
};

class LoopbackHttpServer {
public:
    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // "http://127.0.0.1:<port>"
    std::string Base() const;
    int port() const { return port_; }

    void Put(const std::string& path, std::string body);
    void Remove(const std::string& path);
    void Fault(const std::string& path, HttpFault fault);
    void ClearFaults();
    void OnPost(const std::string& path, std::function<HttpReply(const std::string& body)> handler);
    void SetSlowMillis(int ms) { slowMs_ = ms; }

    // Held requests: a test lets them go one path at a time, so it can tell
    // which requests run at once without timing anything.
    void Release(const std::string& path);
    void ReleaseAll();
    int HeldCount() const;
    // Waits (bounded) until at least n requests are held; false on time-out.
    bool WaitHeld(int n, int timeoutMs = 10000) const;
    // Paths in the order their requests arrived.
    std::vector<std::string> RequestOrder() const;

    int Hits(const std::string& path) const;
    int TotalHits() const;
    std::string LastPostBody(const std::string& path) const;
    // Every body posted to the path, in arrival order.
    std::vector<std::string> PostBodies(const std::string& path) const;
    // A header of the last request to the path ("" when it had none).
    std::string LastHeader(const std::string& path, const std::string& name) const;

    // A form body ("a=1&b=x%26y") taken apart: names and values
    // percent-decoded ("+" read as a space), in their order.
    using Form = std::vector<std::pair<std::string, std::string>>;
    static Form DecodeForm(const std::string& body);
    // The value of the first field of that name, nullopt when absent.
    static std::optional<std::string> FormValue(const Form& form, const std::string& name);

private:
    struct NoPriming {};
    explicit LoopbackHttpServer(NoPriming);
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int port_ = 0;
    std::atomic<int> slowMs_{5000};
};

}  // namespace vaskor::test
