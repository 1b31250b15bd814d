#pragma once
// Stored preferences: a key/value store of texts, 32-bit integers and floats,
// kept in memory and written to "<persistent>/PlayerPrefs.json" by Save() and
// at quit. The file is replaced atomically (written beside, then renamed), so
// a crash mid-save leaves the previous file whole.
//
// File form: {"<key>": {"t": "s"|"i"|"f", "v": <value>}, ...}
// A missing or unreadable file starts an empty store (logged as a warning).

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

struct PlayerPrefs {
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static std::string GetString(std::string_view key, std::string_view def = "");
    static int32_t GetInt(std::string_view key, int32_t def = 0);
    static float GetFloat(std::string_view key, float def = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static void SetInt(std::string_view key, int32_t value);
    static void SetFloat(std::string_view key, float value);
    // Returns false (and logs) when the file could not be written.
    static bool Save();
};

}  // namespace engine
