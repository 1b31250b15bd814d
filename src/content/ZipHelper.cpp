/*
 * Packs a folder tree into a ZIP archive and unpacks an archive into a folder, through libzip.
 * When packing, AddTree walks the folders and only registers files on the open archive; libzip
 * reads and deflates them in zip_close, so they must stay in place until then. When unpacking,
 * each entry name goes through SafeRelative and Inside before anything is created for it, and one
 * byte total runs across the entries. A failed entry does not stop the later ones unless that
 * total has passed its limit.
 */
#include "content/ZipHelper.h"

#include <zip.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>
#include <vector>

#include "engine/Console.h"
#include "engine/Dispatcher.h"
#include "engine/Format.h"

namespace vaskor::content {

namespace fs = std::filesystem;

const std::string ZipHelper::SplitChar = "/";

namespace {

// Arguments fill {0}, {1} and so on in the order given. At least one is needed, since the array
// below takes its size from them and cannot be empty.
template <class... A>
void LogErrorFormat(std::string_view fmt, A&&... args) {
    const engine::FormatArg list[] = {engine::FormatArg(std::forward<A>(args))...};
    engine::Debug::LogErrorFormat(fmt, std::span<const engine::FormatArg>(list, sizeof...(A)));
}

// "  a b " gives b = 2 and e = 4, so three characters, "a b", are kept. A string of blanks gives
// an empty one.
std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// The entry's path below the target folder, or none when the name could
// reach outside it. A name that begins with a separator ("/x/y.txt", as
// CreateZip writes) is relative to the target folder like one without.
std::optional<fs::path> SafeRelative(const std::string& name) {
    // The result is built from the segments between separators. "/x/y.txt" yields "", "x" and
    // "y.txt"; the empty one is dropped, leaving x/y.txt. "/" alone gives an empty path, not none,
    // which the caller accepts for a folder entry.
    if (name.empty()) return std::nullopt;
    if (name.size() >= 2 && name[1] == ':') return std::nullopt;
    fs::path rel;
    size_t start = 0;
    // The test is <= because a name ending in a separator has one last empty segment at its end;
    // start then becomes size + 1 and the loop stops.
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        std::string seg = name.substr(start, end - start);
        if (seg == "..") return std::nullopt;
        if (!seg.empty() && seg != ".") rel /= seg;
        start = end + 1;
    }
    return rel;
}

// Compares whole path elements, not characters, so /a/bc does not count as inside /a/b. It works
// on the text of the paths without looking at the disk.
bool Inside(const fs::path& root, const fs::path& p) {
    auto r = root.lexically_normal();
    auto n = p.lexically_normal();
    auto [ri, ni] = std::mismatch(r.begin(), r.end(), n.begin(), n.end());
    // A trailing empty element of the root ("dir/") matches anything.
    return ri == r.end() || (std::next(ri) == r.end() && ri->empty());
}

std::string ZipErrorText(zip_t* za) { return za ? zip_strerror(za) : "unknown error"; }

Status AddTree(zip_t* za, const fs::path& root, const fs::path& dir) {
    std::error_code ec;
    // The increment runs after each pass, also after a continue, and overwrites whatever the type
    // checks left in ec. An error still set after the loop therefore comes from listing the
    // folder.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::directory_entry& e = *it;
        // Folders are entered only when they are real folders: a link to a
        // parent folder would otherwise recurse without end.
        if (e.is_directory(ec) && !e.is_symlink(ec)) {
            Status s = AddTree(za, root, e.path());
            if (!s) return s;
            continue;
        }
        // This check follows links, so a link to a file is packed with the file's content, while a
        // link to a folder is skipped.
        if (!e.is_regular_file(ec)) continue;
        // The path from the root's last separator on: "/x/y.txt" for
        // root/x/y.txt, the form peers reading these archives expect.
        std::string name = ZipHelper::SplitChar + e.path().lexically_relative(root).generic_string();
        zip_source_t* src = zip_source_file(za, e.path().c_str(), 0, -1);
        if (!src) return Status::Fail("cannot read " + e.path().string() + ": " + ZipErrorText(za));
        zip_int64_t idx = zip_file_add(za, name.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (idx < 0) {
            // zip_file_add takes over the source only when it succeeds; after a failure it is
            // still ours to free.
            zip_source_free(src);
            return Status::Fail("cannot add " + name + ": " + ZipErrorText(za));
        }
        zip_set_file_compression(za, static_cast<zip_uint64_t>(idx), ZIP_CM_DEFLATE, 9);
        zip_file_set_mtime(za, static_cast<zip_uint64_t>(idx), std::time(nullptr), 0);
    }
    if (ec) return Status::Fail("cannot list " + dir.string() + ": " + ec.message());
    return Status::Ok();
}

}  // namespace

Status ZipHelper::CreateZip(const std::string& sourceFilePath, const std::string& destinationZipFilePath) {
    fs::path root(sourceFilePath);
    std::error_code ec;
    if (!fs::is_directory(root, ec)) return Status::Fail(sourceFilePath + " is not a folder");
    int err = 0;
    zip_t* za = zip_open(destinationZipFilePath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!za) {
        // Without an archive handle there is nothing to ask for the error text, so it is made from
        // the bare code.
        zip_error_t ze;
        zip_error_init_with_code(&ze, err);
        std::string text = zip_error_strerror(&ze);
        zip_error_fini(&ze);
        return Status::Fail("cannot create " + destinationZipFilePath + ": " + text);
    }
    Status s = AddTree(za, root, root);
    if (!s) {
        zip_discard(za);
        return s;
    }
    if (zip_close(za) != 0) {
        // A failed zip_close leaves the archive open. The text is copied first because zip_discard
        // frees the handle that holds it.
        std::string text = ZipErrorText(za);
        zip_discard(za);
        return Status::Fail("cannot write " + destinationZipFilePath + ": " + text);
    }
    return Status::Ok();
}

Status ZipHelper::UnZipFile(const std::string& targetFile, const std::string& fileDir,
                            std::function<void(int64_t)> cbProgress, std::function<void(const std::string&)> cbFiles,
                            const ZipLimits& limits) {
    if (targetFile.empty()) {
        engine::Debug::LogError("压缩文件路径为空!");
        return Status::Fail("empty archive path");
    }
    // Surrounding blanks are not part of the path.
    const std::string path = Trim(targetFile);
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        LogErrorFormat("压缩文件 {0} 未找到!", targetFile);
        return Status::Fail(targetFile + " not found");
    }
    {
        // Tells a file that cannot be opened from one that is no valid archive. The block closes
        // the probe before libzip opens the path.
        std::ifstream probe(path, std::ios::binary);
        if (!probe) {
            LogErrorFormat("无法OpenRead文件{0}, {1}", targetFile, std::string("cannot open for reading"));
            return Status::Fail("cannot open " + targetFile);
        }
    }
    int err = 0;
    zip_t* za = zip_open(path.c_str(), ZIP_RDONLY, &err);
    if (!za) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, err);
        std::string text = zip_error_strerror(&ze);
        zip_error_fini(&ze);
        LogErrorFormat("对文件 {0} 无法 new ZipInputStream, {1}", targetFile, text);
        return Status::Fail("cannot read archive " + targetFile + ": " + text);
    }

    std::string failure;
    // Keeps the first failure as the result; later ones appear only in the log.
    auto note = [&](const std::string& what) {
        if (failure.empty()) failure = what;
    };
    const fs::path root(fileDir);
    zip_int64_t count = zip_get_num_entries(za, 0);
    if (count < 0 || static_cast<uint64_t>(count) > limits.max_entries) {
        note("archive holds " + std::to_string(count) + " entries, over the limit");
        // A count of zero skips the loop but still reaches zip_discard below. With the default
        // limit 100000 entries pass and 100001 unpack nothing.
        count = 0;
    }
    uint64_t total = 0;
    std::vector<char> buffer(BufferSize);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* raw = zip_get_name(za, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        std::string entry = raw ? raw : "";
        auto rel = SafeRelative(entry);
        const bool folder_entry = !entry.empty() && (entry.back() == '/' || entry.back() == '\\');
        // A file entry such as "." has no name left after SafeRelative and is refused here too.
        // The !rel test must come first, as the others read *rel.
        if (!rel || (!folder_entry && rel->empty()) || !Inside(root, root / *rel)) {
            LogErrorFormat("[Zip] 拒绝解压路径不安全的条目: {0}", entry);
            note("refused entry " + entry);
            continue;
        }
        // With target "out", the entry "/x/y.txt" gives the folder out/x and the file out/x/y.txt.
        // If the folder could not be made, opening the file below fails and reports it.
        fs::path out_dir = folder_entry ? root / *rel : (root / *rel).parent_path();
        fs::create_directories(out_dir, ec);
        if (folder_entry) continue;

        const std::string name = rel->filename().string();
        // Captured by value, since the call may run when this loop has moved on. It is posted
        // before the file is opened, so entries that fail later are announced as well.
        if (cbFiles) engine::MainThread::Post([cbFiles, entry] { cbFiles(entry); });

        const std::string file_path = (out_dir / name).string();
        std::ofstream out(file_path, std::ios::binary | std::ios::trunc);
        if (!out) {
            LogErrorFormat("无法创建文件 {0} \n {1}", file_path, std::string("cannot create the file"));
            note("cannot create " + file_path);
            continue;
        }
        zip_file_t* zf = zip_fopen_index(za, static_cast<zip_uint64_t>(i), 0);
        if (!zf) {
            LogErrorFormat("解压文件 {0} 失败, {1}", file_path, ZipErrorText(za));
            note("cannot read entry " + entry);
            // The output file already exists, still empty, so it is closed and removed.
            out.close();
            fs::remove(file_path, ec);
            continue;
        }
        bool ok = true;
        for (;;) {
            zip_int64_t n = zip_fread(zf, buffer.data(), buffer.size());
            if (n < 0) {
                LogErrorFormat("解压文件 {0} 失败, {1}", file_path, std::string(zip_file_strerror(zf)));
                ok = false;
                break;
            }
            // Counts bytes really unpacked, not sizes the archive declares. The check comes before
            // the write, so the block that passes the limit never reaches the disk.
            total += static_cast<uint64_t>(n);
            if (total > limits.max_total_bytes) {
                LogErrorFormat("解压文件 {0} 失败, {1}", file_path, std::string("archive expands beyond the limit"));
                ok = false;
                break;
            }
            if (cbProgress) {
                int64_t now = static_cast<int64_t>(total);
                engine::MainThread::Post([cbProgress, now] { cbProgress(now); });
            }
            // Tested after the progress post: an entry of 5000 bytes read in full blocks reports
            // 2048, 4096, 5000 and 5000 again.
            if (n == 0) break;
            out.write(buffer.data(), n);
            if (!out) {
                LogErrorFormat("解压文件 {0} 失败, {1}", file_path, std::string("cannot write the file"));
                ok = false;
                break;
            }
        }
        zip_fclose(zf);
        out.close();
        if (!ok) {
            note("cannot unpack entry " + entry);
            fs::remove(file_path, ec);
            // The total never goes down, so every further read would fail the same check.
            if (total > limits.max_total_bytes) break;
        }
    }
    zip_discard(za);
    return failure.empty() ? Status::Ok() : Status::Fail(failure);
}

}  // namespace vaskor::content
