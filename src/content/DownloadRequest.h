#pragma once
// One HTTP GET of a download worker, driven from the worker's own thread
// through libcurl's multi interface: start, poll for the response headers,
// then pull the body in reads. The body is buffered up to a cap; past it
// the transfer is paused, so a throttled reader holds back the connection
// instead of growing memory.
//
// A response arrives when all its headers are in. A status outside 200-299 is
// a failed response. A body that ends before its announced length (a dropped
// connection) is a failed read, never a complete body.
// Not thread-safe: one owner thread.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace vaskor::content {

class DownloadRequest {
public:
    DownloadRequest();
    ~DownloadRequest();
    DownloadRequest(const DownloadRequest&) = delete;
    DownloadRequest& operator=(const DownloadRequest&) = delete;

    // Starts the request; false with the error text when it cannot be made.
    // connectTimeoutMs bounds the connection; readWriteTimeoutMs is the longest
    // time without any byte moving.
    bool Start(const std::string& url, int32_t connectTimeoutMs, int32_t readWriteTimeoutMs, std::string* error);

    enum class Poll { Pending, Arrived, Failed };
    // Drives the transfer, waiting on the connection up to waitMs when the
    // headers are not in yet.
    Poll WaitResponse(int32_t waitMs, std::string* error);

    // Up to `size` body bytes, lent in place: `*data` points into the
    // request's own buffer and stays valid until the next call on this
    // request (so a body is not copied once more on its way to the file).
    // > 0: bytes read; 0: the body is complete; kWouldBlock: nothing arrived
    // within waitMs; kFailed: the read failed (error set).
    static constexpr int64_t kWouldBlock = -2;
    static constexpr int64_t kFailed = -1;
    int64_t Read(const uint8_t** data, size_t size, int32_t waitMs, std::string* error);

    // Aborts and forgets the current request. The connection cache stays for
    // the next request of this object.
    void Close();
    bool IsOpen() const;
    int32_t Status() const;


private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vaskor::content
