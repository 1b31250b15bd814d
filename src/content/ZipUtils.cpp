/*
 * Compresses and decompresses whole files or buffers through LzmaAlone, adding folder creation,
 * size limits and error reports. The file forms load their input into memory with ReadWhole;
 * decoding to a file goes through WriteDecoded, which writes chunk by chunk so that the decoded
 * data is not gathered in memory here. The public methods differ mainly in where data comes from
 * and what is logged.
 */
#include "content/ZipUtils.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/Console.h"

namespace vaskor::content {

namespace fs = std::filesystem;

namespace {

// The size is checked before the buffer is allocated, so a file over the limit costs no memory. An
// empty file succeeds with an empty vector, and one that shrinks before the read fails.
Outcome<std::vector<uint8_t>> ReadWhole(const std::string& path, uint64_t max_bytes) {
    using R = Outcome<std::vector<uint8_t>>;
    std::error_code ec;
    uint64_t size = fs::file_size(path, ec);
    if (ec) return R::Fail("cannot read " + path + ": " + ec.message());
    if (size > max_bytes) return R::Fail(path + " is larger than the limit of " + std::to_string(max_bytes) + " bytes");
    std::ifstream in(path, std::ios::binary);
    if (!in) return R::Fail("cannot open " + path);
    std::vector<uint8_t> data(static_cast<size_t>(size));
    if (size && !in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(size)))
        return R::Fail("cannot read " + path);
    return R::Ok(std::move(data));
}

// The sink hands the decoder an empty string after a good write and an error text after a failed
// one. Opening the output empties an earlier file at that path, so a failed decode does not bring
// that one back.
Status WriteDecoded(std::span<const uint8_t> data, const std::string& uncompPath, const LzmaLimits& limits) {
    Status dir = ZipUtils::CheckFileDir(uncompPath);
    if (!dir) return dir;
    std::ofstream out(uncompPath, std::ios::binary | std::ios::trunc);
    if (!out) return Status::Fail("cannot create " + uncompPath);
    Status s = LzmaAlone::DecompressTo(
        data,
        [&](std::span<const uint8_t> c) {
            out.write(reinterpret_cast<const char*>(c.data()), static_cast<std::streamsize>(c.size()));
            return out ? std::string() : "cannot write " + uncompPath;
        },
        limits);
    out.close();
    // Buffered bytes may fail to reach the disk only at close, so the stream is tested again after
    // it. A decoder error already in s is kept.
    if (s && !out) s = Status::Fail("cannot write " + uncompPath);
    if (!s) {
        // A half-written output would read as a good file later.
        std::error_code ec;
        fs::remove(uncompPath, ec);
    }
    return s;
}

}  // namespace

// "a/b/c.bin" needs the folder a/b, with missing levels made on the way; "c.bin" has no folder
// part and succeeds at once.
Status ZipUtils::CheckFileDir(const std::string& path) {
    fs::path dir = fs::path(path).parent_path();
    if (dir.empty()) return Status::Ok();
    std::error_code ec;
    if (fs::is_directory(dir, ec)) return Status::Ok();
    fs::create_directories(dir, ec);
    if (ec) return Status::Fail("cannot create folder " + dir.string() + ": " + ec.message());
    return Status::Ok();
}

Status ZipUtils::CompressFileLZMA(const std::string& uncompPath, const std::string& compPath) {
    Status dir = CheckFileDir(compPath);
    if (!dir) return dir;
    // UINT64_MAX means no size limit here: the input and its packed form are both held in memory.
    auto data = ReadWhole(uncompPath, UINT64_MAX);
    if (!data) return Status::Fail(data.error());
    auto packed = LzmaAlone::Compress(data.value());
    if (!packed) return Status::Fail(packed.error());
    // Opened only once compression has succeeded, so an unreadable input leaves an existing
    // compPath as it was.
    std::ofstream out(compPath, std::ios::binary | std::ios::trunc);
    if (!out) return Status::Fail("cannot create " + compPath);
    out.write(reinterpret_cast<const char*>(packed.value().data()), static_cast<std::streamsize>(packed.value().size()));
    out.close();
    if (!out) return Status::Fail("cannot write " + compPath);
    return Status::Ok();
}

Status ZipUtils::DecompressFileLZMA(const std::string& compPath, const std::string& uncompPath,
                                    const LzmaLimits& limits) {
    // The compressed file is at most as large as what it may decode to plus
    // its header, give or take LZMA's worst-case expansion; a generous bound
    // keeps a huge stray file from being read whole.
    auto data = ReadWhole(compPath, limits.max_output_bytes + limits.max_output_bytes / 8 + 4096);
    // Read and decode failures meet in one Status, so a single log line covers both. With
    // max_output_bytes at 8000000 the read limit is 9004096 bytes.
    Status s = data ? WriteDecoded(data.value(), uncompPath, limits) : Status::Fail(data.error());
    if (!s) engine::Debug::LogError("DecompressFileLZMA:decompress is err,compPath:" + compPath);
    return s;
}

Status ZipUtils::DecompressFileLZMA(std::span<const uint8_t> data, const std::string& uncompPath,
                                    const LzmaLimits& limits) {
    Status s = WriteDecoded(data, uncompPath, limits);
    if (!s) engine::Debug::LogError("DecompressFileLZMA:: decompress is error ,uncomPath:" + uncompPath);
    return s;
}

Outcome<std::vector<uint8_t>> ZipUtils::DecompressFileLZMA(std::span<const uint8_t> data, const LzmaLimits& limits) {
    return LzmaAlone::Decompress(data, limits);
}

Outcome<std::vector<uint8_t>> ZipUtils::DecompressBufferLZMA(const std::vector<uint8_t>& input,
                                                             const LzmaLimits& limits) {
    auto out = LzmaAlone::Decompress(input, limits);
    // No path is known here, so the decoder's error text is logged instead.
    if (!out) engine::Debug::LogError("DecompressFileLZMA:: decompress is error :" + out.error());
    return out;
}

}  // namespace vaskor::content
