/*
 * Fills the battle-scene components from their template data. Plain numbers go through the field
 * readers straight into the members, references pass through ReadRef, and curves read themselves.
 * A bad reference or curve is logged with the owner's name, and the remaining fields are still
 * read.
 */
#include "animation/elements/SceneElementTags.h"

#include <nlohmann/json.hpp>

#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"

namespace vaskor::animation {

using core::Log;

namespace f = engine::fields;

namespace {

std::string TagOwnerName(const engine::Component& c) { return c.gameObject() ? c.gameObject()->name() : c.name(); }

// A reference field into `out` when present; a malformed one is logged and
// leaves `out` alone.
template <class T>
void ReadRef(const nlohmann::json& fields, const char* key, engine::Ref<T>& out, const engine::TemplateScope& scope,
             const engine::Component& owner) {
    if (!fields.is_object() || !fields.contains(key)) return;
    engine::Ref<engine::Object> o;
    std::string error;
    if (!f::ReadObject(fields, key, o, scope, error)) {
        Log::e("{0} on {1}: {2} not taken: {3}", std::string(owner.ClassName()), TagOwnerName(owner), key, error);
        return;
    }
    // An object that was read but is not a T ends up as an empty reference, with no log line;
    // `out` does not keep its old value in that case.
    out = engine::Ref<T>(dynamic_cast<T*>(o.get()));
}

}  // namespace

void Tovra3Collider::ApplyTemplateData(const nlohmann::json& fields, const engine::TemplateScope& scope) {
    f::ReadInt(fields, "GID", GID);
    f::ReadInt(fields, "Type", Type);
    ReadRef(fields, "Collider", Collider, scope, *this);
}

void WarCurve::ApplyTemplateData(const nlohmann::json& fields) {
    // Pairs each key with its member, so one bad curve is logged by key and the other is still
    // read.
    for (auto [key, curve] : {std::pair{"curveGO", &curveGO}, std::pair{"curveBack", &curveBack}}) {
        auto it = fields.find(key);
        if (it != fields.end() && !curve->Read(*it))
            Log::e("WarCurve on {0}: {1} is not a curve", TagOwnerName(*this), key);
    }
}

void SoldierToolData::ApplyTemplateData(const nlohmann::json& fields, const engine::TemplateScope& scope) {
    f::ReadInt(fields, "hang", hang);
    f::ReadInt(fields, "lie", lie);
    f::ReadFloat(fields, "sizeX", sizeX);
    f::ReadFloat(fields, "sizeZ", sizeZ);
    f::ReadFloat(fields, "scale", scale);
    f::ReadFloat(fields, "gapX", gapX);
    f::ReadFloat(fields, "gapZ", gapZ);
    // Both targets are plain engine::Object references, so ReadRef's cast accepts whatever kind of
    // object the template names.
    ReadRef(fields, "obj", obj, scope, *this);
    ReadRef(fields, "objAni", objAni, scope, *this);
}

}  // namespace vaskor::animation
