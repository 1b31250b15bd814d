/*
 * Keeps one process-wide map in a function-local static, inside an optional that tells "not
 * initialised" from "empty". AddShader creates the map itself if Init has not run, while Find
 * refuses until it exists. Clear leaves the map initialised, so a later Init is still refused;
 * Reset makes Init possible again.
 */
#include "content/ShaderHelper.h"

#include "core/Logman.h"

namespace vaskor::content {

using core::Logman;

std::optional<std::map<std::string, ShaderHelper::Entry, std::less<>>>& ShaderHelper::Map() {
    static std::optional<std::map<std::string, Entry, std::less<>>> m;
    return m;
}

bool ShaderHelper::IsInit() { return Map().has_value(); }

void ShaderHelper::Init(int /*capacity: a tree map needs no room*/) {
    if (Map()) {
        Logman::LogError("ShaderHelper 已经被初始化！");
        return;
    }
    Map().emplace();
}

void ShaderHelper::AddShader(engine::Shader* shader) {
    if (!engine::IsAlive(shader)) {
        Logman::LogError("添加shader失败，shader为空！");
        return;
    }
    if (!Map()) Map().emplace();
    auto& m = *Map();
    // The first shader under a name wins; its entry holds the name until Clear or Reset.
    if (m.count(shader->name())) {
        Logman::LogErrorFormat("添加shader失败，已经包含名为 {0} 的shader！", shader->name());
        return;
    }
    m.emplace(shader->name(), Entry{engine::Ref<engine::Shader>(shader), engine::Share(shader)});
}

engine::Shader* ShaderHelper::Find(std::string_view shaderName) {
    if (shaderName.empty()) {
        Logman::LogError("查找shader失败，shader名为空！");
        return nullptr;
    }
    if (!Map()) {
        Logman::LogError("查找shader失败，ShaderHelper未被初始化！");
        return nullptr;
    }
    auto it = Map()->find(shaderName);
    // An entry whose ref yields null is reported like a missing name, so callers have one null
    // case to handle.
    if (it != Map()->end())
        if (engine::Shader* s = it->second.ref.get()) return s;
    Logman::LogErrorFormat("未找到名为 {0} 的shader", shaderName);
    return nullptr;
}

void ShaderHelper::Clear() {
    if (Map()) Map()->clear();
}

void ShaderHelper::Reset() { Map().reset(); }

}  // namespace vaskor::content
