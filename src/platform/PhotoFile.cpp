/*
 * Loads a whole image file into a string for the caller, checking its size first so that an
 * oversized file is refused before memory is taken for it.
 */
#include "platform/PhotoFile.h"

#include <filesystem>
#include <fstream>

#include "platform/TextureFileUtils.h"

namespace vaskor::platform {

std::optional<std::string> ReadPhotoFile(const std::string& path, std::string& error) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        error = "cannot read \"" + path + "\"";
        return std::nullopt;
    }
    if (size > TextureFileUtils::kMaxImageFileBytes) {
        error = "\"" + path + "\" is larger than " + std::to_string(TextureFileUtils::kMaxImageFileBytes) + " bytes";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::string bytes;
    bytes.resize(static_cast<size_t>(size));
    // A file that shrank since the size check fails here; an empty one reads zero bytes and
    // succeeds.
    if (!in || !in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        error = "cannot read \"" + path + "\"";
        return std::nullopt;
    }
    return bytes;
}

}  // namespace vaskor::platform
