/*
 * Serves HTTP on the loopback address from a background thread, so download and upload code can be
 * tested against canned files, POST handlers and injected faults. Each request passes through one
 * shared routine that records it, applies the fault set for its path and then builds the reply.
 * The test thread and the server's threads share the Impl tables under one mutex, with condition
 * variables to hold requests back and to tell the test that they are being held. Destruction wakes
 * the waiting requests before it joins the listening thread.
 */
#include "support/LoopbackHttpServer.h"
#include "support/WorkingFolder.h"

#include <httplib.h>

#include <chrono>
#include <mutex>
#include <stdexcept>

VASKOR_TEST_USES_WORKING_FOLDER

namespace vaskor::test {

// The mutex m guards the tables, flags and counters below. It is not recursive, so code holding it
// must not call another method that locks it.
struct LoopbackHttpServer::Impl {
    httplib::Server server;
    std::thread thread;
    mutable std::mutex m;
    // Wakes requests waiting in HoldWait or SlowWait; heldCv wakes the test waiting in WaitHeld.
    std::condition_variable stopCv;
    bool stopping = false;
    std::map<std::string, std::string> files;
    std::map<std::string, HttpFault> faults;
    std::map<std::string, std::function<HttpReply(const std::string&)>> posts;
    std::map<std::string, std::string> lastPost;
    std::map<std::string, std::vector<std::string>> postBodies;
    // The ci comparator ignores case, so header names match however they are written.
    std::map<std::string, std::multimap<std::string, std::string, httplib::detail::ci>> lastHeaders;
    std::map<std::string, int> hits;
    std::vector<std::string> order;
    std::map<std::string, int> releasedFor;  // releases not yet taken, per path
    bool releaseAll = false;
    int held = 0;
    mutable std::condition_variable heldCv;

    HttpFault FaultOf(const std::string& path) {
        std::lock_guard l(m);
        auto it = faults.find(path);
        return it == faults.end() ? HttpFault::None : it->second;
    }
    void Count(const std::string& path) {
        std::lock_guard l(m);
        ++hits[path];
        order.push_back(path);
    }
    // Returns false when the server is stopping.
    bool HoldWait(const std::string& path) {
        std::unique_lock l(m);
        ++held;
        heldCv.notify_all();
        // Releases are counted, so one granted before its request arrives is not lost. After two
        // releases for a path, two held requests pass and a third waits.
        stopCv.wait(l, [&] { return stopping || releaseAll || releasedFor[path] > 0; });
        --held;
        heldCv.notify_all();
        if (stopping) return false;
        // A request let through by releaseAll uses up no single release.
        if (!releaseAll) --releasedFor[path];
        return true;
    }
    // Returns false when the server is stopping.
    bool SlowWait(int ms) {
        std::unique_lock l(m);
        // wait_for returns the predicate's value: false once the full delay has passed, true as
        // soon as the server is stopping. The negation makes true mean "go on and answer".
        return !stopCv.wait_for(l, std::chrono::milliseconds(ms), [&] { return stopping; });
    }
};

namespace {
// The HTTP library is a shared library built without ThreadSanitizer. On
// its first use it fills function-local tables (the request methods it
// accepts, among others) that every later request reads; a thread that
// finds one already filled reads it behind a guard check the sanitizer
// cannot see, so when a process's first requests are served at once (two
// downloads held together, say) the sanitizer reports the table's strings as
// a race inside the library. Serving one request of each kind this server
// answers on a throwaway server, whose threads are joined before any test's
// server starts, fills that state ordered before everything that follows.
void PrimeLibrary(const std::function<void()>& serveOnceOfEachKind) {
    static std::once_flag once;
    // Threads arriving while the first call is still running wait here until it has finished.
    std::call_once(once, serveOnceOfEachKind);
}
}  // namespace

LoopbackHttpServer::LoopbackHttpServer() : LoopbackHttpServer(NoPriming{}) {
    // The delegated constructor has already started this server, but nobody can know its port
    // until construction ends, so priming comes before its first request.
    PrimeLibrary([] {
        // The NoPriming constructor keeps the primer from entering the same call_once again, which
        // would deadlock.
        LoopbackHttpServer primer{NoPriming{}};
        primer.Put("/file", "body");
        primer.Fault("/dropped", HttpFault::DropMidBody);
        primer.Put("/dropped", "body");
        primer.OnPost("/post", [](const std::string& b) { return HttpReply{200, b}; });
        httplib::Client client("127.0.0.1", primer.port());
        // Short timeouts keep a failed priming request from hanging the test program; the results
        // are not looked at.
        client.set_connection_timeout(2);
        client.set_read_timeout(2);
        client.Get("/file");
        client.Get("/missing");
        client.Get("/dropped");
        client.Post("/post", "x=1", "application/x-www-form-urlencoded");
    });
}

LoopbackHttpServer::LoopbackHttpServer(NoPriming) : impl_(std::make_unique<Impl>()) {
    Impl* im = impl_.get();
    // Both routes hold a copy of this lambda with pointers to the server object, so the listening
    // thread must be joined before that object goes away. A null body marks a GET.
    auto serve = [this, im](const httplib::Request& req, httplib::Response& res, const std::string* body) {
        const std::string path = req.path;
        // Counted before any fault applies, so held, failed and dropped requests appear in Hits
        // and RequestOrder too.
        im->Count(path);
        {
            // The lock ends with this block because FaultOf and the waits below lock the same
            // mutex.
            std::lock_guard l(im->m);
            im->lastHeaders[path] = req.headers;
            if (body) im->postBodies[path].push_back(*body);
        }
        // The fault is fixed at this point, so changing it does not affect a request already
        // waiting. The file is looked up after the wait, so a Put made meanwhile is what gets
        // served.
        HttpFault fault = im->FaultOf(path);
        if (fault == HttpFault::Slow && !im->SlowWait(slowMs_)) return;
        if (fault == HttpFault::Hold && !im->HoldWait(path)) return;
        // The status faults answer before the POST branch: such a request is listed in PostBodies
        // but does not update LastPostBody, and its handler is not run.
        if (fault == HttpFault::NotFound) {
            res.status = 404;
            return;
        }
        if (fault == HttpFault::ServerError) {
            res.status = 500;
            return;
        }
        if (fault == HttpFault::NotModified) {
            res.status = 304;
            return;
        }
        HttpReply reply;
        if (body) {
            // The handler is copied under the lock and called without it, so it may itself call
            // methods of this server.
            std::function<HttpReply(const std::string&)> h;
            {
                std::lock_guard l(im->m);
                im->lastPost[path] = *body;
                auto it = im->posts.find(path);
                if (it != im->posts.end()) h = it->second;
            }
            if (!h) {
                res.status = 404;
                return;
            }
            reply = h(*body);
        } else {
            std::lock_guard l(im->m);
            auto it = im->files.find(path);
            if (it == im->files.end()) {
                res.status = 404;
                return;
            }
            reply.body = it->second;
        }
        res.status = reply.status;
        if (fault == HttpFault::EmptyBody) reply.body.clear();
        // XOR with a nonzero mask changes every byte and keeps the length, so a check of size
        // alone does not notice.
        if (fault == HttpFault::WrongBytes)
            for (char& c : reply.body) c = static_cast<char>(c ^ 0x5a);
        if (fault == HttpFault::DropMidBody) {
            // The content provider runs after this routine has returned, so it shares ownership of
            // the data.
            auto data = std::make_shared<std::string>(std::move(reply.body));
            res.set_content_provider(data->size(), reply.contentType,
                                     [data](size_t offset, size_t length, httplib::DataSink& sink) {
                                         // The full size is announced but only half is sent. For
                                         // 10 bytes the first call writes 5, and the next, at
                                         // offset 5, returns false, leaving the client 5 bytes
                                         // short.
                                         const size_t half = data->size() / 2;
                                         if (offset >= half) return false;  // drop the connection
                                         sink.write(data->data() + offset, std::min(length, half - offset));
                                         return true;
                                     });
            return;
        }
        res.set_content(reply.body, reply.contentType.c_str());
    };
    impl_->server.Get(".*", [serve](const httplib::Request& req, httplib::Response& res) { serve(req, res, nullptr); });
    impl_->server.Post(".*", [serve](const httplib::Request& req, httplib::Response& res) { serve(req, res, &req.body); });
    // Binding happens before the thread starts, so the port is known and a failure can be thrown
    // from the constructor.
    port_ = impl_->server.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("loopback server: cannot bind");
    impl_->thread = std::thread([im] { im->server.listen_after_bind(); });
    // Ready once the listening loop runs (bounded wait).
    for (int i = 0; i < 2000 && !impl_->server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackHttpServer::~LoopbackHttpServer() {
    {
        std::lock_guard l(impl_->m);
        // Set under the mutex so that a request about to wait cannot miss the change.
        impl_->stopping = true;
    }
    impl_->stopCv.notify_all();
    impl_->server.stop();
    // Held and slow requests must have been woken by now, or the join would wait for them.
    if (impl_->thread.joinable()) impl_->thread.join();
}

std::string LoopbackHttpServer::Base() const { return "http://127.0.0.1:" + std::to_string(port_); }

void LoopbackHttpServer::Put(const std::string& path, std::string body) {
    std::lock_guard l(impl_->m);
    impl_->files[path] = std::move(body);
}

void LoopbackHttpServer::Remove(const std::string& path) {
    std::lock_guard l(impl_->m);
    impl_->files.erase(path);
}

void LoopbackHttpServer::Fault(const std::string& path, HttpFault fault) {
    std::lock_guard l(impl_->m);
    // A fault applies to every later request for the path until it is replaced or cleared.
    impl_->faults[path] = fault;
}

void LoopbackHttpServer::ClearFaults() {
    std::lock_guard l(impl_->m);
    // Requests already being held stay held; they need Release, ReleaseAll or the server's end.
    impl_->faults.clear();
}

void LoopbackHttpServer::OnPost(const std::string& path, std::function<HttpReply(const std::string&)> handler) {
    std::lock_guard l(impl_->m);
    impl_->posts[path] = std::move(handler);
}

void LoopbackHttpServer::Release(const std::string& path) {
    {
        std::lock_guard l(impl_->m);
        ++impl_->releasedFor[path];
    }
    // Requests for all paths wait on one condition variable, so all are woken and each checks its
    // own path.
    impl_->stopCv.notify_all();
}

void LoopbackHttpServer::ReleaseAll() {
    {
        std::lock_guard l(impl_->m);
        // Nothing sets this back, so later requests with the Hold fault pass straight through as
        // well.
        impl_->releaseAll = true;
    }
    impl_->stopCv.notify_all();
}

int LoopbackHttpServer::HeldCount() const {
    std::lock_guard l(impl_->m);
    return impl_->held;
}

bool LoopbackHttpServer::WaitHeld(int n, int timeoutMs) const {
    std::unique_lock l(impl_->m);
    // Returns false if fewer than n requests are held when the time runs out. Waiting here before
    // a Release makes sure the request has really arrived.
    return impl_->heldCv.wait_for(l, std::chrono::milliseconds(timeoutMs), [&] { return impl_->held >= n; });
}

std::vector<std::string> LoopbackHttpServer::RequestOrder() const {
    std::lock_guard l(impl_->m);
    return impl_->order;
}

int LoopbackHttpServer::Hits(const std::string& path) const {
    std::lock_guard l(impl_->m);
    auto it = impl_->hits.find(path);
    return it == impl_->hits.end() ? 0 : it->second;
}

int LoopbackHttpServer::TotalHits() const {
    std::lock_guard l(impl_->m);
    int n = 0;
    for (auto& [k, v] : impl_->hits) n += v;
    return n;
}

std::string LoopbackHttpServer::LastPostBody(const std::string& path) const {
    std::lock_guard l(impl_->m);
    auto it = impl_->lastPost.find(path);
    // An empty result stands both for no POST and for a POST with an empty body; PostBodies tells
    // them apart.
    return it == impl_->lastPost.end() ? std::string() : it->second;
}

std::vector<std::string> LoopbackHttpServer::PostBodies(const std::string& path) const {
    std::lock_guard l(impl_->m);
    auto it = impl_->postBodies.find(path);
    return it == impl_->postBodies.end() ? std::vector<std::string>() : it->second;
}

std::string LoopbackHttpServer::LastHeader(const std::string& path, const std::string& name) const {
    std::lock_guard l(impl_->m);
    auto it = impl_->lastHeaders.find(path);
    if (it == impl_->lastHeaders.end()) return {};
    auto h = it->second.find(name);
    return h == it->second.end() ? std::string() : h->second;
}

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Turns "a%20b+c" into "a b c". A percent sign without two hex digits after it, as in "5%" or
// "%zz", is kept as it stands.
std::string PercentDecode(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size() && HexDigit(s[i + 1]) >= 0 && HexDigit(s[i + 2]) >= 0) {
            // For %41 this is 4 * 16 + 1 = 65, the letter A.
            out += static_cast<char>(HexDigit(s[i + 1]) * 16 + HexDigit(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}
}  // namespace

LoopbackHttpServer::Form LoopbackHttpServer::DecodeForm(const std::string& body) {
    Form out;
    size_t start = 0;
    // The comparison includes the end, so "a=1&" yields a second field with empty name and value,
    // while "a=1" stops after one. An empty body yields no fields.
    while (!body.empty() && start <= body.size()) {
        size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        const std::string_view field(body.data() + start, end - start);
        // Splitting at the first equals sign gives "k=a=b" the value "a=b". Decoding comes after
        // the splitting, so an encoded %26 or %3D stays part of its field.
        const size_t eq = field.find('=');
        if (eq == std::string_view::npos) out.emplace_back(PercentDecode(field), std::string());
        else out.emplace_back(PercentDecode(field.substr(0, eq)), PercentDecode(field.substr(eq + 1)));
        start = end + 1;
    }
    return out;
}

std::optional<std::string> LoopbackHttpServer::FormValue(const Form& form, const std::string& name) {
    // The first field wins when a name is repeated, and a missing name gives nullopt, unlike a
    // field present with an empty value.
    for (const auto& [k, v] : form)
        if (k == name) return v;
    return std::nullopt;
}

}  // namespace vaskor::test
