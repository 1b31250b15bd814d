/*
 * Reads a file's whole text unchanged, in binary mode, and turns a missing or unreadable file into
 * a logged warning and no value.
 */
#include "authoring/JsonUtils.h"

#include <fstream>
#include <system_error>
#include <filesystem>

#include "core/Log.h"

namespace vaskor::tools {

std::optional<std::string> JsonUtils::ReadText(std::string_view path, std::string_view caller) {
    if (path.empty()) {
        core::Log::w("JsonUtils." + std::string(caller) + ": no file given");
        return std::nullopt;
    }
    const std::filesystem::path p{std::string(path)};
    // With the error_code overload a failed lookup answers false instead of throwing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(p, ec)) {
        core::Log::w("JsonUtils." + std::string(caller) + ": '" + std::string(path) + "' is not a readable file");
        return std::nullopt;
    }
    std::ifstream in(p, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A failed open ends here; an empty file passes and gives an empty string.
    if (!in.good() && !in.eof()) {
        core::Log::w("JsonUtils." + std::string(caller) + ": '" + std::string(path) + "' could not be read");
        return std::nullopt;
    }
    return text.str();
}

}  // namespace vaskor::tools
