#pragma once
// The MD5 of a byte stream, taken on a thread of its own so that hashing a
// download runs beside its reads and writes instead of after each of them.
// Bytes are packed into a fixed ring of buffers made once, so small pieces
// share a buffer; a full buffer goes to the lane, and Update waits only while
// every buffer is queued. One producer thread.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/EncryptUtil.h"

namespace vaskor::core {

class Md5Lane {
public:
    explicit Md5Lane(size_t chunkBytes = 64 * 1024, size_t chunks = 4);
    ~Md5Lane();
    Md5Lane(const Md5Lane&) = delete;
    Md5Lane& operator=(const Md5Lane&) = delete;

    // Starts a digest; one still running is finished and dropped.
    void Begin();
    // Queues bytes of the current digest (any length; split into chunks).
    void Update(const uint8_t* p, size_t n);
    // Waits for the queued bytes; the digest as lower-case hexadecimal, or
    // nullopt when no digest was begun or hashing failed. The lane is then
    // free for the next Begin.
    std::optional<std::string> Final();
    // Buffers handed to the lane so far (all digests).
    uint64_t HashedChunks() const;

private:
    void Run();
    void WaitDrained(std::unique_lock<std::mutex>& lock);
    // Queues the buffer being filled, when it holds any bytes.
    void SealOpen();

    const size_t chunkBytes_;
    std::vector<std::vector<uint8_t>> bufs_;
    std::vector<size_t> lens_;
    mutable std::mutex mutex_;
    std::condition_variable cv_;
    size_t head_ = 0;   // oldest queued chunk (being hashed while count_ > 0)
    size_t count_ = 0;  // queued chunks, the one being hashed included
    size_t openLen_ = 0;  // bytes in the buffer after the queued ones, not queued yet
    uint64_t handed_ = 0;
    bool active_ = false;
    bool failed_ = false;
    bool stop_ = false;
    std::optional<Md5Hasher> hasher_;  // touched by the lane thread only while count_ > 0
    std::thread thread_;               // started by the first Begin
};

}  // namespace vaskor::core
