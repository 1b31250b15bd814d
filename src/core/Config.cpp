/*
 * Loads the JSON configuration on first use and answers typed lookups from it. Instance creates
 * the object and runs Load once; the getters go through Find, so absent data and absent keys take
 * the same path.
 */
#include "core/Config.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "core/Logman.h"
#include "engine/TextResources.h"

namespace vaskor::core {

namespace {
std::unique_ptr<Config>& Slot() {
    static std::unique_ptr<Config> instance;
    return instance;
}
}  // namespace

Config& Config::Instance() {
    auto& slot = Slot();
    if (!slot) {
        // The slot stays filled even when Load fails, so the resource is not tried again until
        // Destroy.
        slot.reset(new Config());
        slot->Load();
    }
    return *slot;
}

// References obtained from Instance dangle after this.
void Config::Destroy() { Slot().reset(); }

void Config::Load() {
    std::optional<std::string> text = engine::TextResources::Load(FileName);
    if (!text) {
        Logman::LogError("not find config.json");
        return;
    }
    // With exceptions off, bad text yields a discarded value, and `data` is replaced only after
    // the check below.
    nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Logman::LogError("not parse config");
        return;
    }
    *data = std::move(parsed);
}

bool Config::HasData() const { return data->is_object(); }

const nlohmann::json* Config::Find(std::string_view key) const {
    if (!data->is_object()) return nullptr;
    auto it = data->find(key);
    return it == data->end() ? nullptr : &*it;
}

std::string Config::GetString(std::string_view key, std::string_view def) const {
    const nlohmann::json* v = Find(key);
    if (!v || !v->is_string()) return std::string(def);
    return v->get<std::string>();
}

std::optional<bool> Config::GetBool(std::string_view key) const {
    const nlohmann::json* v = Find(key);
    if (!v || !v->is_boolean()) return std::nullopt;
    return v->get<bool>();
}

}  // namespace vaskor::core
