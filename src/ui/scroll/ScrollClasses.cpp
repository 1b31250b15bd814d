/*
 * Registers the scroll components with the engine's component factory, so that objects can be
 * given them by class name.
 */
#include "ui/scroll/ScrollClasses.h"

#include <memory>
#include <string>

#include "engine/ComponentFactory.h"
#include "ui/scroll/CenterOnChild.h"
#include "ui/scroll/DragComponent.h"
#include "ui/scroll/MyDrag.h"
#include "ui/scroll/NormalScrollView.h"
#include "ui/scroll/ScrollController.h"
#include "ui/scroll/ScrollRectLockDerection.h"
#include "ui/scroll/TechScrollRect.h"
#include "ui/scroll/UGUIDragItem.h"
#include "ui/scroll/UIScrollRect.h"

namespace vaskor::ui {

void RegisterScrollClasses() {
    using F = engine::ComponentFactory;
    F::Register<ScrollController>();
    F::RegisterType<BaseScrollView>();  // abstract: found by name, made as a view below
    using View = NormalScrollView<NormalCellInfo>;
    // The concrete view is a template instance, so it is registered under an explicit name with
    // its own maker; `kFactoryName` has to match the name used wherever the view is looked up.
    F::Register(std::string(View::kFactoryName), [] { return std::make_shared<View>(); });
    F::Register<TechScrollRect>();
    F::Register<UIScrollRect>();
    F::Register<ScrollRectLockDerection>();
    F::Register<CenterOnChild>();
    F::Register<DragComponent>();
    F::Register<UGUIDragItem>();
    F::Register<MyDrag>();
}

}  // namespace vaskor::ui
