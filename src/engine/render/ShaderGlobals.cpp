/*
 * Holds the process-wide shader values, keywords and LOD limit, and implements the property store
 * behind them. The static calls of ShaderGlobals forward to one store, one keyword set and one
 * integer, each a function-local static built on first use. Values are keyed by the ids that
 * ShaderProperty hands out, and Clear resets all three holders but leaves those ids alone.
 */
#include "engine/render/ShaderGlobals.h"

#include <limits>

#include "engine/MaterialProperties.h"
#include "engine/render/RenderState.h"

namespace engine {
namespace {

ShaderPropertyStore& Globals() {
    render_detail::EnsureHooks();  // so that shutdown forgets the values
    static ShaderPropertyStore s;
    return s;
}

std::set<std::string, std::less<>>& Keywords() {
    render_detail::EnsureHooks();
    static std::set<std::string, std::less<>> k;
    return k;
}

// Installs no shutdown hook itself: reading the default leaves nothing to reset, so the setter
// does it.
int& MaxLod() {
    static int lod = std::numeric_limits<int>::max();
    return lod;
}

}  // namespace

// One numbering for materials, blocks, command buffers and globals.
int ShaderProperty::ToID(std::string_view name) { return shader_property::ToId(name); }

std::string ShaderProperty::Name(int id) { return shader_property::NameOf(id); }

// ---------------------------------------------------------------- store

void ShaderPropertyStore::SetFloat(int id, float v) {
    // Creates the entry or takes over the existing one. An id holds one value of one kind, so
    // setting a float on a texture's id replaces the texture.
    Value& x = values_[id];
    x.kind = Kind::Float;
    x.v = {v, 0, 0, 0};
    // Drops the handle left from an earlier texture value.
    x.tex.reset();
}

void ShaderPropertyStore::SetVector(int id, Vector4 v) {
    Value& x = values_[id];
    x.kind = Kind::Vector;
    x.v = v;
    x.tex.reset();
}

void ShaderPropertyStore::SetMatrix(int id, const Matrix4x4& m) {
    Value& x = values_[id];
    x.kind = Kind::Matrix;
    x.m = m;
    x.tex.reset();
}

void ShaderPropertyStore::SetTexture(int id, Object* texture) {
    Value& x = values_[id];
    x.kind = Kind::Texture;
    // Old numbers may stay in v and m; the getters check the kind first, so they are never read as
    // this value.
    x.tex = Ref<Object>(texture);
}

float ShaderPropertyStore::GetFloat(int id) const {
    auto it = values_.find(id);
    // The kind must match exactly: an id last set as a vector reads as 0 here, not as its x.
    return it != values_.end() && it->second.kind == Kind::Float ? it->second.v.x : 0.0f;
}

Vector4 ShaderPropertyStore::GetVector(int id) const {
    auto it = values_.find(id);
    return it != values_.end() && it->second.kind == Kind::Vector ? it->second.v : Vector4{};
}

Color ShaderPropertyStore::GetColor(int id) const {
    auto it = values_.find(id);
    if (it == values_.end() || it->second.kind != Kind::Vector) return Color::clear();
    const Vector4& v = it->second.v;
    return {v.x, v.y, v.z, v.w};
}

Matrix4x4 ShaderPropertyStore::GetMatrix(int id) const {
    auto it = values_.find(id);
    return it != values_.end() && it->second.kind == Kind::Matrix ? it->second.m : Matrix4x4::identity();
}

Object* ShaderPropertyStore::GetTexture(int id) const {
    auto it = values_.find(id);
    return it != values_.end() && it->second.kind == Kind::Texture ? it->second.tex.get() : nullptr;
}

// Tells a stored value from a default. A texture entry remains after its texture is destroyed, so
// this can be true while GetTexture gives none.
bool ShaderPropertyStore::Has(int id, Kind kind) const {
    auto it = values_.find(id);
    return it != values_.end() && it->second.kind == kind;
}

// ---------------------------------------------------------------- globals

void ShaderGlobals::SetGlobalFloat(int id, float v) { Globals().SetFloat(id, v); }
// Stored as a float, so whole numbers are exact up to 16777216; 16777217 reads back as 16777216.
void ShaderGlobals::SetGlobalInt(int id, int v) { Globals().SetInt(id, v); }
void ShaderGlobals::SetGlobalVector(int id, Vector4 v) { Globals().SetVector(id, v); }
void ShaderGlobals::SetGlobalColor(int id, Color c) { Globals().SetColor(id, c); }
void ShaderGlobals::SetGlobalMatrix(int id, const Matrix4x4& m) { Globals().SetMatrix(id, m); }
void ShaderGlobals::SetGlobalTexture(int id, Object* texture) { Globals().SetTexture(id, texture); }
float ShaderGlobals::GetGlobalFloat(int id) { return Globals().GetFloat(id); }
// The cast drops the fraction: a global float of 2.7 reads as 2.
int ShaderGlobals::GetGlobalInt(int id) { return Globals().GetInt(id); }
Vector4 ShaderGlobals::GetGlobalVector(int id) { return Globals().GetVector(id); }
Color ShaderGlobals::GetGlobalColor(int id) { return Globals().GetColor(id); }
Matrix4x4 ShaderGlobals::GetGlobalMatrix(int id) { return Globals().GetMatrix(id); }
Object* ShaderGlobals::GetGlobalTexture(int id) { return Globals().GetTexture(id); }

void ShaderGlobals::EnableKeyword(std::string_view keyword) {
    // An empty keyword is ignored, and enabling one twice keeps a single entry, so one
    // DisableKeyword turns it off.
    if (!keyword.empty()) Keywords().emplace(keyword);
}

void ShaderGlobals::DisableKeyword(std::string_view keyword) {
    auto& k = Keywords();
    // The set's transparent comparison finds a string_view without building a string; erasing then
    // goes by iterator.
    if (auto it = k.find(keyword); it != k.end()) k.erase(it);
}

bool ShaderGlobals::IsKeywordEnabled(std::string_view keyword) { return Keywords().find(keyword) != Keywords().end(); }
const std::set<std::string, std::less<>>& ShaderGlobals::enabledKeywords() { return Keywords(); }
// A reference to the live store, not a snapshot: later SetGlobal calls and Clear show through it.
const ShaderPropertyStore& ShaderGlobals::values() { return Globals(); }

int ShaderGlobals::globalMaximumLOD() { return MaxLod(); }
void ShaderGlobals::set_globalMaximumLOD(int lod) {
    render_detail::EnsureHooks();
    MaxLod() = lod;
}

void ShaderGlobals::Clear() {
    Globals().Clear();
    Keywords().clear();
    MaxLod() = std::numeric_limits<int>::max();
}

}  // namespace engine
