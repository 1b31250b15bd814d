#pragma once
// File compression helpers over the LZMA-alone layout (see LzmaAlone.h for the
// bytes). Nothing in the client calls them; they are kept for tools and
// scripts. Decompression failures are logged on the engine console and
// returned; a failed decompression to a file leaves no partial file behind.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "content/LzmaAlone.h"
#include "content/Outcome.h"

namespace vaskor::content {

class ZipUtils {
public:
    // Compresses a file into an LZMA-alone file, creating compPath's folder
    // when missing. Failures are returned, not logged.
    static Status CompressFileLZMA(const std::string& uncompPath, const std::string& compPath);

    // File to file. Logs "DecompressFileLZMA:decompress is err,compPath:" + compPath on failure.
    static Status DecompressFileLZMA(const std::string& compPath, const std::string& uncompPath,
                                     const LzmaLimits& limits = {});
    // Bytes to file. Logs "DecompressFileLZMA:: decompress is error ,uncomPath:" + uncompPath on failure.
    static Status DecompressFileLZMA(std::span<const uint8_t> data, const std::string& uncompPath,
                                     const LzmaLimits& limits = {});
    // Bytes to bytes, without a log.
    static Outcome<std::vector<uint8_t>> DecompressFileLZMA(std::span<const uint8_t> data,
                                                            const LzmaLimits& limits = {});
    // Buffer to buffer (the growable-buffer form). Logs
    // "DecompressFileLZMA:: decompress is error :" + the error text on failure.
    static Outcome<std::vector<uint8_t>> DecompressBufferLZMA(const std::vector<uint8_t>& input,
                                                              const LzmaLimits& limits = {});

    // Creates the folder part of a file path when it does not exist.
    static Status CheckFileDir(const std::string& path);
};

}  // namespace vaskor::content
