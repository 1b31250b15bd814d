/*
 * Runs blocking HTTP GET, POST and download calls over libcurl handles that each object reuses.
 * Get, Post and Download build an Exchange and hand it to request, which drives the transfer while
 * WriteBody moves the body into _MemoryStream or a temporary file. request leaves status_ at None
 * when the body arrived whole; the caller then sets Successful or a file error. The next call
 * overwrites these results, so one object serves one call at a time and Outcome is read in
 * between.
 */
#include "net/http/Http.h"

#include <curl/curl.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "core/DiskWrite.h"
#include "core/EncryptUtil.h"
#include "core/PathHelper.h"
#include "core/StringHash32.h"
#include "engine/Console.h"
#include "engine/Dispatcher.h"
#include "engine/Format.h"
#include "engine/HttpSettings.h"

namespace vaskor::net {

namespace fs = std::filesystem;
using core::PathHelper;

namespace {

std::atomic<int32_t> gConnectMs{Http::TimeOut};
std::atomic<int32_t> gReadWriteMs{Http::ReadWriteTimeout};

// curl_global_init has to run before other libcurl use; call_once makes parallel first
// constructions wait until it is done.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// 304 counts as success although it has no body, so Get then gives an empty text with Successful.
bool OkCode(long code) { return (code >= 200 && code <= 299) || code == 304; }

}  // namespace

std::string_view HTTPStatesName(HTTPStates s) {
    switch (s) {
        case HTTPStates::None: return "None";
        case HTTPStates::Successful: return "Successful";
        case HTTPStates::OpenFileStreamError: return "OpenFileStreamError";
        case HTTPStates::MoveFileError: return "MoveFileError";
        case HTTPStates::GetRequestStreamError: return "GetRequestStreamError";
        case HTTPStates::GetResponseError: return "GetResponseError";
        case HTTPStates::GetResponseStreamError: return "GetResponseStreamError";
        case HTTPStates::HttpError: return "HttpError";
    }
    return "Unknown";
}

// State of one call, living in the caller's stack frame. libcurl holds a raw pointer to it, so it
// must outlive the transfer.
struct Http::Exchange {
    void* easy = nullptr;
    std::vector<char>* text = nullptr;
    bool toFile = false;
    // Download sink
    std::string tempPath;
    std::FILE* file = nullptr;
    bool fileOpenFailed = false;
    bool fileWriteFailed = false;
    bool outOfSpace = false;
    std::string fileError;
    const std::function<void(int64_t)>* runCallBack = nullptr;
    // The file's bytes hashed as they are written (none when the hasher
    // could not be made; the file is then checked from the disk).
    std::optional<core::Md5Hasher> md5;
    // Text sink
    bool tooLarge = false;
    char errbuf[CURL_ERROR_SIZE] = {};

    // WriteBody calls this with the first accepted bytes, so an error page creates no file.
    // fileOpenFailed keeps a failed open from being tried again.
    bool OpenFile() {
        if (file || fileOpenFailed) return file != nullptr;
        file = std::fopen(tempPath.c_str(), "wb");
        if (!file) {
            fileOpenFailed = true;
            fileError = std::error_code(errno, std::generic_category()).message();
        }
        return file != nullptr;
    }
    void CloseFile() {
        if (file) std::fclose(file);
        file = nullptr;
    }
};

namespace {

// libcurl's body callback: returning fewer than n bytes ends the transfer with a write error, so
// each return of 0 below comes after a flag is set from which request finds the real cause.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* ex = static_cast<Http::Exchange*>(user);
    const size_t n = size * count;
    long code = 0;
    curl_easy_getinfo(static_cast<CURL*>(ex->easy), CURLINFO_RESPONSE_CODE, &code);
    if (!OkCode(code)) return n;  // an error page is not the body
    if (!ex->toFile) {
        auto& buf = *ex->text;
        // Checked before the insert, so the buffer never exceeds MaxTextBytes; a body of exactly
        // that size still passes.
        if (buf.size() + n > Http::MaxTextBytes) {
            ex->tooLarge = true;
            return 0;
        }
        buf.insert(buf.end(), data, data + n);
        return n;
    }
    if (!ex->OpenFile()) return 0;
    if (const int err = core::DiskWrite::Write(ex->file, data, n, ex->tempPath)) {
        ex->fileWriteFailed = true;
        ex->outOfSpace = core::DiskWrite::IsOutOfSpace(err);
        ex->fileError = ex->outOfSpace ? core::DiskWrite::OutOfSpaceText(ex->tempPath)
                                       : std::error_code(err, std::generic_category()).message();
        return 0;
    }
    // Hashing follows a successful write, so the digest covers just the bytes written. A hasher
    // failure drops the digest but not the download.
    if (ex->md5) {
        try {
            ex->md5->Update(data, n);
        } catch (const std::exception&) {
            ex->md5.reset();
        }
    }
    if (ex->runCallBack && *ex->runCallBack) {
        // Chunks of at most BuffSize bytes, as the progress counters expect.
        for (size_t off = 0; off < n; off += Http::BuffSize)
            (*ex->runCallBack)(static_cast<int64_t>(std::min<size_t>(Http::BuffSize, n - off)));
    }
    return n;
}

}  // namespace

Http::Http() {
    GlobalInit();
    easy_ = curl_easy_init();
    multi_ = curl_multi_init();
    curl_multi_setopt(static_cast<CURLM*>(multi_), CURLMOPT_MAX_HOST_CONNECTIONS, 512L);
    _MemoryStream.reserve(BuffSize);
}

Http::~Http() {
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
    if (easy_) curl_easy_cleanup(static_cast<CURL*>(easy_));
}

// A failure to create the folder is ignored here and shows up when the file is opened.
std::string Http::TempPath() {
    std::string path = PathHelper::DataPath() + "/HttpDownTmp/";
    std::error_code ec;
    fs::create_directories(path, ec);
    return path;
}

// Zero or a negative value restores the default. request reads each value once while setting up,
// so a transfer already running keeps its old limits.
void Http::SetTimeouts(int32_t connectMs, int32_t readWriteMs) {
    gConnectMs = connectMs > 0 ? connectMs : TimeOut;
    gReadWriteMs = readWriteMs > 0 ? readWriteMs : ReadWriteTimeout;
}

// Cuts at the first ? or #, so parameters stay out of the log: /a/b?x=1#y becomes /a/b.
std::string Http::UrlForLog(std::string_view url) {
    const size_t cut = url.find_first_of("?#");
    return std::string(cut == std::string_view::npos ? url : url.substr(0, cut));
}

HttpOutcome Http::Outcome() const {
    HttpOutcome o;
    o.Status = status_;
    o.StatusCode = statusCode_;
    o.Message = message_;
    o.RequestUrl = requestUrl_;
    o.RemoteIP = RemoteIP();
    o.OutOfSpace = outOfSpace_;
    return o;
}

// The posted task owns its text and does not touch this object, which may be gone when the main
// thread runs it.
void Http::LogInfo(std::string text) const {
    engine::MainThread::Post([t = std::move(text)] { engine::Debug::Log(t); });
}

void Http::LogError(std::string text) const {
    engine::MainThread::Post([t = std::move(text)] { engine::Debug::LogError(t); });
}

// Performs one transfer and returns when it ends, is cancelled or stalls. On failure status_ and
// message_ hold the cause; a file opened in ex stays open for the caller to close.
void Http::request(const std::string& url, const std::string& param, std::string_view contentType, bool post,
                   bool needRemoteIP, Exchange& ex) {
    requestUrl_ = url;
    status_ = HTTPStates::None;
    bodyMd5_.clear();
    outOfSpace_ = false;
    statusCode_ = 0;
    message_.clear();
    _MemoryStream.clear();

    CURL* easy = static_cast<CURL*>(easy_);
    CURLM* multi = static_cast<CURLM*>(multi_);
    if (!easy || !multi) {
        status_ = HTTPStates::GetResponseError;
        message_ = "no HTTP client";
        return;
    }
    // Clears the options of the previous call, such as its POST body and header list, but keeps
    // live connections for reuse.
    curl_easy_reset(easy);
    ex.easy = easy_;
    ex.text = &_MemoryStream;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, engine::RedirectProtocolsFor(url));
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(gConnectMs.load()));
    // A larger receive buffer than the library's 16 KiB: one wake-up per
    // 128 KiB of a bundle instead of eight.
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, 128L * 1024);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &ex);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, ex.errbuf);
    curl_slist* headers = nullptr;
    if (!contentType.empty()) headers = curl_slist_append(headers, ("Content-Type: " + std::string(contentType)).c_str());
    if (post) {
        // No "100 continue" round trip before the body.
        headers = curl_slist_append(headers, "Expect:");
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // The explicit size lets the body contain zero bytes. libcurl does not copy POSTFIELDS, so
        // param must stay alive and unchanged until the transfer is over.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(param.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, param.c_str());
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    if (headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);

    enum class Abort { None, Cancelled, Stalled } abort = Abort::None;
    CURLcode result = CURLE_OK;
    // Limits silence, not total time: at 10000 ms, a body that brings bytes every 9 s can run for
    // hours, while a longer gap than 10 s ends it. Waiting for the connection or the first byte
    // counts as silence too.
    const auto idleLimit = std::chrono::milliseconds(gReadWriteMs.load());
    if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
        result = CURLE_FAILED_INIT;
    } else {
        auto lastActivity = std::chrono::steady_clock::now();
        curl_off_t lastUp = 0, lastDown = 0;
        int running = 1;
        for (;;) {
            if (curl_multi_perform(multi, &running) != CURLM_OK) {
                result = CURLE_FAILED_INIT;
                break;
            }
            // Tested before cancelled_, so a transfer that has just finished is not turned into a
            // cancelled one.
            if (!running) break;
            if (cancelled_ && cancelled_()) {
                abort = Abort::Cancelled;
                break;
            }
            curl_off_t up = 0, down = 0;
            curl_easy_getinfo(easy, CURLINFO_SIZE_UPLOAD_T, &up);
            curl_easy_getinfo(easy, CURLINFO_SIZE_DOWNLOAD_T, &down);
            const auto now = std::chrono::steady_clock::now();
            if (up != lastUp || down != lastDown) {
                lastUp = up;
                lastDown = down;
                lastActivity = now;
            } else if (now - lastActivity > idleLimit) {
                abort = Abort::Stalled;
                break;
            }
            // Waits for socket activity, but at most 50 ms, so that cancelling and stalling are
            // also checked on a silent connection.
            curl_multi_poll(multi, nullptr, 0, 50, nullptr);
        }
        // A finished transfer's result comes only through the message queue. After an abort result
        // stays CURLE_OK, which is why abort is tested separately below.
        if (abort == Abort::None && result == CURLE_OK) {
            int queued = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi, &queued))
                if (msg->msg == CURLMSG_DONE) result = msg->data.result;
        }
        // Detaching ends an aborted transfer, so WriteBody is not called again with ex, and lets
        // the next call add the handle again.
        curl_multi_remove_handle(multi, easy);
    }
    // libcurl uses the list without copying it, so it is freed only once the transfer is detached.
    if (headers) curl_slist_free_all(headers);

    long code = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
    if (needRemoteIP) {
        char* ip = nullptr;
        long port = 0;
        if (curl_easy_getinfo(easy, CURLINFO_PRIMARY_IP, &ip) == CURLE_OK && ip && *ip) remoteIP_ = ip;
        if (curl_easy_getinfo(easy, CURLINFO_PRIMARY_PORT, &port) == CURLE_OK) remotePort_ = static_cast<int32_t>(port);
    }
    // Goes from the most specific cause to the least: an abort leaves result at CURLE_OK, and a
    // refused body would otherwise read as a plain libcurl write error.
    auto reason = [&]() -> std::string {
        if (abort == Abort::Cancelled) return "cancelled";
        if (abort == Abort::Stalled) return "timed out: nothing received for " + std::to_string(idleLimit.count()) + " ms";
        if (ex.tooLarge) return "body larger than " + std::to_string(MaxTextBytes) + " bytes";
        if ((ex.fileOpenFailed || ex.fileWriteFailed) && !ex.fileError.empty()) return ex.fileError;
        if (ex.errbuf[0]) return ex.errbuf;
        return curl_easy_strerror(result);
    };
    const std::string logUrl = UrlForLog(url);
    if (code == 0) {
        status_ = result == CURLE_SEND_ERROR ? HTTPStates::GetRequestStreamError : HTTPStates::GetResponseError;
        message_ = reason();
        return;
    }
    statusCode_ = static_cast<int32_t>(code);
    // The HTTP code wins over an abort or a cut body: a 404 cancelled midway is still HttpError.
    if (!OkCode(code)) {
        status_ = HTTPStates::HttpError;
        message_ = "HTTP " + std::to_string(code);
        LogError(engine::FormatV("请求 {0} 失败，错误码 {1}，错误信息 {2}", logUrl, statusCode_, message_));
        return;
    }
    // Tested before result, because a failed open or write in WriteBody also makes the transfer
    // itself end with an error.
    if (ex.fileOpenFailed || ex.fileWriteFailed) {
        // A local failure, not the network's: no other host does better.
        status_ = HTTPStates::OpenFileStreamError;
        outOfSpace_ = ex.outOfSpace;
        message_ = ex.fileError;
        if (ex.fileWriteFailed)
            LogError(engine::FormatV("写入文件 {0} 失败, {1}", ex.tempPath, message_));
        else
            LogError(engine::FormatV("从 {0} 创建 FileStream 失败, {1}", ex.tempPath, message_));
        return;
    }
    if (abort != Abort::None || result != CURLE_OK) {
        // The body was cut short: nothing of it is used.
        status_ = HTTPStates::GetResponseStreamError;
        message_ = reason();
        LogError(engine::FormatV("请求 {0} 失败，无法 GetResponseStream ！，{1}", logUrl, message_));
    }
}

std::string Http::Get(const std::string& url, bool needRemoteIP) {
    LogInfo("Get 请求 URL : " + UrlForLog(url));
    Exchange ex;
    request(url, {}, {}, false, needRemoteIP, ex);
    if (status_ != HTTPStates::None) return {};
    std::string text(_MemoryStream.begin(), _MemoryStream.end());
    status_ = HTTPStates::Successful;
    return text;
}

std::string Http::Post(const std::string& url, const std::string& param, std::string_view contentType,
                       bool needRemoteIP) {
    LogInfo(engine::FormatV("Post 请求 URL : {0}，参数为 : [{1} bytes]，内容类型为 : {2}", UrlForLog(url),
                            static_cast<int64_t>(param.size()), contentType));
    Exchange ex;
    request(url, param, contentType, true, needRemoteIP, ex);
    if (status_ != HTTPStates::None) return {};
    std::string text(_MemoryStream.begin(), _MemoryStream.end());
    status_ = HTTPStates::Successful;
    return text;
}

// Returns savePath, or an empty string on failure. The body goes to a temporary file first, so a
// failed transfer leaves an old file at savePath as it was.
std::string Http::Download(const std::string& url, const std::string& savePath,
                           const std::function<void(int64_t)>& runCallBack, bool needRemoteIP) {
    LogInfo(engine::FormatV("请求下载文件 {0} 至 {1}", UrlForLog(url), savePath));
    Exchange ex;
    ex.toFile = true;
    ex.runCallBack = &runCallBack;
    // The name depends only on savePath, so a later run for the same target finds and removes what
    // an interrupted one left.
    ex.tempPath = TempPath() + core::StringHash32Text(savePath);
    try {
        ex.md5.emplace();
    } catch (const std::exception&) {
    }
    std::error_code ec;
    fs::remove(ex.tempPath, ec);
    request(url, {}, {}, false, needRemoteIP, ex);
    if (status_ == HTTPStates::None && !ex.file && !ex.OpenFile()) {
        // A success answer without a body still makes an (empty) file.
        status_ = HTTPStates::OpenFileStreamError;
        message_ = ex.fileError;
        LogError(engine::FormatV("从 {0} 创建 FileStream 失败, {1}", ex.tempPath, message_));
    }
    int flushError = 0;
    // Buffered bytes may reach the disk only in fflush or fclose, so a full disk can show up here
    // after the writes succeeded. The first error is the one kept.
    if (ex.file && std::fflush(ex.file) != 0) flushError = errno ? errno : EIO;
    if (ex.file && std::fclose(ex.file) != 0 && !flushError) flushError = errno ? errno : EIO;
    ex.file = nullptr;
    if (status_ == HTTPStates::None && flushError) {
        status_ = HTTPStates::OpenFileStreamError;
        outOfSpace_ = core::DiskWrite::IsOutOfSpace(flushError);
        message_ = outOfSpace_ ? core::DiskWrite::OutOfSpaceText(ex.tempPath)
                               : std::error_code(flushError, std::generic_category()).message();
        LogError(engine::FormatV("写入文件 {0} 失败, {1}", ex.tempPath, message_));
    }
    if (status_ != HTTPStates::None) {
        fs::remove(ex.tempPath, ec);
        return {};
    }
    // Rename within the persistent folder: the save path holds either its old
    // file or the whole new one, never a part.
    const fs::path target(savePath);
    // An error here is overwritten by that of rename, which fails in turn when the folder is
    // missing.
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    fs::rename(ex.tempPath, target, ec);
    if (ec) {
        message_ = ec.message();
        status_ = HTTPStates::MoveFileError;
        LogError(engine::FormatV("移动文件 {0} 至 {1} 失败, {2}", ex.tempPath, savePath, message_));
        std::error_code ignore;
        fs::remove(ex.tempPath, ignore);
        return {};
    }
    status_ = HTTPStates::Successful;
    // Filled in after the rename, so a digest exists only for a file in place. If hashing failed,
    // bodyMd5_ stays empty and the download still counts as successful.
    if (ex.md5) {
        try {
            bodyMd5_ = ex.md5->Final();
        } catch (const std::exception&) {
        }
    }
    return savePath;
}

}  // namespace vaskor::net
