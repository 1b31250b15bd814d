#pragma once
// One blocking HTTP exchange (GET, POST, or GET into a file) over libcurl,
// reused by one worker thread for all its exchanges, so its connections and
// buffers are kept between requests.
//
// Time-outs: the connection must be made within TimeOut (3000 ms); after that
// the exchange fails when no byte moves in either direction for
// ReadWriteTimeout (300000 ms). Redirects are followed (at most 5, http and
// https only); only http and https URLs are fetched at all, and https
// certificates are verified. At most 512 connections per host.
//
// Outcome of an exchange (Status):
//   None 0                   an exchange starts
//   Successful 1             the body was read completely, or the file was
//                            written and moved into place
//   OpenFileStreamError 2    the download's temporary file could not be opened
//   MoveFileError 3          the temporary file could not be moved to the save path
//   GetRequestStreamError 4  the request body could not be sent
//   GetResponseError 5       no HTTP response arrived (connection failure,
//                            time-out, stop request)
//   GetResponseStreamError 6 a success response's body could not be read
//                            completely (dropped connection, stall, too large)
//   HttpError 7              the status code was neither 2xx nor 304
//
// Downloads go to TempPath + StringHash32(savePath) and are renamed to the
// save path only once the whole body is on disk; a failure deletes the
// temporary file, so a partial body never reaches the save path.
//
// Logs are handed to the main thread and written to the engine console there.
// They carry the URL without its query and a request body's length, never
// the body: both may carry session keys.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vaskor::net {

enum class HTTPStates : int32_t {
    None = 0,
    Successful = 1,
    OpenFileStreamError = 2,
    MoveFileError = 3,
    GetRequestStreamError = 4,
    GetResponseError = 5,
    GetResponseStreamError = 6,
    HttpError = 7,
};

std::string_view HTTPStatesName(HTTPStates s);

struct HttpPostContentType {
    static constexpr std::string_view Original = "application/x-www-form-urlencoded;charset=utf-8";
    static constexpr std::string_view Json = "application/json;charset=utf-8";
};

// What an exchange left behind, copied out so a handler on the main thread
// sees it unchanged while the worker goes on with other exchanges.
struct HttpOutcome {
    HTTPStates Status = HTTPStates::None;
    int32_t StatusCode = 0;
    std::string Message;
    std::string RequestUrl;
    std::string RemoteIP = "0.0.0.0";
    // The download failed because the device is full (not the network).
    bool OutOfSpace = false;
    bool IsSuccess() const { return (StatusCode >= 200 && StatusCode <= 299) || StatusCode == 304; }
};

class Http {
public:
    static constexpr int32_t TimeOut = 3000;
    static constexpr int32_t ReadWriteTimeout = 300000;
    static constexpr int32_t BuffSize = 6144;
    // Largest text body taken into memory (a manifest is far smaller).
    static constexpr size_t MaxTextBytes = 256u << 20;

    Http();
    ~Http();
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    // Persistent data folder + "/HttpDownTmp/"; created when missing.
    static std::string TempPath();

    // Time-outs of exchanges started from now on, in every Http (the host's
    // HTTP settings; tests shorten them). Values below 1 keep the constants.
    static void SetTimeouts(int32_t connectMs, int32_t readWriteMs);

    // Asked about every 50 ms during an exchange; true ends it
    // (GetResponseError, "cancelled").
    void SetCancel(std::function<bool()> cancelled) { cancelled_ = std::move(cancelled); }

    // All block until the exchange ends; failures are told by Status and an
    // empty result.
    std::string Get(const std::string& url, bool needRemoteIP = false);
    std::string Post(const std::string& url, const std::string& param, std::string_view contentType,
                     bool needRemoteIP = false);
    // savePath on success.
    std::string Download(const std::string& url, const std::string& savePath,
                         const std::function<void(int64_t)>& runCallBack, bool needRemoteIP = false);

    HTTPStates Status() const { return status_; }
    int32_t StatusCode() const { return statusCode_; }
    const std::string& Message() const { return message_; }
    const std::string& RequestUrl() const { return requestUrl_; }
    bool IsSuccess() const { return (statusCode_ >= 200 && statusCode_ <= 299) || statusCode_ == 304; }
    // Text form of the remote address of the last exchange that asked for it,
    // "0.0.0.0" when none was recorded.
    std::string RemoteIP() const { return remoteIP_.empty() ? "0.0.0.0" : remoteIP_; }
    int32_t RemotePort() const { return remotePort_; }
    HttpOutcome Outcome() const;
    // Lower-case hex MD5 of the file the last successful Download saved, taken
    // as it was written; empty after any other exchange or when it could not
    // be taken.
    const std::string& BodyMd5() const { return bodyMd5_; }

    // The URL without query or fragment, for logs.
    static std::string UrlForLog(std::string_view url);

    // The sinks of one exchange (defined in Http.cpp).
    struct Exchange;

private:
    // Runs one exchange; the body goes to the text buffer or the open file.
    void request(const std::string& url, const std::string& param, std::string_view contentType, bool post,
                 bool needRemoteIP, Exchange& ex);
    void LogInfo(std::string text) const;
    void LogError(std::string text) const;

    void* easy_ = nullptr;   // CURL*
    void* multi_ = nullptr;  // CURLM*
    std::vector<char> _MemoryStream;
    std::function<bool()> cancelled_;

    HTTPStates status_ = HTTPStates::None;
    bool outOfSpace_ = false;
    int32_t statusCode_ = 0;
    std::string message_;
    std::string requestUrl_;
    std::string remoteIP_;
    std::string bodyMd5_;
    int32_t remotePort_ = 0;
};

}  // namespace vaskor::net
