#pragma once
// Built-in text resources of the build (the engine's resource folder, text
// assets only). A resource is named without its extension; the headless
// engine keeps them as plain files under "<dataPath>/Resources/":
//   <dataPath>/Resources/<name>.txt, then .json, then .bytes
// The first file that exists is the resource; its bytes are the text. No file
// means no resource (nullopt) — there is no other source of built-in texts.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct TextResources {
    // The resource's whole text, or nullopt when the build carries none of
    // that name (also for names that would leave the resource folder).
    static std::optional<std::string> Load(std::string_view name);
    // "<dataPath>/Resources"
    static std::string Folder();
};

}  // namespace engine
