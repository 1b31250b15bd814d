#include "content/DownloadRequest.h"

#include <curl/curl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <vector>

namespace vaskor::content {

namespace {
// Past this many buffered body bytes the transfer pauses until the reader
// drains it.
constexpr size_t kBufferCap = 256 * 1024;
// The receive buffer of the transfer. The library's default (16 KiB) costs a
// wake-up of this thread per 16 KiB on a fast link: about three times the
// time of a bundle file over loopback.
constexpr long kReceiveBuffer = 128 * 1024;

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
}  // namespace

struct DownloadRequest::Impl {
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    bool open = false;  // the handle is in the multi handle: a request runs
    std::string url;
    std::vector<uint8_t> body;
    size_t bodyOffset = 0;
    size_t lent = 0;  // bytes after bodyOffset that the last Read handed out in place
    bool headersDone = false;
    bool paused = false;
    bool done = false;
    CURLcode result = CURLE_OK;
    long status = 0;
    char errbuf[CURL_ERROR_SIZE] = {};
    // The sockets of this request's connections (the library keeps some open
    // between requests).
    std::vector<curl_socket_t> sockets;

    static int OnSocketOpen(void* user, curl_socket_t fd, curlsocktype) {
        static_cast<Impl*>(user)->sockets.push_back(fd);
        return CURL_SOCKOPT_OK;
    }
    static int OnSocketClose(void* user, curl_socket_t fd) {
        auto& v = static_cast<Impl*>(user)->sockets;
        v.erase(std::remove(v.begin(), v.end(), fd), v.end());
        return ::close(fd);
    }
    // Servers that leave Nagle's algorithm on hold the last part of a body
    // until the part before it is acknowledged, and once a connection carries
    // a request after each response the kernel delays that acknowledgement
    // (up to 40 ms on Linux). Asking for prompt acknowledgements before each
    // wait sends the pending one; the mode does not stick, so it is asked for
    // every time.
    void AckPromptly() const {
#ifdef TCP_QUICKACK
        const int on = 1;
        for (curl_socket_t fd : sockets) ::setsockopt(fd, IPPROTO_TCP, TCP_QUICKACK, &on, sizeof on);
#endif
    }

    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<Impl*>(user);
        const size_t n = size * count;
        if (self->body.size() - self->bodyOffset >= kBufferCap) {
            self->paused = true;
            return CURL_WRITEFUNC_PAUSE;
        }
        // Drop the consumed prefix now and then; the unread part stays below the cap.
        if (self->bodyOffset >= 64 * 1024 || (self->bodyOffset > 0 && self->bodyOffset == self->body.size())) {
            self->body.erase(self->body.begin(), self->body.begin() + static_cast<std::ptrdiff_t>(self->bodyOffset));
            self->bodyOffset = 0;
        }
        self->body.insert(self->body.end(), reinterpret_cast<uint8_t*>(data), reinterpret_cast<uint8_t*>(data) + n);
        return n;
    }
    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<Impl*>(user);
        const size_t n = size * count;
        // The blank line ends a header block. An interim 1xx block is followed
        // by the real one.
        if (n <= 2 && (n == 0 || data[0] == '\r' || data[0] == '\n')) {
            long code = 0;
            curl_easy_getinfo(self->easy, CURLINFO_RESPONSE_CODE, &code);
            if (code >= 200 || code == 0) {
                self->status = code;
                self->headersDone = true;
            }
        }
        return n;
    }

    void Drive() {
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* m = curl_multi_info_read(multi, &left)) {
            if (m->msg == CURLMSG_DONE && m->easy_handle == easy) {
                done = true;
                result = m->data.result;
                if (!headersDone) {
                    long code = 0;
                    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
                    status = code;
                    headersDone = result == CURLE_OK;
                }
            }
        }
    }
    void WaitIo(int32_t ms) {
        if (ms <= 0) return;
        AckPromptly();
        curl_multi_poll(multi, nullptr, 0, ms, nullptr);
    }
    std::string TransferError() const {
        std::string text = "curl error " + std::to_string(static_cast<int>(result)) + ": " + curl_easy_strerror(result);
        if (errbuf[0]) text += " (" + std::string(errbuf) + ")";
        return text + " url:" + url;
    }
    bool StatusOk() const { return status >= 200 && status < 300; }
    std::string StatusError() const {
        return "The remote server returned an error: (" + std::to_string(status) + ") url:" + url;
    }
};

DownloadRequest::DownloadRequest() : impl_(std::make_unique<Impl>()) {}

DownloadRequest::~DownloadRequest() {
    Close();
    if (impl_->easy) curl_easy_cleanup(impl_->easy);
    if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

bool DownloadRequest::IsOpen() const { return impl_->open; }
int32_t DownloadRequest::Status() const { return static_cast<int32_t>(impl_->status); }

void DownloadRequest::Close() {
    Impl& m = *impl_;
    if (m.open) {
        // A paused transfer is resumed first (into the emptied buffer), so
        // that the handle starts its next request unpaused.
        m.body.clear();
        m.bodyOffset = 0;
        m.lent = 0;
        if (m.paused) curl_easy_pause(m.easy, CURLPAUSE_CONT);
        curl_multi_remove_handle(m.multi, m.easy);
        m.open = false;
    }
    m.body.clear();
    m.bodyOffset = 0;
    m.lent = 0;
    m.headersDone = m.paused = m.done = false;
    m.result = CURLE_OK;
    m.status = 0;
    m.errbuf[0] = 0;
}

bool DownloadRequest::Start(const std::string& url, int32_t connectTimeoutMs, int32_t readWriteTimeoutMs,
                            std::string* error) {
    GlobalInit();
    Close();
    Impl& m = *impl_;
    if (!m.multi) m.multi = curl_multi_init();
    // One handle for every request of this object: its options stay set and
    // its connection and name caches stay warm between files.
    if (!m.easy && m.multi) m.easy = curl_easy_init();
    if (!m.easy) {
        if (error) *error = "cannot create an HTTP request for " + url;
        return false;
    }
    m.url = url;
    curl_easy_setopt(m.easy, CURLOPT_URL, m.url.c_str());
    curl_easy_setopt(m.easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(m.easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(m.easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectTimeoutMs));
    // No byte for readWriteTimeoutMs ends the transfer (whole seconds, at least 1).
    curl_easy_setopt(m.easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(m.easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(std::max(1, readWriteTimeoutMs / 1000)));
    curl_easy_setopt(m.easy, CURLOPT_BUFFERSIZE, kReceiveBuffer);
    curl_easy_setopt(m.easy, CURLOPT_WRITEFUNCTION, &Impl::OnBody);
    curl_easy_setopt(m.easy, CURLOPT_WRITEDATA, &m);
    curl_easy_setopt(m.easy, CURLOPT_HEADERFUNCTION, &Impl::OnHeader);
    curl_easy_setopt(m.easy, CURLOPT_HEADERDATA, &m);
    curl_easy_setopt(m.easy, CURLOPT_ERRORBUFFER, m.errbuf);
    curl_easy_setopt(m.easy, CURLOPT_SOCKOPTFUNCTION, &Impl::OnSocketOpen);
    curl_easy_setopt(m.easy, CURLOPT_SOCKOPTDATA, &m);
    curl_easy_setopt(m.easy, CURLOPT_CLOSESOCKETFUNCTION, &Impl::OnSocketClose);
    curl_easy_setopt(m.easy, CURLOPT_CLOSESOCKETDATA, &m);
    curl_easy_setopt(m.easy, CURLOPT_PROTOCOLS_STR, "http,https");
    const CURLMcode rc = curl_multi_add_handle(m.multi, m.easy);
    m.open = rc == CURLM_OK;
    if (rc != CURLM_OK) {
        if (error) *error = std::string("cannot start the HTTP request: ") + curl_multi_strerror(rc) + " url:" + m.url;
        Close();
        return false;
    }
    return true;
}

DownloadRequest::Poll DownloadRequest::WaitResponse(int32_t waitMs, std::string* error) {
    Impl& m = *impl_;
    if (!m.open) {
        if (error) *error = "no request";
        return Poll::Failed;
    }
    // Waits the whole waitMs unless the answer comes earlier, so a caller
    // counting polls counts real time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        m.Drive();
        if (m.done && m.result != CURLE_OK) {
            if (error) *error = m.TransferError();
            return Poll::Failed;
        }
        if (m.headersDone) {
            if (!m.StatusOk()) {
                if (error) *error = m.StatusError();
                return Poll::Failed;
            }
            return Poll::Arrived;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return Poll::Pending;
        m.WaitIo(static_cast<int32_t>(left.count()));
    }
}

int64_t DownloadRequest::Read(const uint8_t** data, size_t size, int32_t waitMs, std::string* error) {
    Impl& m = *impl_;
    *data = nullptr;
    if (!m.open) {
        if (error) *error = "no request";
        return kFailed;
    }
    // The bytes lent by the last call are done with now. Only from here on
    // may the buffer move (the library appends to it while it is driven).
    m.bodyOffset += m.lent;
    m.lent = 0;
    if (m.paused && m.body.size() - m.bodyOffset < kBufferCap) {
        m.paused = false;
        curl_easy_pause(m.easy, CURLPAUSE_CONT);
    }
    bool waited = false;
    for (;;) {
        const size_t avail = m.body.size() - m.bodyOffset;
        if (avail > 0) {
            m.lent = std::min(avail, size);
            *data = m.body.data() + m.bodyOffset;
            return static_cast<int64_t>(m.lent);
        }
        if (m.done) {
            if (m.result != CURLE_OK) {
                if (error) *error = m.TransferError();
                return kFailed;
            }
            return 0;
        }
        if (m.paused) {
            m.paused = false;
            curl_easy_pause(m.easy, CURLPAUSE_CONT);
        }
        m.Drive();
        if (m.body.size() - m.bodyOffset > 0 || m.done) continue;
        if (waited) return kWouldBlock;
        m.WaitIo(waitMs);
        waited = true;
    }
}

}  // namespace vaskor::content
