/*
 * Keeps small text values in JSON files, one object per file. A keyed change takes the file's
 * TextMap from GetDictionary, edits it and has FileWriter write the whole file anew, while calls
 * without a key work on the raw text. The default file also has a copy in gDefault, which counts
 * only while gDefaultPath equals the current path. GetDictionary and FileWriter fill that copy;
 * raw writes, appends and deletes must drop it, or keyed reads would answer from old content.
 */
#include "core/LocalDataUtil.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/Application.h"

namespace vaskor::core {
namespace fs = std::filesystem;

namespace {

// The cached default file, with the path it was read from (a new persistent
// folder, as in tests, starts without a cache).
std::optional<TextMap> gDefault;
// Keeps its old value when gDefault is reset, which is why CachedDefault tests gDefault first.
std::string gDefaultPath;

bool IsDefault(std::string_view name) { return name == LocalDataUtil::DefaultName; }

// Creates the folder on each call, so a path built from the result has an existing parent; a
// folder already there is no error.
std::string FolderPath() {
    std::string dir = engine::Application::persistentDataPath() + "/" + std::string(LocalDataUtil::directoryName);
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) throw std::runtime_error("cannot create the local data folder " + dir + ": " + ec.message());
    return dir;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::stringstream ss;
    // Inserting an empty buffer sets failbit on ss, yet str() still answers an empty text, so an
    // empty file is not an error.
    ss << in.rdbuf();
    return ss.str();
}

void WriteAtomically(const std::string& path, std::string_view text) {
    const std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Pushes buffered bytes out so that a late write error shows in the test below; the
        // closing brace then closes the file before the rename.
        out.flush();
        if (!out) throw std::runtime_error("cannot write " + tmp);
    }
    std::error_code ec;
    fs::rename(tmp, path, ec);
    if (ec) {
        // The removal overwrites ec, so the exception below names the path without the system's
        // reason.
        fs::remove(tmp, ec);
        throw std::runtime_error("cannot replace " + path);
    }
}

// Strings come back without quotes, null as empty text, and other values as their compact JSON: 5
// gives "5", true gives "true".
std::string TextOf(const nlohmann::ordered_json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_null()) return {};
    // The replace handler substitutes invalid UTF-8 where dump would otherwise throw.
    return v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Reading has a side effect: a missing file is created empty. Empty or blank text counts as an
// object without members, so a cleared file can be used with keys again.
nlohmann::ordered_json ParseObject(const std::string& path) {
    std::string text;
    if (!fs::exists(path)) {
        WriteAtomically(path, "");
    } else {
        text = ReadText(path);
    }
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return nlohmann::ordered_json::object();
    // With exceptions turned off, malformed text yields a discarded value, which gets the same
    // error as a document that isn't an object.
    auto doc = nlohmann::ordered_json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) throw std::runtime_error("local data file is not a JSON object: " + path);
    return doc;
}

}  // namespace

// The pointer refers into items_ and lasts only until the map is next changed.
const std::string* TextMap::Find(std::string_view key) const {
    for (auto& [k, v] : items_)
        if (k == key) return &v;
    return nullptr;
}

// An existing key keeps its place and a new one goes to the end, so rewriting a file does not
// shuffle its members.
void TextMap::Set(std::string key, std::string value) {
    for (auto& [k, v] : items_)
        if (k == key) {
            v = std::move(value);
            return;
        }
    items_.emplace_back(std::move(key), std::move(value));
}

bool TextMap::Remove(std::string_view key) {
    for (auto it = items_.begin(); it != items_.end(); ++it)
        if (it->first == key) {
            items_.erase(it);
            return true;
        }
    return false;
}

std::string LocalDataUtil::FilterFileName(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (c == ':' || c == '/' || c == '\\' || c == '\0') {
            // Only a pair of dots is replaced: "a..b" becomes "a__b", "..." becomes "__." and
            // "a.b" stays as it is.
            out += '_';
        } else if (c == '.' && i + 1 < name.size() && name[i + 1] == '.') {
            out += "__";
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

std::string LocalDataUtil::GetFullFilePath(std::string_view fileName) {
    return FolderPath() + "//" + FilterFileName(fileName) + ".json";
}

std::string LocalDataUtil::GetFullDirectory(std::string_view dirName) {
    std::string d(dirName);
    if (!d.empty() && (d.front() == '/' || d.front() == '\\')) throw std::runtime_error("local data folder name must be relative: " + d);
    // Compares whole path segments, so "a/../b" is refused but "a..b" is allowed.
    for (const auto& part : fs::path(d))
        if (part == "..") throw std::runtime_error("local data folder name must stay inside the folder: " + d);
    std::string dir = engine::Application::persistentDataPath() + "/" + std::string(directoryName) + "/" + d;
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) throw std::runtime_error("cannot create " + dir + ": " + ec.message());
    return dir;
}

namespace {
// The answer points into gDefault and is stale once that is assigned or reset.
const TextMap* CachedDefault(const std::string& path) {
    return gDefault && gDefaultPath == path ? &*gDefault : nullptr;
}
}  // namespace

TextMap LocalDataUtil::GetDictionary(std::string_view fileName) {
    const std::string path = GetFullFilePath(fileName);
    if (IsDefault(fileName))
        if (const TextMap* c = CachedDefault(path)) return *c;
    TextMap m;
    const auto doc = ParseObject(path);
    for (auto& [k, v] : doc.items()) m.Set(k, TextOf(v));
    if (IsDefault(fileName)) {
        // Reached only after parsing succeeded, so a bad file throws without touching the cache.
        gDefault = m;
        gDefaultPath = path;
    }
    return m;
}

void LocalDataUtil::FileWriter(const TextMap* dict, std::string_view fileName) {
    if (!dict) return;
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    for (auto& [k, v] : dict->items()) doc[k] = v;
    const std::string path = GetFullFilePath(fileName);
    WriteAtomically(path, doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    // The cache follows the write; if the write throws, it still holds what the file holds.
    if (IsDefault(fileName)) {
        gDefault = *dict;
        gDefaultPath = path;
    }
}

// An absent value removes the key, whereas an empty text is stored as a value. The file is
// rewritten even when nothing in the map changed.
void LocalDataUtil::SetDict(TextMap* dict, std::optional<std::string_view> key, std::optional<std::string_view> value,
                            std::string_view fileName) {
    if (!dict || !key || key->empty()) return;
    if (value) {
        dict->Set(std::string(*key), std::string(*value));
    } else {
        dict->Remove(*key);
    }
    FileWriter(dict, fileName);
}

void LocalDataUtil::RemoveDict(TextMap* dict, std::string_view keys, std::string_view fileName) {
    if (!dict) return;
    size_t start = 0;
    // Splits at '|': for "a|b" the first pass finds the bar at 1 and removes "a", then start is 2
    // and "b" goes. Allowing start to equal the size means "a|" also tries the empty key.
    while (start <= keys.size()) {
        size_t bar = keys.find('|', start);
        std::string_view part = keys.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
        dict->Remove(part);
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    FileWriter(dict, fileName);
}

std::string LocalDataUtil::GetDictValue(const TextMap* dict, std::string_view key, std::string_view param) {
    if (!dict) return std::string(param);
    if (const std::string* v = dict->Find(key)) return *v;
    return std::string(param);
}

void LocalDataUtil::SetLocalData(std::optional<std::string_view> key, std::optional<std::string_view> value, std::string_view fileName) {
    if (!key || key->empty()) {
        WriteAtomically(GetFullFilePath(fileName), value.value_or(""));
        if (IsDefault(fileName)) gDefault.reset();
        return;
    }
    TextMap m = GetDictionary(fileName);
    SetDict(&m, key, value, fileName);
}

std::string LocalDataUtil::GetLocalData(std::optional<std::string_view> key, std::string_view param, std::string_view fileName) {
    if (!key || key->empty()) {
        const std::string path = GetFullFilePath(fileName);
        // Unlike a keyed read, the raw read does not create a missing file.
        if (!fs::exists(path)) return std::string(param);
        return ReadText(path);
    }
    if (IsDefault(fileName)) {
        const TextMap* c = CachedDefault(GetFullFilePath(fileName));
        if (!c) {
            // Called for its effect on the cache: for the default file it either fills gDefault or
            // throws, so the dereference below is valid.
            GetDictionary(fileName);
            c = &*gDefault;
        }
        return GetDictValue(c, *key, param);
    }
    // Other files are parsed afresh on each keyed read.
    const auto doc = ParseObject(GetFullFilePath(fileName));
    for (auto& [k, v] : doc.items())
        if (k == *key) return TextOf(v);
    return std::string(param);
}

void LocalDataUtil::DeleteLocalData(std::optional<std::string_view> keys, std::string_view fileName) {
    if (!keys || keys->empty()) {
        const std::string path = GetFullFilePath(fileName);
        std::error_code ec;
        // Deleting a file that isn't there succeeds silently.
        if (fs::exists(path)) fs::remove(path, ec);
        if (ec) throw std::runtime_error("cannot delete " + path + ": " + ec.message());
        if (IsDefault(fileName)) gDefault.reset();
        return;
    }
    TextMap m = GetDictionary(fileName);
    // The text may name several keys separated by '|', as RemoveDict splits it.
    RemoveDict(&m, *keys, fileName);
}

void LocalDataUtil::AppendLocalData(std::string_view value, std::string_view fileName) {
    const std::string path = GetFullFilePath(fileName);
    // Appends in place without a temporary file, creating the file if needed.
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out.write(value.data(), static_cast<std::streamsize>(value.size()));
    if (!out) throw std::runtime_error("cannot append to " + path);
    if (IsDefault(fileName)) gDefault.reset();
}

void LocalDataUtil::ClearLocalData(std::string_view fileName) {
    // The file remains, empty, and later reads as an object without members.
    WriteAtomically(GetFullFilePath(fileName), "");
    if (IsDefault(fileName)) gDefault.reset();
}

void LocalDataUtil::ResetCache() { gDefault.reset(); }

}  // namespace vaskor::core
