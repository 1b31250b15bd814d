/*
 * Applies node values to the component's own object as scale, alpha, position, size or active
 * state. A node calls OnSet, which drops empty values, compares the kind with WantsVector and
 * passes the rest to SetNumber or SetVector. The setType from the template data picks the axis,
 * and for positions it also decides whether numbers or vectors are accepted.
 */
#include "ui/tween/FSetters.h"

#include <nlohmann/json.hpp>

#include "engine/Console.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace vaskor::ui {

std::string_view FSetterClassName(int32_t type) {
    switch (static_cast<FSetterType>(type)) {
        case FSetterType::ScaleSetter: return ScaleSetter::kClassName;
        case FSetterType::UIAlphaSetter: return UIAlphaSetter::kClassName;
        case FSetterType::PositionSetter: return PositionSetter::kClassName;
        case FSetterType::UISizeSetter: return UISizeSetter::kClassName;
        case FSetterType::ActiveSetter: return ActiveSetter::kClassName;
    }
    return {};
}

void FSetterBase::OnSet(const FValue& value) {
    const bool vector = value.kind == FValue::Kind::Vector;
    // Has to come before the value is passed on: None carries number 0, so a finishing Parallel
    // would otherwise make an ActiveSetter switch its object off.
    if (value.kind == FValue::Kind::None) return;  // composites finish with no value
    if (vector != WantsVector()) {
        if (rejected_++ == 0)
            engine::Debug::LogError(std::string(ClassName()) + " on " + gameObject()->name() + " takes " +
                                    (WantsVector() ? "vectors" : "numbers") + ", not " +
                                    (vector ? "vectors" : "numbers") + ": the node's values are skipped");
        return;
    }
    if (vector) SetVector(value.vector);
    else SetNumber(value.number);
}

void ScaleSetter::SetNumber(float x) { transform()->SetLocalScale({x, x, x}); }

void UIAlphaSetter::Awake() {
    group_ = engine::Ref<engine::ui::CanvasGroup>(GetComponent<engine::ui::CanvasGroup>());
    graphic_ = engine::Ref<engine::ui::Graphic>(GetComponent<engine::ui::Graphic>());
}

void UIAlphaSetter::SetNumber(float a) {
    if (auto* g = group_.get()) {
        g->alpha = a;
    } else if (auto* gr = graphic_.get()) {
        // The whole colour is read and written back so that red, green and blue keep their values.
        engine::Color c = gr->color();
        c.a = a;
        gr->set_color(c);
    }
}

namespace {
// A missing key, a non-integer such as 1.0 or a value such as 3 leaves `out` as it was.
template <class E>
void ReadSetType(const nlohmann::json& j, E& out) {
    if (auto it = j.find("setType"); it != j.end() && it->is_number_integer()) {
        const int v = it->get<int>();
        if (v >= 0 && v <= 2) out = static_cast<E>(v);
    }
}
}  // namespace

void PositionSetter::ApplyTemplateData(const nlohmann::json& j) {
    if (j.is_object()) ReadSetType(j, setType);
}

void PositionSetter::SetNumber(float v) {
    auto* rt = dynamic_cast<engine::ui::RectTransform*>(transform());
    if (!rt) return;
    // Reading the current position first keeps the other axis, so one setter can drive x while
    // another drives y.
    engine::Vector2 p = rt->anchoredPosition();
    (setType == SetType::UI_LOCAL_X ? p.x : p.y) = v;
    rt->SetAnchoredPosition(p);
}

void PositionSetter::SetVector(engine::Vector3 v) { transform()->SetLocalPosition(v); }

void UISizeSetter::ApplyTemplateData(const nlohmann::json& j) {
    if (!j.is_object()) return;
    ReadSetType(j, setType);
    // The shared reader lets 2 through, which this enum does not have; it becomes Set_X.
    if (static_cast<int>(setType) > 1) setType = SetType::Set_X;
}

void UISizeSetter::SetNumber(float v) {
    auto* rt = dynamic_cast<engine::ui::RectTransform*>(transform());
    if (!rt) return;
    engine::Vector2 s = rt->sizeDelta();
    (setType == SetType::Set_X ? s.x : s.y) = v;
    rt->SetSizeDelta(s);
}

void ActiveSetter::SetNumber(float v) {
    engine::GameObject* go = gameObject();
    // The activeSelf checks call SetActive just on a change. A node going from 0 to 1 passes 0.5
    // without effect and switches the object on at 1.
    if (v >= 1 && !go->activeSelf()) go->SetActive(true);
    else if (v <= 0 && go->activeSelf()) go->SetActive(false);
}

// Covers the classes FSetterClassName can return; a new setter type needs an entry in both.
void RegisterFSetterClasses() {
    engine::ComponentFactory::Register<ScaleSetter>();
    engine::ComponentFactory::Register<UIAlphaSetter>();
    engine::ComponentFactory::Register<PositionSetter>();
    engine::ComponentFactory::Register<UISizeSetter>();
    engine::ComponentFactory::Register<ActiveSetter>();
}

}  // namespace vaskor::ui
