#pragma once
// The property components of battle-scene elements: what the battle scripts
// read of each element at run time.
//
// Template data (component "data" objects; bag form in UDynObject.h):
//   Vaskor.Tovra.ElementInfo:    {"ElementType": 3, "SerdeValue": {bag}}
//   Vaskor.Tovra.ElementInfo2:   the same and "UseBaseFileds": ["hp", ...]
//   Vaskor.Tovra.UDynObjectComp: {"SerdeValue": {bag}}
// A link to another element is an Objects entry naming that element's
// component: {"$object": "Gate", "$component": "Vaskor.Tovra.ElementInfo"}.

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "animation/elements/UDynObject.h"
#include "engine/Component.h"

namespace vaskor::animation {

// The bag of one placed copy of a template element.
class UDynObjectComp : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.Tovra.UDynObjectComp")
public:
    std::shared_ptr<UDynObject> SerdeValue = std::make_shared<UDynObject>();

    using engine::Component::ApplyTemplateData;
    void ApplyTemplateData(const nlohmann::json& fields, const engine::TemplateScope& scope) override;
};

class ElementInfo : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.Tovra.ElementInfo")
public:
    // Links are followed at most this deep; a longer chain, or a cycle,
    // answers none.
    static constexpr int kMaxLinkDepth = 16;

    int32_t ElementType = 1;
    std::shared_ptr<UDynObject> SerdeValue = std::make_shared<UDynObject>();
    PropertyView PropValues;
    engine::Ref<UDynObjectComp> CacheComp;

    using engine::Component::ApplyTemplateData;
    void ApplyTemplateData(const nlohmann::json& fields, const engine::TemplateScope& scope) override;
    // Rebuilds the view from the bag (a bag that does not convert is logged
    // and the view kept).
    void OnAfterDeserialize() override;

    // Finds the bag of the placed copy on the same object, then reads the
    // view.
    virtual void Init();
    // The value of a property: none when absent or none; for a link to
    // another element, that element's "GID".
    PropValue GetValue(std::string_view name) const;

    // The placed copy's bag when there is one, else the element's own.
    std::shared_ptr<UDynObject> GetSerdeValue() const;
    void SetSerdeValue(std::shared_ptr<UDynObject> bag);

    // PropValues from the bag; on an error the view keeps its content.
    DynError ReadProps();
    // Replaces an existing property's value, in that property's kind, and
    // writes the whole view into the bag. False, with nothing changed, for
    // an unknown name, a value that does not fit the kind, or a view that
    // does not convert.
    bool SetValue(std::string_view name, const PropValue& value);
    // The view into the bag; on an error the bag keeps its content.
    DynError SaveToProps();

protected:
    void Awake() override { Init(); }
    // The raw value GetValue starts from (no link followed), or nullptr.
    virtual const PropValue* Lookup(std::string_view name) const;
    // Logs a conversion that failed while the engine drove the component.
    void LogFailure(const char* step, DynError e) const;
};

// What client code asks of an element that has a template and placed
// copies.
class IUTypeObject {
public:
    virtual ~IUTypeObject() = default;
    virtual const PropertyView& UPropValues() const = 0;
    virtual const PropertyView& UBasePropValues() const = 0;
    virtual PropValue GetUValue(std::string_view name) const = 0;
    virtual bool IsBaseField(std::string_view name) const = 0;
    virtual bool IsSubClass() const = 0;
    virtual void SetUseBaseField(std::string_view name, bool isUseBase) = 0;
};

// An element that separates its template's values (its own bag) from those
// of one placed copy (the UDynObjectComp beside it); the names listed in
// UseBaseFileds follow the template.
class ElementInfo2 : public ElementInfo, public IUTypeObject {
    ENGINE_CLASS("Vaskor.Tovra.ElementInfo2")
public:
    std::vector<std::string> UseBaseFileds;
    std::set<std::string, std::less<>> OverrideSet;
    PropertyView BasePropValues;

    using ElementInfo::ApplyTemplateData;
    void ApplyTemplateData(const nlohmann::json& fields, const engine::TemplateScope& scope) override;
    void OnAfterDeserialize() override { Init(); }
    // Reads the copy's view (or its own without a copy), refills
    // OverrideSet and reads the template's view.
    void Init() override;

    const PropertyView& UPropValues() const override { return PropValues; }
    const PropertyView& UBasePropValues() const override { return BasePropValues; }
    // The raw value from the same view GetValue reads; none when absent.
    PropValue GetUValue(std::string_view name) const override;
    bool IsBaseField(std::string_view name) const override;
    bool IsSubClass() const override { return CacheComp.get() != nullptr; }
    // True adds the name once; false removes every occurrence.
    void SetUseBaseField(std::string_view name, bool isUseBase) override;
    // Both views from their bags (the template's only when there is a
    // copy); each view keeps its content on an error, the first error is
    // answered.
    DynError ReadAllProps();

protected:
    void Awake() override;
    const PropValue* Lookup(std::string_view name) const override;
};

}  // namespace vaskor::animation
