/*
 * Keeps preferences in one mutex-guarded map whose values carry their own type, and converts that
 * map to JSON and back. LoadPrefs replaces the map's contents with the file's, the getters and
 * setters touch memory alone, and Save writes out a snapshot. A change is therefore lost unless
 * Save runs after it. Every access takes the same non-recursive mutex, so no function here may
 * call another that locks while holding it.
 */
#include "engine/PlayerPrefs.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <variant>

#include "engine/Application.h"
#include "engine/Console.h"
#include "engine/Engine_private.h"

namespace engine {
namespace {

using Value = std::variant<int32_t, float, std::string>;

struct Prefs {
    std::mutex mutex;
    // The transparent comparator lets find() take a string_view without building a std::string.
    std::map<std::string, Value, std::less<>> values;
};

Prefs& P() {
    static Prefs p;
    return p;
}

// Empty when there is no persistent data path; LoadPrefs then leaves the store empty and Save
// returns false.
std::string FilePath() {
    const std::string& root = Application::persistentDataPath();
    return root.empty() ? std::string() : root + "/PlayerPrefs.json";
}

}  // namespace

namespace detail {

void ResetPrefs() {
    std::lock_guard lock(P().mutex);
    P().values.clear();
}

void LoadPrefs() {
    // Must come before the lock below, since ResetPrefs takes the same mutex.
    ResetPrefs();
    std::string path = FilePath();
    if (path.empty() || !std::filesystem::exists(path)) return;
    std::ifstream in(path, std::ios::binary);
    // The last argument turns exceptions off: a syntax error gives a discarded value, tested next.
    auto doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Debug::LogWarning("PlayerPrefs: unreadable file " + path + ", starting empty");
        return;
    }
    std::lock_guard lock(P().mutex);
    for (auto& [key, entry] : doc.items()) {
        // An entry of the wrong shape, or whose tag disagrees with its value, is skipped and the
        // others still load.
        if (!entry.is_object() || !entry.contains("t") || !entry.contains("v")) continue;
        const auto& t = entry["t"];
        const auto& v = entry["v"];
        if (t == "s" && v.is_string()) {
            P().values[key] = v.get<std::string>();
        } else if (t == "i" && v.is_number_integer()) {
            P().values[key] = static_cast<int32_t>(v.get<int64_t>());
        } else if (t == "f" && v.is_number()) {
            // is_number() also accepts integers, so {"t": "f", "v": 3} loads as 3.0f.
            P().values[key] = v.get<float>();
        }
    }
}

}  // namespace detail

bool PlayerPrefs::HasKey(std::string_view key) {
    std::lock_guard lock(P().mutex);
    return P().values.find(key) != P().values.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    std::lock_guard lock(P().mutex);
    if (auto it = P().values.find(key); it != P().values.end()) P().values.erase(it);
}

void PlayerPrefs::DeleteAll() {
    std::lock_guard lock(P().mutex);
    P().values.clear();
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view def) {
    std::lock_guard lock(P().mutex);
    auto it = P().values.find(key);
    if (it == P().values.end()) return std::string(def);
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return std::string(def);
}

int32_t PlayerPrefs::GetInt(std::string_view key, int32_t def) {
    std::lock_guard lock(P().mutex);
    auto it = P().values.find(key);
    if (it == P().values.end()) return def;
    if (auto* i = std::get_if<int32_t>(&it->second)) return *i;
    return def;
}

float PlayerPrefs::GetFloat(std::string_view key, float def) {
    std::lock_guard lock(P().mutex);
    auto it = P().values.find(key);
    if (it == P().values.end()) return def;
    // Types are not converted: after SetInt("a", 3), GetFloat("a", 1.5f) answers 1.5f.
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    return def;
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(P().mutex);
    // Replaces the old value together with its type, so a key holds one type at a time.
    P().values.insert_or_assign(std::string(key), Value(std::string(value)));
}

void PlayerPrefs::SetInt(std::string_view key, int32_t value) {
    std::lock_guard lock(P().mutex);
    P().values.insert_or_assign(std::string(key), Value(value));
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    std::lock_guard lock(P().mutex);
    P().values.insert_or_assign(std::string(key), Value(value));
}

bool PlayerPrefs::Save() {
    std::string path = FilePath();
    if (path.empty()) return false;
    nlohmann::json doc = nlohmann::json::object();
    {
        // Held only while copying into doc, so other threads do not wait on the disk.
        std::lock_guard lock(P().mutex);
        for (auto& [k, v] : P().values) {
            if (auto* s = std::get_if<std::string>(&v)) {
                doc[k] = {{"t", "s"}, {"v", *s}};
            } else if (auto* i = std::get_if<int32_t>(&v)) {
                doc[k] = {{"t", "i"}, {"v", *i}};
            } else {
                doc[k] = {{"t", "f"}, {"v", std::get<float>(v)}};
            }
        }
    }
    const std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        // With `replace`, invalid UTF-8 in a text becomes U+FFFD; the default handler would throw.
        out << doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        // Pushes buffered bytes out so that a failed write shows in the stream's state before the
        // rename.
        out.flush();
        if (!out) {
            Debug::LogError("PlayerPrefs: cannot write " + tmp);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        Debug::LogError("PlayerPrefs: cannot replace " + path + ": " + ec.message());
        return false;
    }
    return true;
}

}  // namespace engine
