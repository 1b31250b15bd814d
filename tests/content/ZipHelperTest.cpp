/*
 * Drives ZipHelper with real archives in the fixture's temporary folder and checks the files,
 * console lines and callbacks that result. Archives come from CreateZip, or from MakeArchive when
 * a test needs entry names of its own choosing. UnZipFile queues its callbacks for the main
 * thread, so a test has to call Frame() before it looks at what they recorded. The last test
 * passes an archive to Python and Info-ZIP as child processes and compares what they print.
 */
#include <gtest/gtest.h>

#include <zip.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "content/ZipHelper.h"
#include "engine/Dispatcher.h"
#include "support/EngineFixture.h"

using namespace vaskor::content;
namespace fs = std::filesystem;

namespace {

// Parent folders come first because an ofstream creates no directories. The temporary stream
// closes at the end of its statement, so the file is complete on return.
void WriteText(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// A file that cannot be opened reads as "", so a match with non-empty text also proves that the
// file exists.
std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads the names through libzip, not ZipHelper, so they appear exactly as stored. Sorting frees
// the comparison from the order in which entries were added; an archive that cannot be opened
// gives an empty list.
std::vector<std::string> EntryNames(const std::string& archive) {
    std::vector<std::string> names;
    int err = 0;
    zip_t* za = zip_open(archive.c_str(), ZIP_RDONLY, &err);
    if (!za) return names;
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) names.push_back(zip_get_name(za, i, 0));
    // Closes without writing anything back. The names were copied into strings before this, as
    // zip_get_name returns pointers that belong to the archive.
    zip_discard(za);
    std::sort(names.begin(), names.end());
    return names;
}

// An archive with the given (name, content) entries, names taken verbatim.
void MakeArchive(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries) {
    int err = 0;
    zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    // A failed ASSERT returns from this helper only; the calling test carries on.
    ASSERT_TRUE(za);
    std::vector<std::string> keep;
    // libzip reads the buffers as late as zip_close, so the contents must stay alive and in place
    // until then. Without the reserve, a growing vector would move its strings, and a short string
    // keeps its bytes inside the object, leaving earlier sources with dangling pointers.
    keep.reserve(entries.size());
    for (auto& [name, content] : entries) {
        keep.push_back(content);
        // The final 0 tells libzip not to free the buffer, which stays owned by keep.
        zip_source_t* src = zip_source_buffer(za, keep.back().data(), keep.back().size(), 0);
        ASSERT_GE(zip_file_add(za, name.c_str(), src, ZIP_FL_ENC_UTF_8), 0) << name;
    }
    ASSERT_EQ(zip_close(za), 0);
}

class ZipHelperTest : public vaskor::test::EngineTest {};

}  // namespace

TEST_F(ZipHelperTest, PackedFolderUnpacksOnAWorkerWithCallbacksOnTheMainThread) {
    const fs::path src = dir_.path() / "a" / "src";
    const std::string big(5000, 'q');
    WriteText(src / "x" / "y.txt", "hello");
    WriteText(src / "big.bin", big);
    // The archive sits beside src, not in it, so it cannot become one of its own entries.
    const std::string archive = (dir_.path() / "a" / "pack.zip").string();
    ASSERT_TRUE(ZipHelper::CreateZip(src.string(), archive).ok());
    EXPECT_EQ(EntryNames(archive), (std::vector<std::string>{"/big.bin", "/x/y.txt"}))
        << "every name begins with a separator";

    std::vector<std::string> files;
    std::vector<int64_t> progress;
    bool on_main = true;
    const fs::path out = dir_.path() / "out";
    // Starts as a failure, so the ok() check below can pass only on what UnZipFile returned.
    Status result = Status::Fail("not run");
    std::thread worker([&] {
        result = ZipHelper::UnZipFile(
            "  " + archive + " ", out.string(),
            [&](int64_t total) {
                on_main = on_main && engine::MainThread::IsCurrent();
                progress.push_back(total);
            },
            [&](const std::string& name) {
                on_main = on_main && engine::MainThread::IsCurrent();
                files.push_back(name);
            });
    });
    // The join makes result readable here without a lock. It also shows that UnZipFile returns
    // without waiting for its callbacks: the main thread is blocked and could not run them.
    worker.join();
    EXPECT_TRUE(files.empty()) << "callbacks wait for the main thread";
    // Runs the queued callbacks. They hold references to files, progress and on_main, so those
    // locals must still be alive at this point.
    Frame();
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_TRUE(on_main);

    EXPECT_EQ(ReadText(out / "x" / "y.txt"), "hello");
    EXPECT_EQ(ReadText(out / "big.bin"), big);
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"/big.bin", "/x/y.txt"}));
    // 5000 bytes: reads of 2048, 2048, 904 and an empty one; 5 bytes: one and
    // an empty one.
    ASSERT_EQ(progress.size(), 6u);
    // Totals run on across entries, and an empty read repeats the last one, so the sequence may
    // stand still but not fall. With big.bin first it is 2048, 4096, 5000, 5000, 5005, 5005.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(progress.back(), 5005);
}

TEST_F(ZipHelperTest, EntriesThatReachOutsideTheTargetAreRefused) {
    const std::string archive = (dir_.path() / "evil.zip").string();
    MakeArchive(archive, {{"../evil1.txt", "x"},
                          {"/../evil2.txt", "x"},
                          {"sub/../../evil3.txt", "x"},
                          {"..\\evil4.txt", "x"},
                          {"C:/evil5.txt", "x"},
                          {"good/ok.txt", "fine"},
                          {"folder/", ""}});
    // Two folders deep, so that a name climbing one level, such as "../evil1.txt", would land in
    // box, still inside the tree searched below.
    const fs::path target = dir_.path() / "box" / "target";
    fs::create_directories(target);
    Status s = ZipHelper::UnZipFile(archive, target.string());
    // One refused entry is enough to fail the whole call, yet the acceptable entries are still
    // unpacked.
    EXPECT_FALSE(s.ok());
    EXPECT_EQ(ReadText(target / "good" / "ok.txt"), "fine");
    EXPECT_TRUE(fs::is_directory(target / "folder"));
    for (const auto& e : fs::recursive_directory_iterator(dir_.path())) {
        const std::string name = e.path().filename().string();
        // Looks for "evil" anywhere in the file name, which also catches "..\evil4.txt" written as
        // a single literal name. The archive itself is the one permitted match.
        if (name != "evil.zip") EXPECT_EQ(name.find("evil"), std::string::npos) << "written: " << e.path();
    }
    // One line for each refused entry; good/ok.txt and folder/ add none.
    EXPECT_EQ(console_->Count("[Zip] 拒绝解压路径不安全的条目"), 5u);
}

TEST_F(ZipHelperTest, NamesBeginningWithASeparatorUnpackBelowTheTarget) {
    // Archives of earlier clients name every entry from the packed folder's
    // root on: "/x/y.txt".
    const std::string archive = (dir_.path() / "old.zip").string();
    // The backslash entry must end up as w/z.txt, so both kinds of separator have to split a name.
    MakeArchive(archive, {{"/x/y.txt", "hello"}, {"\\w\\z.txt", "win"}, {"/top.txt", "top"}, {"/sub/", ""}});
    const fs::path target = dir_.path() / "target";
    std::vector<std::string> files;
    ASSERT_TRUE(ZipHelper::UnZipFile(archive, target.string(), {}, [&](const std::string& n) { files.push_back(n); }).ok());
    Frame();
    EXPECT_EQ(ReadText(target / "x" / "y.txt"), "hello");
    EXPECT_EQ(ReadText(target / "w" / "z.txt"), "win");
    EXPECT_EQ(ReadText(target / "top.txt"), "top");
    EXPECT_TRUE(fs::is_directory(target / "sub"));
    EXPECT_FALSE(fs::exists("/x/y.txt"));
    // The callback receives the stored name unchanged, in archive order, and the folder entry
    // "/sub/" is not reported.
    EXPECT_EQ(files, (std::vector<std::string>{"/x/y.txt", "\\w\\z.txt", "/top.txt"}));
}

TEST_F(ZipHelperTest, ArchiveExpandingPastTheCapStopsAndRemovesThePartialFile) {
    const std::string archive = (dir_.path() / "bomb.zip").string();
    // 10000 equal bytes deflate to far less than 4096, so only a count of unpacked bytes can reach
    // the cap.
    MakeArchive(archive, {{"a.bin", std::string(10000, 'z')}});
    ZipLimits limits;
    limits.max_total_bytes = 4096;
    const fs::path out = dir_.path() / "out";
    EXPECT_FALSE(ZipHelper::UnZipFile(archive, out.string(), {}, {}, limits).ok());
    EXPECT_FALSE(fs::exists(out / "a.bin"));
    EXPECT_TRUE(console_->Contains("解压文件 " + (out / "a.bin").string() + " 失败"));
}

TEST_F(ZipHelperTest, MissingOrUnreadableArchivesLogAndFail) {
    EXPECT_FALSE(ZipHelper::UnZipFile("", persistent()).ok());
    EXPECT_TRUE(console_->Contains("压缩文件路径为空!"));

    const std::string missing = (dir_.path() / "none.zip").string();
    EXPECT_FALSE(ZipHelper::UnZipFile(missing, persistent()).ok());
    EXPECT_TRUE(console_->Contains("压缩文件 " + missing + " 未找到!"));

    const fs::path junk = dir_.path() / "junk.zip";
    // The file exists, so this failure has to come from opening it as an archive and not from the
    // missing-file check.
    WriteText(junk, "this is not an archive");
    EXPECT_FALSE(ZipHelper::UnZipFile(junk.string(), persistent()).ok());
    EXPECT_TRUE(console_->Contains("对文件 " + junk.string() + " 无法 new ZipInputStream"));

    EXPECT_FALSE(ZipHelper::CreateZip((dir_.path() / "no-folder").string(), (dir_.path() / "x.zip").string()).ok());
}

namespace {

// Runs a command; its output (both streams) and exit status.
std::string RunCommand(const std::string& command, int* status) {
    std::string out;
    // popen's "r" mode captures standard output only, hence the redirect. The command goes through
    // a shell, so callers quote their arguments.
    FILE* p = ::popen((command + " 2>&1").c_str(), "r");
    if (!p) return "cannot run " + command;
    char buf[512];
    // Drains the pipe before pclose; a child with much to print would otherwise block on a full
    // pipe.
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    // pclose waits for the child. Only a normal exit carries an exit code; a child ended by a
    // signal reports -1.
    const int rc = ::pclose(p);
    *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return out;
}

// Single quotes keep the shell from expanding anything, newlines included, so a whole Python
// program passes as one argument. The text itself must not contain a single quote.
std::string Quoted(const std::string& path) { return "'" + path + "'"; }

// Splits at newlines and sorts. A final newline adds no empty element: "b\na\n" gives {"a", "b"}.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find('\n', at);
        // With no newline left, end is npos and the count is large enough for substr to take the
        // rest of the text.
        out.push_back(text.substr(at, end - at));
        if (end == std::string::npos) break;
        at = end + 1;
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

// What another program sees of an archive the client writes: Python's
// zipfile and Info-ZIP read the same names and bytes, and the CRCs check.

TEST_F(ZipHelperTest, ArchivesTheClientWritesReadTheSameInPythonAndInfoZip) {
    const std::string python = VASKOR_PYTHON3, unzip = VASKOR_UNZIP;
    // CMake's find_program leaves a value ending in NOTFOUND when it finds nothing, so that is
    // rejected along with an empty path.
    ASSERT_FALSE(python.empty() || python.find("NOTFOUND") != std::string::npos) << "python3: scripts/setup.sh installs it";
    ASSERT_FALSE(unzip.empty() || unzip.find("NOTFOUND") != std::string::npos) << "unzip: scripts/setup.sh installs it";
    const fs::path src = dir_.path() / "a" / "src";
    WriteText(src / "x" / "y.txt", "hello");
    WriteText(src / "top.txt", std::string(3000, 't'));
    const std::string archive = (dir_.path() / "pack.zip").string();
    ASSERT_TRUE(ZipHelper::CreateZip(src.string(), archive).ok());

    int status = -1;
    // testzip reads every entry and returns the first name whose CRC fails, or None. A failed
    // assert exits non-zero, and its traceback reaches listing because RunCommand merges both
    // streams.
    const std::string listing = RunCommand(Quoted(python) + " -c " + Quoted(
        "import sys, zipfile\n"
        "z = zipfile.ZipFile(sys.argv[1])\n"
        "assert z.testzip() is None\n"
        "for i in sorted(z.infolist(), key=lambda i: i.filename):\n"
        "    print(i.filename, i.compress_type, len(z.read(i)), z.read(i)[:5].decode())\n") + " " + Quoted(archive), &status);
    EXPECT_EQ(status, 0) << listing;
    EXPECT_EQ(listing, "/top.txt 8 3000 ttttt\n/x/y.txt 8 5 hello\n") << "names, deflate (8), sizes and bytes";

    EXPECT_EQ(Lines(RunCommand(Quoted(unzip) + " -Z1 " + Quoted(archive), &status)),
              (std::vector<std::string>{"/top.txt", "/x/y.txt"}));
    EXPECT_EQ(status, 0);
    const std::string tested = RunCommand(Quoted(unzip) + " -t " + Quoted(archive), &status);
    EXPECT_EQ(status, 0) << tested;
    EXPECT_NE(tested.find("No errors detected"), std::string::npos) << tested;
    // -p prints the entry's bytes without any heading, so the output must equal the content
    // exactly; a warning on either stream would break the match.
    EXPECT_EQ(RunCommand(Quoted(unzip) + " -p " + Quoted(archive) + " /x/y.txt", &status), "hello");
    EXPECT_EQ(status, 0);

    // And the client reads its own names back below the target folder.
    const fs::path out = dir_.path() / "out";
    ASSERT_TRUE(ZipHelper::UnZipFile(archive, out.string()).ok());
    EXPECT_EQ(ReadText(out / "x" / "y.txt"), "hello");
    EXPECT_EQ(ReadText(out / "top.txt"), std::string(3000, 't'));
}
