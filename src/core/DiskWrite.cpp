/*
 * Sends a buffer out through stdio or a raw descriptor and reports the outcome as an errno value,
 * 0 meaning success. Both Write forms first consult the shared hook, whose nonzero answer ends the
 * call before a byte is written.
 */
#include "core/DiskWrite.h"

#include <unistd.h>

#include <cerrno>
#include <memory>
#include <mutex>

namespace vaskor::core {

namespace {
std::mutex gHookLock;
std::shared_ptr<const DiskWrite::FaultHook> gHook;

int Fault(const std::string& path, size_t n) {
    std::shared_ptr<const DiskWrite::FaultHook> hook;
    {
        std::lock_guard lock(gHookLock);
        // Copying the pointer keeps the hook alive and lets it run outside the lock, so a hook may
        // itself call SetFaultHook without deadlock.
        hook = gHook;
    }
    return hook && *hook ? (*hook)(path, n) : 0;
}
}  // namespace

void DiskWrite::SetFaultHook(FaultHook hook) {
    auto next = hook ? std::make_shared<const FaultHook>(std::move(hook)) : nullptr;
    std::lock_guard lock(gHookLock);
    gHook = std::move(next);
}

int DiskWrite::Write(std::FILE* file, const void* data, size_t n, const std::string& path) {
    if (const int err = Fault(path, n)) return err;
    // A short fwrite need not set errno, so a stale value is cleared first and EIO stands in when
    // it stays 0.
    errno = 0;
    if (std::fwrite(data, 1, n, file) == n) return 0;
    return errno ? errno : EIO;
}

int DiskWrite::Write(int fd, const void* data, size_t n, const std::string& path) {
    if (const int err = Fault(path, n)) return err;
    const char* p = static_cast<const char*>(data);
    size_t done = 0;
    while (done < n) {
        const ssize_t w = ::write(fd, p + done, n - done);
        if (w < 0) {
            // A signal that arrived before any byte moved; the same range is tried again.
            if (errno == EINTR) continue;
            return errno;
        }
        done += static_cast<size_t>(w);
    }
    return 0;
}

bool DiskWrite::IsOutOfSpace(int err) { return err == ENOSPC || err == EDQUOT; }

std::string DiskWrite::OutOfSpaceText(const std::string& path) { return "device out of space writing " + path; }

}  // namespace vaskor::core
