#pragma once
// A folder packed into a ZIP archive and an archive unpacked into a folder,
// over libzip. Nothing in the client calls these; they are kept for tools and
// scripts.
//
// Entry names: CreateZip names every file by its path from the packed
// folder's root on, beginning with a separator and with "/" between folders
// ("/x/y.txt" for the file x/y.txt of the folder). UnZipFile reads names with
// or without the leading separator ("/x/y.txt", "\x\y.txt" and "x/y.txt" all
// land at <target>/x/y.txt); a name ending in a separator is a folder entry.
// The archive is outside input when unpacked: an entry with a ".." segment or
// a drive letter, or one that would land outside the target folder, is
// refused and never written; the entry count and the bytes written are capped
// (ZipLimits) against archives that expand without bound.

#include <cstdint>
#include <functional>
#include <string>

#include "content/Outcome.h"

namespace vaskor::content {

struct ZipLimits {
    size_t max_entries = 100000;
    uint64_t max_total_bytes = uint64_t{4} << 30;
};

class ZipHelper {
public:
    // Bytes per read when unpacking.
    static constexpr size_t BufferSize = 2048;
    // Separator of output paths ("/" on every platform this client runs on).
    static const std::string SplitChar;

    // Packs the folder tree under sourceFilePath (files only, sub-folders
    // recursively, in the order the file system lists them) into a new
    // archive at destinationZipFilePath, deflated at level 9, each entry
    // named "/<path below the folder>" and stamped with the current time.
    static Status CreateZip(const std::string& sourceFilePath, const std::string& destinationZipFilePath);

    // Unpacks an archive into fileDir. Blocking; meant for a worker thread.
    // cbFiles gets each file entry's name and cbProgress the running total of
    // bytes read after every read (the last read of an entry reads nothing);
    // both are handed to the main thread without waiting and may run after
    // this returns. Failures are logged on the engine console; the result is
    // a failure when the archive could not be read or any entry was refused
    // or failed. A file that fails half-way is removed.
    static Status UnZipFile(const std::string& targetFile, const std::string& fileDir,
                            std::function<void(int64_t)> cbProgress = {},
                            std::function<void(const std::string&)> cbFiles = {}, const ZipLimits& limits = {});
};

}  // namespace vaskor::content
