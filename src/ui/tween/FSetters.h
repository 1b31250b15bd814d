#pragma once
// The setter components of the node animations: each takes the values of
// one node and writes them to its own object. A setter fed a value of the
// wrong kind (a vector for a number setter, or the reverse: bad template
// data) logs one error naming itself and skips the value, rather than
// failing in every frame.

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"
#include "engine/ComponentFactory.h"
#include "ui/tween/FNode.h"

namespace engine {
namespace ui {
class CanvasGroup;
class Graphic;
class RectTransform;
}  // namespace ui
}  // namespace engine

namespace vaskor::ui {

enum class FSetterType : int32_t { ScaleSetter = 0, UIAlphaSetter = 1, PositionSetter = 2, UISizeSetter = 3, ActiveSetter = 4 };
// The component class name of a setter type, empty for another value.
std::string_view FSetterClassName(int32_t type);

class FSetterBase : public engine::MonoBehaviour, public IFSetter {
public:
    void OnSet(const FValue& value) final;
    // Wrong-kind values skipped so far (logged once).
    int rejected() const { return rejected_; }

protected:
    virtual bool WantsVector() const { return false; }
    virtual void SetNumber(float) {}
    virtual void SetVector(engine::Vector3) {}

private:
    int rejected_ = 0;
};

class ScaleSetter final : public FSetterBase {
    ENGINE_CLASS("Game.UI.Animation.ScaleSetter")
protected:
    void SetNumber(float x) override;
};

// The alpha of the object's canvas group when it has one, else its
// graphic's colour alpha; both looked up when it wakes.
class UIAlphaSetter final : public FSetterBase {
    ENGINE_CLASS("Game.UI.Animation.UIAlphaSetter")
protected:
    void Awake() override;
    void SetNumber(float a) override;

private:
    engine::Ref<engine::ui::CanvasGroup> group_;
    engine::Ref<engine::ui::Graphic> graphic_;
};

class PositionSetter final : public FSetterBase {
    ENGINE_CLASS("Game.UI.Animation.PositionSetter")
public:
    enum class SetType : int32_t { UI_LOCAL_X = 0, UI_LOCAL_Y = 1, WorldVec3 = 2 };
    SetType setType = SetType::WorldVec3;
    void ApplyTemplateData(const nlohmann::json& j) override;

protected:
    bool WantsVector() const override { return setType == SetType::WorldVec3; }
    void SetNumber(float v) override;
    void SetVector(engine::Vector3 v) override;
};

class UISizeSetter final : public FSetterBase {
    ENGINE_CLASS("Game.UI.Animation.UISizeSetter")
public:
    enum class SetType : int32_t { Set_X = 0, Set_Y = 1 };
    SetType setType = SetType::Set_X;
    void ApplyTemplateData(const nlohmann::json& j) override;

protected:
    void SetNumber(float v) override;
};

// v >= 1 activates, v <= 0 deactivates, anything between changes nothing.
class ActiveSetter final : public FSetterBase {
    ENGINE_CLASS("Game.UI.Animation.ActiveSetter")
protected:
    void SetNumber(float v) override;
};

void RegisterFSetterClasses();

}  // namespace vaskor::ui
