/*
 * Hands a fixed list of UI component types to the component factory, one Register call per type,
 * in a single function that takes no input and reports no result. It has to run before a template
 * or a by-name AddComponent asks for one of these classes. Putting another component class under
 * the factory's control here takes one more Register line with its type.
 */
#include "engine/ui/UiClasses.h"

#include "engine/ComponentFactory.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/HyperText.h"
#include "engine/ui/HyperTextStyles.h"
#include "engine/ui/Text.h"

namespace engine::ui {

void RegisterUiClasses() {
    using F = ComponentFactory;
    // The rect transform replaces an object's transform when a template names it.
    F::Register<RectTransform>();
    F::Register<Canvas>();
    F::Register<CanvasScaler>();
    F::Register<CanvasGroup>();
    F::Register<GraphicRaycaster>();
    F::Register<EventSystem>();
    F::Register<EventTrigger>();
    F::Register<Image>();
    F::Register<RawImage>();
    F::Register<Text>();
    F::Register<HyperText>();
    F::Register<RectMask2D>();
    F::Register<Mask>();
    F::Register<CanvasRenderer>();
    F::Register<Button>();
    F::Register<Toggle>();
    F::Register<ToggleGroup>();
    F::Register<Slider>();
    F::Register<Scrollbar>();
    F::Register<Dropdown>();
    F::Register<DropdownItem>();
    F::Register<InputField>();
    F::Register<ScrollRect>();
    F::Register<LayoutElement>();
    F::Register<HorizontalLayoutGroup>();
    F::Register<VerticalLayoutGroup>();
    F::Register<ContentSizeFitter>();
    // Style sheets are a kind of bundle content rather than a component, so their decoder is
    // registered by its own call instead of through the factory.
    RegisterHyperTextStylesKind();
}

}  // namespace engine::ui
