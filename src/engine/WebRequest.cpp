/*
 * Posts a form over libcurl on a worker thread and hands the result back through one atomic flag.
 * The URL and the encoded body are fixed when the request is built, and sending starts a thread
 * that blocks in curl until the transfer ends. That thread fills in status, body and error, then
 * sets the done flag last with release order, so a reader that has seen the flag also sees the
 * results. Destruction raises the abort flag, which curl's progress callback polls, and joins the
 * thread.
 */
#include "engine/WebRequest.h"

#include <curl/curl.h>

#include <mutex>

#include "engine/HttpSettings.h"

namespace engine {

namespace {

void GlobalInit() {
    static std::once_flag once;
    // Runs on the sending thread before any worker exists, and once per process however many
    // requests are sent.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

// Works on bytes, not characters: a space becomes "%20" (never "+"), and a two-byte UTF-8 letter
// becomes two escapes.
std::string Escape(std::string_view s) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(s.size());
    for (unsigned char c : s) {
        if (Unreserved(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// The explicit length 3 keeps the NUL in the searched set; a plain literal would end before it.
bool HeaderSafe(std::string_view s) { return s.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos; }

struct Transfer {
    WebRequest* self;
    std::string* body;
    const std::atomic<bool>* abort;
    bool tooLarge = false;
};

size_t OnBody(char* data, size_t size, size_t n, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t bytes = size * n;
    // Returning fewer bytes than offered makes curl fail the transfer; the flag lets Run tell this
    // case from other write errors.
    if (t->body->size() + bytes > WebRequest::kMaxBodyBytes) {
        t->tooLarge = true;
        return 0;
    }
    t->body->append(data, bytes);
    return bytes;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->abort->load() ? 1 : 0;
}

}  // namespace

std::unique_ptr<WebRequest> WebRequest::Post(std::string url, const Form& form) {
    std::unique_ptr<WebRequest> r(new WebRequest());
    r->url_ = std::move(url);
    r->postData_ = EncodeForm(form);
    return r;
}

std::string WebRequest::EncodeForm(const Form& form) {
    std::string out;
    for (const auto& [name, value] : form) {
        if (!out.empty()) out += '&';
        out += Escape(name);
        out += '=';
        out += Escape(value);
    }
    return out;
}

// The worker uses this object's members, so they must outlive it.
WebRequest::~WebRequest() {
    abort_ = true;
    if (thread_.joinable()) thread_.join();
}

// A colon in the name would end it early and shift the rest into the value. Call this before
// sending, since the worker reads the list without a lock.
bool WebRequest::SetRequestHeader(std::string name, std::string value) {
    if (name.empty() || !HeaderSafe(name) || !HeaderSafe(value) || name.find(':') != std::string::npos) return false;
    headers_.push_back(std::move(name) + ": " + std::move(value));
    return true;
}

void WebRequest::SendWebRequest() {
    if (started_) return;
    started_ = true;
    GlobalInit();
    thread_ = std::thread([this] { Run(); });
}

void WebRequest::Run() {
    CURL* easy = curl_easy_init();
    if (!easy) {
        error_ = "Cannot start the request";
        done_.store(true, std::memory_order_release);
        return;
    }
    Transfer t{this, &body_, &abort_};
    curl_slist* list = nullptr;
    for (const std::string& h : headers_) list = curl_slist_append(list, h.c_str());
    list = curl_slist_append(list, "Content-Type: application/x-www-form-urlencoded");
    // An empty value removes the header, so curl does not hold back a larger body waiting for "100
    // Continue".
    list = curl_slist_append(list, "Expect:");
    char err[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(easy, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, engine::RedirectProtocolsFor(url_));
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    // Curl keeps this pointer without copying, so postData_ must stay unchanged until the transfer
    // returns.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, postData_.c_str());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postData_.size()));
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
    // Without this curl never calls OnProgress, and an abort would go unnoticed.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, err);
    if (timeout > 0) curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(timeout));
    const CURLcode rc = curl_easy_perform(easy);
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    responseCode_ = status;
    if (rc == CURLE_OPERATION_TIMEDOUT) {
        // The size check precedes the general failure branch, which would otherwise report curl's
        // generic write error.
        error_ = "Request timeout";
    } else if (t.tooLarge) {
        error_ = "Response body too large";
    } else if (rc == CURLE_ABORTED_BY_CALLBACK) {
        error_ = "Request aborted";
    } else if (rc != CURLE_OK) {
        error_ = err[0] ? err : curl_easy_strerror(rc);
    } else if (status >= 400) {
        error_ = "HTTP/1.1 " + std::to_string(status);
    }
    curl_slist_free_all(list);
    curl_easy_cleanup(easy);
    done_.store(true, std::memory_order_release);
}

}  // namespace engine
