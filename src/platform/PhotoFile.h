#pragma once
// Reading a picked photo's file: at most the photo byte limit.

#include <optional>
#include <string>

namespace vaskor::platform {

// The file's bytes; nothing, with `error` set, for a file that cannot be
// read or is larger than TextureFileUtils::kMaxImageFileBytes.
std::optional<std::string> ReadPhotoFile(const std::string& path, std::string& error);

}  // namespace vaskor::platform
