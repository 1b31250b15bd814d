// What scripts see of render quality.
//
//   local Q = Vaskor.Quality.Runtime
//   local qm = Q.QualityManager.Instance
//   qm:SwitchPresetLevel(Q.EQualityPresetLevel.Low)
//   qm.PresetLevel, qm.RecommendLevel                 -- numbers, read only
//   qm:SwitchRecommendLevel(level)  qm:SwitchFeatureLevel(feature, level)
//   qm:GetFeatureQualityLevel(feature) -> number
//   qm:GetQualityConfigByFeatureType(feature) -> QualityConfig or nil
//   Q.QualityManager.GetPresetLevels() -> list of numbers (Low .. Custom)
//   qm.ConfigMap -> {[feature] = QualityConfig}, nil before a configuration
//                   was read; assigning a table of that form replaces it
//   qm.Configs   -> QualityConfigs (its Configs list) or nil
//
// Enumerations are tables of numbers; records are shared with the manager,
// so writing a field of a QualityConfig changes the manager's record.

#include "render/lua_render.h"

#include <utility>
#include <vector>

#include "render/EffectHelpers.h"
#include "render/QualityFeatureUnitBase.h"
#include "render/QualityManager.h"
#include "render/effects/lua_effects.h"

namespace vaskor::render {
namespace {

// The feature map as a script table keyed by feature value.
struct ConfigMapTable {
    // Tells a missing map from an empty one: false is pushed as nil, true without entries as an
    // empty table.
    bool present = false;
    // The pointers are shared, so a record in here is the manager's own and not a copy. If two
    // entries have the same key, the later one wins when the table is pushed.
    std::vector<std::pair<int32_t, std::shared_ptr<QualityConfig>>> entries;
};

}  // namespace
}  // namespace vaskor::render

namespace engine::lua {
// Both specialisations must stay above RegisterRenderArea, because C++ requires an explicit
// specialisation to be declared before the first use that would instantiate the template.
template <>
struct HasOwnStack<vaskor::render::ConfigMapTable> : std::true_type {};
template <>
struct Stack<vaskor::render::ConfigMapTable> {
    using T = vaskor::render::ConfigMapTable;
    using P = std::shared_ptr<vaskor::render::QualityConfig>;
    // Looks at the outer type only; keys and values are checked while Get walks the table.
    static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TTABLE; }
    static T Get(lua_State* L, int i) {
        T out;
        out.present = true;
        // A negative index counts from the top of the stack, which moves with the pushes below, so
        // it is made absolute first: with five values on the stack, -1 becomes 5.
        i = i < 0 ? lua_gettop(L) + i + 1 : i;
        // A nil key tells lua_next to start at the first entry.
        lua_pushnil(L);
        while (lua_next(L, i) != 0) {
            int32_t key = 0;
            // The key must really be a number. A string key such as "3" is refused, although
            // lua_tonumber alone would convert it.
            const bool ok = lua_type(L, -2) == LUA_TNUMBER && ToInteger(lua_tonumber(L, -2), key) && Stack<P>::Is(L, -1);
            if (!ok) {
                // Drops key and value so that the stack is as it was on entry. The throw also
                // discards the entries read so far, so the setter never sees half a map.
                lua_pop(L, 2);
                throw ScriptError("ConfigMap: keys must be feature numbers and values QualityConfig records");
            }
            out.entries.emplace_back(key, Stack<P>::Get(L, -1));
            // Removes the value but keeps the key, which lua_next needs to find the next entry.
            lua_pop(L, 1);
        }
        return out;
    }
    static void Push(lua_State* L, const T& t) {
        if (!t.present) return lua_pushnil(L);
        lua_createtable(L, 0, static_cast<int>(t.entries.size()));
        for (const auto& [key, c] : t.entries) {
            Stack<P>::Push(L, c);
            // Pops the record and stores it in the table, which lies just below it at -2.
            lua_rawseti(L, -2, key);
        }
    }
};
}  // namespace engine::lua

namespace vaskor::render {

using namespace engine::lua;

// The singleton base is described before QualityManager, which names it as its base class.
// Enumeration and record rows follow, then the effect classes.
void RegisterRenderArea(Registry& r) {
    using M = QualityManager;
    // Instance is bound on the base only; QualityManager.Instance reaches it through inheritance.
    r.Class<core::Singleton<M>>("Vaskor.Core.Runtime.Singleton_Vaskor_Quality_Runtime_QualityManager")
        .Static("Instance", [] { return &M::Instance(); });

    // The levels have getters and no setters, so scripts change them through the Switch methods.
    // Register and Remove accept an engine object and narrow it with dynamic_cast, so an object of
    // another class arrives as null. Methods without a manager parameter, such as GetPresetLevels,
    // are called with a dot.
    r.Class<M, core::Singleton<M>>("Vaskor.Quality.Runtime.QualityManager")
        .Property("PresetLevel", [](M& m) { return m.PresetLevel(); })
        .Property("RecommendLevel", [](M& m) { return m.RecommendLevel(); })
        .Property("ConfigFilePath", [](M&) { return std::string(M::ConfigFilePath); })
        .Property(
            "ConfigMap",
            [](M& m) {
                // Each read builds a new table. Adding or removing a key in it leaves the
                // manager's map alone until the table is assigned back, while a write to a
                // record's field takes effect at once.
                ConfigMapTable t;
                t.present = m.HasConfigMap();
                for (const auto& c : m.Records()) t.entries.emplace_back(static_cast<int32_t>(c->Feature), c);
                return t;
            },
            [](M& m, ConfigMapTable t) { m.SetConfigMap(t.entries); })
        .Property(
            "Configs", [](M& m) { return m.Configs(); },
            [](M& m, std::shared_ptr<QualityConfigs> c) { m.SetConfigs(std::move(c)); })
        .Method("ReadConfig", &M::ReadConfig)
        .Method("SwitchPresetLevel", [](M& m, EQualityPresetLevel l) { m.SwitchPresetLevel(l); })
        .Method("SwitchRecommendLevel", [](M& m, EQualityPresetLevel l) { m.SwitchRecommendLevel(l); })
        .Method("SwitchFeatureLevel", [](M& m, EQualityFeature f, int32_t l) { m.SwitchFeatureLevel(f, l); })
        .Method("GetQualityConfigByFeatureType", [](M& m, EQualityFeature f) { return m.GetQualityConfigByFeatureType(f); })
        .Method("GetFeatureQualityLevel", [](M& m, EQualityFeature f) { return m.GetFeatureQualityLevel(f); })
        .Method("Register", [](M& m, engine::Object* unit) { m.Register(dynamic_cast<QualityFeatureUnitBase*>(unit)); })
        .Method("Remove", [](M& m, engine::Object* unit) { m.Remove(dynamic_cast<QualityFeatureUnitBase*>(unit)); })
        .Method("Reset", &M::Reset)
        .Method("GetPresetLevels", [] { return M::GetPresetLevels(); })
        .Method("GetFeatureLevel", [](EQualityFeature f, int32_t d) { return M::GetFeatureLevel(f, d); })
        .Method("SaveFeatureLevel", [](EQualityFeature f, int32_t l, bool save) { M::SaveFeatureLevel(f, l, save); })
        .Method("GetPrefsKey", [](EQualityFeature f) { return M::GetPrefsKey(f); });

    struct EQualityFeatureValues {};  // an enumeration: a table of its values
    auto features = r.Class<EQualityFeatureValues>("Vaskor.Quality.Runtime.EQualityFeature");
    features.info()->staticOnly = true;
    // The upper bound is written by hand, so a feature numbered above 10 stays invisible to
    // scripts until the loop is widened. Each getter captures v by value, as it runs after the
    // loop has ended.
    for (int32_t v = 0; v <= 10; ++v)
        features.Static(QualityFeatureName(static_cast<EQualityFeature>(v)), [v] { return v; });

    struct EQualityPresetLevelValues {};
    auto presets = r.Class<EQualityPresetLevelValues>("Vaskor.Quality.Runtime.EQualityPresetLevel");
    presets.info()->staticOnly = true;
    // Starts at -1, so the table has six entries, one of them negative.
    for (int32_t v = -1; v <= 4; ++v)
        presets.Static(QualityPresetLevelName(static_cast<EQualityPresetLevel>(v)), [v] { return v; });

    r.Class<QualityConfigs>("Vaskor.Quality.Runtime.QualityConfigs")
        .Constructor<>()
        .Field("Configs", &QualityConfigs::Configs);

    r.Class<QualityConfig>("Vaskor.Quality.Runtime.QualityConfig")
        .Constructor<>()
        .Field("Name", &QualityConfig::Name)
        .Field("ShowName", &QualityConfig::ShowName)
        .Field("Levels", &QualityConfig::Levels)
        .Field("CanSetting", &QualityConfig::CanSetting)
        .Field("Feature", &QualityConfig::Feature)
        .Field("Preset", &QualityConfig::Preset)
        .Field("CurrentLevel", &QualityConfig::CurrentLevel)
        .Field("IsSupported", &QualityConfig::IsSupported);

    // These add script rows only; the factory registrations of RegisterEffectHelperComponents need
    // their own call.
    RegisterEffectScripts(r);
    RegisterEffectHelpersArea(r);
}

}  // namespace vaskor::render
