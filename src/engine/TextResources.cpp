/*
 * Finds a named text under the data folder by trying a fixed list of extensions, and returns its
 * bytes unchanged. Load checks the name before it builds a path, and a candidate that is missing
 * or fails to open or read gives way to the next extension.
 */
#include "engine/TextResources.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/Application.h"

namespace engine {

namespace {
constexpr std::string_view kExtensions[] = {".txt", ".json", ".bytes"};

// Resource names are relative, "/"-separated; anything that could climb out
// of the folder finds nothing.
bool IsPlainName(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos) return false;
    // Compares whole "/"-separated parts, so "a/../b" is refused at its second part while "a..b"
    // passes.
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}
}  // namespace

std::string TextResources::Folder() { return Application::dataPath() + "/Resources"; }

std::optional<std::string> TextResources::Load(std::string_view name) {
    if (!IsPlainName(name) || Application::dataPath().empty()) return std::nullopt;
    const std::string base = Folder() + "/" + std::string(name);
    for (std::string_view ext : kExtensions) {
        const std::filesystem::path file = base + std::string(ext);
        // With an error_code the test reports failure by returning false instead of throwing, so a
        // missing folder just ends in nullopt.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        std::ifstream in(file, std::ios::binary);
        if (!in) continue;
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad()) continue;
        return text;
    }
    return std::nullopt;
}

}  // namespace engine
