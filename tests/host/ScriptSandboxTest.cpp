// Content scripts within the client's limits: no way to LuaJIT's ffi, `load`
// of source text only, and the file operations of io and os inside the
// client's own folders, whatever path a script builds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ScriptContentFixture.h"
#include "host/ScriptSandbox.h"

namespace {

namespace fs = std::filesystem;
using namespace vaskor;

// Every value a script can reach from the globals and from the metatables of
// the base types: table keys and values, metatables, function upvalues and
// environments, userdata and thread environments. Answers the paths at which
// a table with ffi's "cdef" and "cast" lies ("" for none).
const char* kFindFfi = R"(
function __findffi()
  local seen, found = {}, {}
  local function visit(v, path)
    local t = type(v)
    if (t ~= 'table' and t ~= 'function' and t ~= 'userdata' and t ~= 'thread') or seen[v] then return end
    seen[v] = true
    if t == 'table' then
      if rawget(v, 'cdef') ~= nil and rawget(v, 'cast') ~= nil then found[#found + 1] = path end
      for k, x in next, v do visit(k, path .. '[key]') visit(x, path .. '.' .. tostring(k)) end
    elseif t == 'function' then
      local i = 1
      while true do
        local name, x = debug.getupvalue(v, i)
        if name == nil then break end
        visit(x, path .. '^' .. i)
        i = i + 1
      end
    end
    if t ~= 'table' then visit(debug.getfenv(v), path .. '<env>') end
    visit(debug.getmetatable(v), path .. '<mt>')
  end
  visit(_G, '_G')
  for _, x in ipairs({0, '', true, print, coroutine.create(print), io.stdout}) do
    visit(debug.getmetatable(x), '<mt of ' .. type(x) .. '>')
  end
  return table.concat(found, ' ')
end
)";

// Adds three places with one known file each: a folder that belongs to none of the client's, the
// streaming folder, which scripts may only read, and the persistent folder, which they may also
// write. The tests check the files afterwards as well as the answers, so a call that reports a
// refusal but still acts is noticed.
class ScriptSandboxTest : public test::ScriptContentTest {
protected:
    void SetUp() override {
        ScriptContentTest::SetUp();
        outside_ = dir_.path() / "outside";
        // An ofstream creates no folders, so both must exist before the files below are written.
        fs::create_directories(outside_);
        fs::create_directories(persistent());
        std::ofstream(outside_ / "secret.txt") << "secret";
        std::ofstream(fs::path(streaming()) / "packaged.txt") << "packaged";
        std::ofstream(fs::path(persistent()) / "mine.txt") << "mine";
    }
    // A Lua string literal of a path.
    static std::string Q(const fs::path& p) { return "[[" + p.string() + "]]"; }
    // Gives a Lua expression for a path below the persistent folder. `rel` is joined without being
    // normalised, so "../outside/secret.txt" reaches the script function with its climb intact.
    std::string In(const std::string& rel) const { return Q(fs::path(persistent()) / rel); }

    fs::path outside_;
};

// The chunks run one after another in the same state, starting with an empty one as the baseline.
// Each number literal makes the runtime load ffi for itself, so every route is searched again
// after each chunk.
TEST_F(ScriptSandboxTest, FfiIsReachableByNoRoute) {
    // Running the finder as the main script makes it a global of the host's state, where it sees
    // the same globals and debug functions as any content script.
    WriteMain(kFindFfi);
    auto m = Started();
    // Ways the runtime itself opens ffi behind a script's back: 64-bit and
    // imaginary number literals in source text.
    for (const char* chunk : {"", "__x = 1LL", "__x = 7ULL + 1", "__x = 2i"}) {
        SCOPED_TRACE(chunk);
        m->state()->DoString(chunk);
        EXPECT_EQ(Eval(*m, "pcall(require, 'ffi')"), "false");
        EXPECT_EQ(Eval(*m, "package.loaded.ffi == nil and package.preload.ffi == nil and rawget(_G, 'ffi') == nil"),
                  "true");
        // The walk returns the paths of its finds joined by spaces, so an empty answer means that
        // it met no such table.
        EXPECT_EQ(Eval(*m, "__findffi()"), "");
    }
    // Raw pointers and the registry (where the runtime keeps its own tables).
    EXPECT_EQ(Eval(*m, "pcall(require, 'string.buffer')"), "false");
    // The registry would lead to the runtime's own tables, so the function that returns it is
    // absent, while the debug functions for tracebacks and call information stay.
    EXPECT_EQ(Eval(*m, "debug.getregistry"), "nil");
    // The literals still work.
    EXPECT_EQ(Eval(*m, "1LL + 2"), "3LL");
    EXPECT_EQ(Eval(*m, "type(debug.traceback) .. type(debug.getinfo)"), "functionfunction");
}

TEST_F(ScriptSandboxTest, LoadTakesSourceTextOnly) {
    WriteMain("");
    auto m = Started();
    // 7 from loadstring plus 1 from load gives 8, so both still compile plain source.
    EXPECT_EQ(Eval(*m, "loadstring('return 7')() + load('return 1')()"), "8");
    // load also accepts a function that delivers the source in pieces. The first call yields the
    // text; the second ends the coroutine and returns nothing, which marks the end of the chunk.
    EXPECT_EQ(Eval(*m, "load(coroutine.wrap(function() coroutine.yield('return 5') end))()"), "5");
    const std::string dumped = "string.dump(function() return 1 end)";
    // string.dump produces bytecode. The last form asks for binary chunks outright with mode 'b',
    // and the caller's wish must not widen what is accepted.
    for (const std::string call : {"load(" + dumped + ")", "loadstring(" + dumped + ")",
                                   "load(" + dumped + ", 'chunk', 'b')"}) {
        SCOPED_TRACE(call);
        // A refusal keeps load's usual form of two results, nil and a message, rather than raising
        // an error.
        EXPECT_EQ(Eval(*m, "select('#', " + call + ") == 2 and " + call + " == nil"), "true");
        EXPECT_NE(Eval(*m, "select(2, " + call + ")").find("mode"), std::string::npos);
    }
}

TEST_F(ScriptSandboxTest, ProcessAndNativeLibraryAccessIsGone) {
    WriteMain("");
    auto m = Started();
    // type(nil) is "nil", so four missing functions join into "nilnilnilnil". package.searchpath
    // belongs in the list because it probes the disk for files.
    EXPECT_EQ(Eval(*m, "type(os.execute) .. type(io.popen) .. type(package.loadlib) .. type(package.searchpath)"),
              "nilnilnilnil");
}

TEST_F(ScriptSandboxTest, FileOperationsStayInsideTheClientsFolders) {
    const fs::path p(persistent());
    // Three links that sit inside the persistent folder but lead out of it: to a file, to a
    // folder, and to a file that does not exist yet. Comparing path text alone would accept all of
    // them.
    fs::create_symlink(outside_ / "secret.txt", p / "to-secret");
    fs::create_symlink(outside_, p / "to-outside");
    fs::create_symlink(outside_ / "made-by-script.txt", p / "dangling");
    WriteMain("");
    auto m = Started();
    const std::string secret = Q(outside_ / "secret.txt");
    const std::string refused = std::string(": ") + host::ScriptSandbox::Outside;
    // Each opening answers nil, "<path>: outside the client's folders", 13.
    struct Case {
        // `path` holds a Lua expression, not a bare path, because the case with the NUL byte joins
        // its pieces inside the script.
        const char* what;
        std::string path;
        const char* mode;
    } refusedOpens[] = {
        {"an absolute path outside", secret, "r"},
        {"a climb out of the persistent folder", In("../outside/secret.txt"), "r"},
        {"a link to a file outside", In("to-secret"), "r"},
        {"a link to a folder outside", In("to-outside/secret.txt"), "r"},
        {"a dangling link, which a create would follow", In("dangling"), "w"},
        {"a write into the package", Q(fs::path(streaming()) / "packaged.txt"), "a"},
        {"an update in the package", Q(fs::path(streaming()) / "packaged.txt"), "r+"},
        {"a NUL byte hiding a climb", "[[" + persistent() + "/mine.txt]] .. '\\0' .. [[/../../outside/secret.txt]]",
         "r"},
        {"a relative path (the working folder is none of the client's)", "'relative.txt'", "w"},
    };
    // Every call is evaluated four times, once per check. That works because a refused open
    // changes nothing, so each repeat gives the same answer.
    for (const auto& c : refusedOpens) {
        SCOPED_TRACE(c.what);
        const std::string call = std::string("io.open(") + c.path + ", '" + c.mode + "')";
        EXPECT_EQ(Eval(*m, "select('#', " + call + ")"), "3");
        // The extra parentheses cut the three results down to the first.
        EXPECT_EQ(Eval(*m, "(" + call + ")"), "nil");
        EXPECT_NE(Eval(*m, "select(2, " + call + ")").find(refused), std::string::npos);
        EXPECT_EQ(Eval(*m, "select(3, " + call + ")"), "13");
    }
    // Opening the dangling link for writing would have created its target, so the refusal has to
    // come before the runtime's open.
    EXPECT_FALSE(fs::exists(outside_ / "made-by-script.txt"));
    // Checked against the working folder of the process, where a relative name would have landed.
    EXPECT_FALSE(fs::exists("relative.txt"));

    // The raising forms fail with the same text.
    for (const std::string call : {"io.lines, " + secret, "io.input, " + secret,
                                   "io.output, " + Q(outside_ / "out.txt"), "io.lines, " + In("to-secret")}) {
        SCOPED_TRACE(call);
        EXPECT_EQ(Eval(*m, "pcall(" + call + ")"), "false");
        EXPECT_NE(Eval(*m, "select(2, pcall(" + call + "))").find(refused), std::string::npos);
    }
    EXPECT_FALSE(fs::exists(outside_ / "out.txt"));

    // Inside, everything works as the runtime's own functions do.
    m->state()->DoString("local f = io.open(" + In("new.txt") + ", 'w') f:write('a\\nb') f:close()");
    // "sub" does not exist, yet the path is accepted: it resolves to new.txt, which is still
    // inside the folder.
    EXPECT_EQ(Eval(*m, "io.open(" + In("sub/../new.txt") + "):read('*a')"), "a\nb");
    // The handle is an ordinary runtime file, so its methods and io.type work on it unchanged.
    EXPECT_EQ(Eval(*m, "io.type(io.open(" + In("new.txt") + "))"), "file");
    // Eval takes an expression, so the loop is wrapped in a function that is called at once.
    EXPECT_EQ(Eval(*m, "(function() local t = {} for l in io.lines(" + In("new.txt") +
                           ") do t[#t + 1] = l end return table.concat(t, ',') end)()"),
              "a,b");
    // Reading from the package is allowed; the refused opens above on this same file were the ones
    // that could write to it.
    EXPECT_EQ(Eval(*m, "io.open(" + Q(fs::path(streaming()) / "packaged.txt") + "):read('*a')"), "packaged");
    // io.close() without an argument closes the default output, so standard output is put back
    // before anything else writes there. This also shows that io.output still accepts a file
    // handle.
    m->state()->DoString("io.output(" + In("out.txt") + ") io.write('o') io.close() io.output(io.stdout)");
    EXPECT_EQ(Eval(*m, "io.input(" + In("out.txt") + "):read('*a')"), "o");
    // The runtime's own messages name the resolved path.
    EXPECT_EQ(Eval(*m, "select(2, io.open(" + In("missing.txt") + "))"),
              fs::weakly_canonical(p / "missing.txt").string() + ": No such file or directory");
    EXPECT_NE(Eval(*m, "select(2, pcall(io.input, " + In("missing.txt") + "))").find("No such file"), std::string::npos)
        << "the runtime's own errors come through the wrapper";
}

// Removing and renaming act on a directory entry, not on what it points to. So a link is judged by
// the folder that holds it, whereas opening one is judged by its target.
TEST_F(ScriptSandboxTest, RemoveAndRenameActOnEntriesOfTheWritableFolders) {
    const fs::path p(persistent());
    fs::create_symlink(outside_ / "secret.txt", p / "to-secret");
    fs::create_symlink(outside_, p / "to-outside");
    WriteMain("");
    auto m = Started();
    const std::string refused = std::string(": ") + host::ScriptSandbox::Outside;
    struct Case {
        const char* what;
        std::string call;
    } refusedCalls[] = {
        {"a file outside", "os.remove(" + Q(outside_ / "secret.txt") + ")"},
        {"a climb out", "os.remove(" + In("../outside/secret.txt") + ")"},
        {"through a link to a folder outside", "os.remove(" + In("to-outside/secret.txt") + ")"},
        {"the persistent folder itself", "os.remove(" + Q(p) + ")"},
        {"a file of the package", "os.remove(" + Q(fs::path(streaming()) / "packaged.txt") + ")"},
        {"a rename out", "os.rename(" + In("mine.txt") + ", " + Q(outside_ / "taken.txt") + ")"},
        {"a rename in", "os.rename(" + Q(outside_ / "secret.txt") + ", " + In("taken.txt") + ")"},
    };
    // Each call runs three times, so the files checked after the loop have withstood every repeat.
    for (const auto& c : refusedCalls) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Eval(*m, "select('#', " + c.call + ")"), "3");
        EXPECT_NE(Eval(*m, "select(2, " + c.call + ")").find(refused), std::string::npos);
        EXPECT_EQ(Eval(*m, "select(3, " + c.call + ")"), "13");
    }
    EXPECT_TRUE(fs::exists(outside_ / "secret.txt"));
    EXPECT_TRUE(fs::exists(p / "mine.txt"));
    // Neither rename produced a file here. Both ends of a rename must lie in a writable folder, so
    // moving a file in is refused just like moving one out.
    EXPECT_FALSE(fs::exists(outside_ / "taken.txt"));

    // A link is removed as itself; what it points to stays.
    EXPECT_EQ(Eval(*m, "os.remove(" + In("to-secret") + ")"), "true");
    // symlink_status looks at the link itself, so it would find a leftover link whatever had
    // become of the target.
    EXPECT_FALSE(fs::exists(fs::symlink_status(p / "to-secret")));
    EXPECT_TRUE(fs::exists(outside_ / "secret.txt"));
    EXPECT_EQ(Eval(*m, "os.rename(" + In("mine.txt") + ", " + In("yours.txt") + ")"), "true");
    EXPECT_TRUE(fs::exists(p / "yours.txt"));
    // mine.txt was renamed just above, so the path is allowed and the failure is the runtime's
    // own, not a refusal.
    EXPECT_EQ(Eval(*m, "select(2, os.remove(" + In("mine.txt") + "))"),
              persistent() + "/mine.txt: No such file or directory");
    // A temporary name is a new file of the temporary folder.
    const std::string tmp = Eval(*m, "os.tmpname()");
    EXPECT_EQ(fs::path(tmp).parent_path(), fs::path(engine::Application::temporaryCachePath()));
    // The file already exists when the name is returned; the script does not receive a bare name
    // that it has yet to create.
    EXPECT_TRUE(fs::is_regular_file(tmp));
    // The temporary folder counts as writable too, so a script can remove the file it was given.
    EXPECT_EQ(Eval(*m, "os.remove(os.tmpname())"), "true");
}

}  // namespace
