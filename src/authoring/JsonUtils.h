#pragma once
// The editor's map-file reader and writer. Neither decodes nor encodes yet:
// the readers read the file's whole text and answer none, the writer
// answers the empty text. A path that is empty or names no readable file
// answers none with a warning; the readers never throw.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vaskor::tools {

struct JsonUtils {
    template <class T>
    static std::shared_ptr<T> GetJson(std::string_view path) {
        ReadText(path, "GetJson");
        return nullptr;
    }
    template <class T>
    static std::optional<std::vector<T>> GetJsonList(std::string_view path) {
        ReadText(path, "GetJsonList");
        return std::nullopt;
    }
    template <class T>
    static std::string ToJson(const T& /*obj*/) {
        return {};
    }

    // The file's whole text; none (warned, naming the caller) for an empty
    // path or a file that cannot be read.
    static std::optional<std::string> ReadText(std::string_view path, std::string_view caller);
};

}  // namespace vaskor::tools
