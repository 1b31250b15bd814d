#pragma once
// Small per-device key/value data in JSON files under the persistent folder.
//
// File path of a name: <persistent>/zandorLocalData//<name>.json, where the
// name has every ':' replaced by '_' (the double separator is part of the
// path as the content has always built it). A data file holds one JSON
// object of text values, written compactly in insertion order, UTF-8 without
// a byte-order mark; or any raw text written by the whole-file form.
//
// Names come from scripts: '/', '\' and NUL become '_' and ".." becomes "__",
// so a name never leaves the folder. Writes go to a temporary file beside the
// target and are renamed over it. Failures (a file that is neither empty nor
// a JSON object, a file-system error) throw std::runtime_error; the script
// binding turns that into a script error.
//
// The default file "ZandorGameFile" is cached in memory after its first
// keyed use. A whole-file write or delete of the default file drops the cache,
// so a later keyed call reads the file again and nothing is resurrected. A
// missing (nil) value under a key removes the key.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vaskor::core {

// Insertion-ordered map of text to text (files stay small: linear lookups).
class TextMap {
public:
    const std::string* Find(std::string_view key) const;
    void Set(std::string key, std::string value);
    bool Remove(std::string_view key);
    const std::vector<std::pair<std::string, std::string>>& items() const { return items_; }
    size_t size() const { return items_.size(); }

private:
    std::vector<std::pair<std::string, std::string>> items_;
};

class LocalDataUtil {
public:
    static constexpr std::string_view directoryName = "zandorLocalData";
    static constexpr std::string_view DefaultName = "ZandorGameFile";

    // Script-visible forms. An empty or absent key selects the whole file.
    static void SetLocalData(std::optional<std::string_view> key, std::optional<std::string_view> value,
                             std::string_view fileName = DefaultName);
    static std::string GetLocalData(std::optional<std::string_view> key, std::string_view param = "",
                                    std::string_view fileName = DefaultName);
    static void DeleteLocalData(std::optional<std::string_view> keys, std::string_view fileName = DefaultName);

    static std::string GetFullFilePath(std::string_view fileName);
    static std::string FilterFileName(std::string_view fileName);
    // <persistent>/zandorLocalData/<dirName>, created with its parents. dirName
    // may have '/' separators but no ".." segment and no leading '/'.
    static std::string GetFullDirectory(std::string_view dirName);
    static void AppendLocalData(std::string_view value, std::string_view fileName);
    static void ClearLocalData(std::string_view fileName);
    static TextMap GetDictionary(std::string_view fileName);
    static void FileWriter(const TextMap* dict, std::string_view fileName);
    static void SetDict(TextMap* dict, std::optional<std::string_view> key, std::optional<std::string_view> value,
                        std::string_view fileName);
    static void RemoveDict(TextMap* dict, std::string_view keys, std::string_view fileName);
    static std::string GetDictValue(const TextMap* dict, std::string_view key, std::string_view param);

    // Forgets the cached default file (a new process start, for tests).
    static void ResetCache();
};

}  // namespace vaskor::core
