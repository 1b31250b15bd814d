#pragma once
// The client's shaders by name, filled once at launch from the content bundle
// "shader" (the shader warm-up step). Every user takes its shaders from here;
// a refusal is an error log and the caller gets none. Main thread only.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Assets.h"
#include "engine/Object.h"

namespace vaskor::content {

class ShaderHelper {
public:
    static void Init(int capacity);
    static void AddShader(engine::Shader* shader);
    static engine::Shader* Find(std::string_view shaderName);
    static void Clear();
    static bool IsInit();
    // Drops the map: back to the state of a fresh process, before Init
    // (test fixtures; nothing in the client calls it).
    static void Reset();

private:
    struct Entry {
        engine::Ref<engine::Shader> ref;
        std::shared_ptr<engine::Shader> keep;  // keeps it from the unused-asset sweep
    };
    static std::optional<std::map<std::string, Entry, std::less<>>>& Map();
};

}  // namespace vaskor::content
