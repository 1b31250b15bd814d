// LuaUtil: the build and the device, files and values.
//
// Scripts build the paths of DirectoryGetFiles and DeleteFile, sometimes
// from server data, so both act only inside the client's own folders,
// compared as canonical paths (".." and symbolic links resolved):
// DirectoryGetFiles lists inside the persistent, temporary and package
// folders; DeleteFile deletes inside the persistent folder only. Any other
// path fails the call and changes nothing.

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <random>
#include <system_error>

#include "engine/Application.h"
#include "engine/Console.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/lua/LuaException.h"
#include "engine/lua/LuaRef.h"
#include "root/LuaUtil.h"
#include "root/LuaUtilFolders.h"
#include "root/StandbyProtection.h"

namespace vaskor::root {

namespace fs = std::filesystem;
using engine::lua::ScriptError;

using folders::Canonical;
using folders::Within;

namespace {

bool WithinAny(const fs::path& p, std::initializer_list<const std::string*> roots) {
    for (const std::string* root : roots)
        if (!root->empty() && Within(p, Canonical(*root))) return true;
    return false;
}

[[noreturn]] void Refuse(const std::string& path, const char* where) {
    throw ScriptError("the path \"" + path + "\" is outside the " + where);
}

}  // namespace

bool LuaUtil::isDebugBuild() { return engine::Debug::isDebugBuild(); }

void LuaUtil::SetScreenOrientation(int orientation) {
    if (orientation < 1 || orientation > 5) return;
    engine::Screen::set_orientation(static_cast<engine::ScreenOrientation>(orientation));
}

void LuaUtil::OpenStandbyProtection(bool vaild, int frame, float brightness, float maxTime) {
    StandbyProtection* saver = StandbyProtection::Instance();
    if (!saver) throw ScriptError("there is no idle power saver");
    saver->OpenStandbyProtection(vaild, frame, brightness, maxTime);
}

float LuaUtil::GetAxisScrollWheel() { return engine::Input::GetAxis("Mouse ScrollWheel"); }

std::string LuaUtil::ConvertByteToBase64(const std::string& bytes) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        uint32_t v = static_cast<uint8_t>(bytes[i]) << 16 | static_cast<uint8_t>(bytes[i + 1]) << 8 | static_cast<uint8_t>(bytes[i + 2]);
        for (int s = 18; s >= 0; s -= 6) out += kDigits[v >> s & 63];
    }
    if (size_t rest = bytes.size() - i) {
        uint32_t v = static_cast<uint8_t>(bytes[i]) << 16;
        if (rest == 2) v |= static_cast<uint8_t>(bytes[i + 1]) << 8;
        out += kDigits[v >> 18 & 63];
        out += kDigits[v >> 12 & 63];
        out += rest == 2 ? kDigits[v >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

std::vector<std::string> LuaUtil::DirectoryFiles(const std::string& path) {
    using engine::Application;
    fs::path dir = Canonical(path);
    if (!WithinAny(dir, {&Application::persistentDataPath(), &Application::temporaryCachePath(),
                         &Application::streamingAssetsPath(), &Application::dataPath()}))
        Refuse(path, "client's own folders");
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) throw ScriptError("the folder \"" + path + "\" does not exist");
    std::vector<std::string> files;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code kind;
        if (it->is_regular_file(kind)) files.push_back((fs::path(path) / it->path().filename()).string());
    }
    if (ec) throw ScriptError("the folder \"" + path + "\" cannot be read: " + ec.message());
    return files;
}

void LuaUtil::DirectoryGetFiles(const std::string& path, const engine::lua::LuaTable& table) {
    if (!table) throw ScriptError("DirectoryGetFiles needs a table");
    // Everything that can fail is done before the table is touched.
    std::vector<std::string> files = DirectoryFiles(path);
    lua_State* L = table.state();
    if (!L || !table.Push(L)) throw ScriptError("DirectoryGetFiles needs a table");
    for (size_t i = 0; i < files.size(); ++i) {
        lua_pushlstring(L, files[i].data(), files[i].size());
        lua_rawseti(L, -2, static_cast<int>(i));
    }
    lua_pop(L, 1);
}

int32_t LuaUtil::FileGetCreateTime(const std::string& path) {
    struct statx sx {};
    if (statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME | STATX_MTIME, &sx) != 0)
        throw ScriptError("the file \"" + path + "\" cannot be read");
    // The birth time where the file system keeps one, else the last
    // modification (the closest the file system knows).
    const statx_timestamp& ts = (sx.stx_mask & STATX_BTIME) ? sx.stx_btime : sx.stx_mtime;
    time_t unix = static_cast<time_t>(ts.tv_sec);
    struct tm local {};
    localtime_r(&unix, &local);
    // Whole seconds of local time since 0001-01-01 00:00, kept to their low
    // 32 bits.
    constexpr int64_t kUnixEpochSeconds = 62135596800LL;
    int64_t seconds = static_cast<int64_t>(ts.tv_sec) + local.tm_gmtoff + kUnixEpochSeconds;
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(seconds)));
}

void LuaUtil::DeleteFile(const std::string& path) {
    // The folders are resolved, the file's own name is not: a symbolic link
    // is deleted as itself and never leads the deletion elsewhere.
    fs::path given(path);
    fs::path name = given.filename();
    if (name.empty() || name == "." || name == "..") Refuse(path, "persistent data folder");
    fs::path parent = Canonical(given.has_parent_path() ? given.parent_path() : fs::path("."));
    fs::path file = parent / name;
    const std::string& persistent = engine::Application::persistentDataPath();
    if (persistent.empty() || !Within(file, Canonical(persistent))) Refuse(path, "persistent data folder");
    std::error_code ec;
    if (!fs::is_directory(parent, ec)) throw ScriptError("the folder of \"" + path + "\" does not exist");
    fs::file_status st = fs::symlink_status(file, ec);
    if (!fs::exists(st)) return;
    if (fs::is_directory(st)) throw ScriptError("\"" + path + "\" is a folder");
    if (!fs::remove(file, ec) && ec) throw ScriptError("\"" + path + "\" cannot be deleted: " + ec.message());
}

std::string LuaUtil::GetGuidString() {
    static std::random_device device;
    static std::mt19937_64 rng(static_cast<uint64_t>(device()) << 32 ^ device());
    uint64_t hi = rng(), lo = rng();
    hi = (hi & ~0xF000ULL) | 0x4000ULL;                       // version 4
    lo = (lo & 0x3FFFFFFFFFFFFFFFULL) | 0x8000000000000000ULL;  // the standard variant
    char text[37];
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(hi >> 32),
                  static_cast<unsigned>(hi >> 16 & 0xFFFF), static_cast<unsigned>(hi & 0xFFFF),
                  static_cast<unsigned>(lo >> 48), static_cast<unsigned long long>(lo & 0xFFFFFFFFFFFFULL));
    return text;
}

}  // namespace vaskor::root
