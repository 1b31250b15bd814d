#pragma once
// Shader property ids and the global shader values that every material sees
// unless it sets its own: floats, vectors, colours, matrices and textures by
// property, and global keywords.
//
// Property ids are process-wide and stable for the run: the first
// PropertyToID of a name assigns the next id. Floats and integers share one
// slot per property, as do colours and vectors (a colour reads back as the
// vector (r, g, b, a) and the other way round). A texture is held as a weak
// handle: a destroyed texture reads as none.
//
// ShaderPropertyStore is the value store itself, so per-object property sets
// can reuse it. Main thread only.

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

struct ShaderProperty {
    // Id of a property name; the same name always answers the same id.
    static int ToID(std::string_view name);
    // Name of an id; empty for an id never handed out.
    static std::string Name(int id);
};

class ShaderPropertyStore {
public:
    enum class Kind : uint8_t { Float, Vector, Matrix, Texture };

    void SetFloat(int id, float v);
    void SetInt(int id, int v) { SetFloat(id, static_cast<float>(v)); }
    void SetVector(int id, Vector4 v);
    void SetColor(int id, Color c) { SetVector(id, {c.r, c.g, c.b, c.a}); }
    void SetMatrix(int id, const Matrix4x4& m);
    void SetTexture(int id, Object* texture);

    // Unset properties read as 0, the zero vector, clear black, identity and none.
    float GetFloat(int id) const;
    int GetInt(int id) const { return static_cast<int>(GetFloat(id)); }
    Vector4 GetVector(int id) const;
    Color GetColor(int id) const;
    Matrix4x4 GetMatrix(int id) const;
    Object* GetTexture(int id) const;
    bool Has(int id) const { return values_.count(id) != 0; }
    bool Has(int id, Kind kind) const;

    void Remove(int id) { values_.erase(id); }
    void Clear() { values_.clear(); }
    size_t size() const { return values_.size(); }

private:
    struct Value {
        Kind kind = Kind::Float;
        Vector4 v;  // float in v.x
        Matrix4x4 m;
        Ref<Object> tex;
    };
    std::unordered_map<int, Value> values_;
};

struct ShaderGlobals {
    static int PropertyToID(std::string_view name) { return ShaderProperty::ToID(name); }

    static void SetGlobalFloat(int id, float v);
    static void SetGlobalFloat(std::string_view name, float v) { SetGlobalFloat(PropertyToID(name), v); }
    static void SetGlobalInt(int id, int v);
    static void SetGlobalInt(std::string_view name, int v) { SetGlobalInt(PropertyToID(name), v); }
    static void SetGlobalVector(int id, Vector4 v);
    static void SetGlobalVector(std::string_view name, Vector4 v) { SetGlobalVector(PropertyToID(name), v); }
    static void SetGlobalColor(int id, Color c);
    static void SetGlobalColor(std::string_view name, Color c) { SetGlobalColor(PropertyToID(name), c); }
    static void SetGlobalMatrix(int id, const Matrix4x4& m);
    static void SetGlobalMatrix(std::string_view name, const Matrix4x4& m) { SetGlobalMatrix(PropertyToID(name), m); }
    static void SetGlobalTexture(int id, Object* texture);
    static void SetGlobalTexture(std::string_view name, Object* texture) { SetGlobalTexture(PropertyToID(name), texture); }

    static float GetGlobalFloat(int id);
    static float GetGlobalFloat(std::string_view name) { return GetGlobalFloat(PropertyToID(name)); }
    static int GetGlobalInt(int id);
    static int GetGlobalInt(std::string_view name) { return GetGlobalInt(PropertyToID(name)); }
    static Vector4 GetGlobalVector(int id);
    static Vector4 GetGlobalVector(std::string_view name) { return GetGlobalVector(PropertyToID(name)); }
    static Color GetGlobalColor(int id);
    static Color GetGlobalColor(std::string_view name) { return GetGlobalColor(PropertyToID(name)); }
    static Matrix4x4 GetGlobalMatrix(int id);
    static Matrix4x4 GetGlobalMatrix(std::string_view name) { return GetGlobalMatrix(PropertyToID(name)); }
    static Object* GetGlobalTexture(int id);
    static Object* GetGlobalTexture(std::string_view name) { return GetGlobalTexture(PropertyToID(name)); }

    static void EnableKeyword(std::string_view keyword);
    static void DisableKeyword(std::string_view keyword);
    static bool IsKeywordEnabled(std::string_view keyword);
    static const std::set<std::string, std::less<>>& enabledKeywords();

    // Highest shader level of detail any shader may use (quality tiers set
    // 200 / 300 / 500); unlimited until set.
    static int globalMaximumLOD();
    static void set_globalMaximumLOD(int lod);

    static const ShaderPropertyStore& values();
    // Every value and keyword forgotten and the LOD limit lifted (the engine
    // does this at shutdown); property ids stay.
    static void Clear();
};

}  // namespace engine
