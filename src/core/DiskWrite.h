#pragma once
// Every write of downloaded content and of the manifest goes through here, so
// that a full device is told apart from a broken connection, and so that
// tests can make a chosen write fail the way a full device does.

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>

namespace vaskor::core {

class DiskWrite {
public:
    // Writes all `n` bytes. Answers 0, or the errno of the failure.
    static int Write(std::FILE* file, const void* data, size_t n, const std::string& path);
    static int Write(int fd, const void* data, size_t n, const std::string& path);

    static bool IsOutOfSpace(int err);
    // The text shown for an out-of-space failure of `path`.
    static std::string OutOfSpaceText(const std::string& path);

    // Consulted before every write (any thread) with the file's path and the
    // byte count; a nonzero answer fails that write with that errno, nothing
    // written. nullptr clears.
    using FaultHook = std::function<int(const std::string& path, size_t bytes)>;
    static void SetFaultHook(FaultHook hook);
};

}  // namespace vaskor::core
