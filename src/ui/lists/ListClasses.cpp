/*
 * Hands the recycling-list component classes to the engine's component factory, one Register call
 * per type. A new list kind needs its own line here.
 */
#include "ui/lists/ListClasses.h"

#include "engine/ComponentFactory.h"
#include "ui/lists/ExpandIrregularLoopList.h"
#include "ui/lists/ExpandLoopList.h"
#include "ui/lists/ExpandNestLoopList.h"
#include "ui/lists/ExpandTipsLoopList.h"
#include "ui/lists/FlipPageLoopList.h"
#include "ui/lists/NormalLoopList.h"
#include "ui/lists/UILoopList.h"

namespace vaskor::ui {

// Covers the component factory only; the script rows are the business of RegisterListArea, so
// calling one does not replace the other.
void RegisterListClasses() {
    engine::ComponentFactory::Register<UILoopList>();
    engine::ComponentFactory::Register<NormalLoopList>();
    engine::ComponentFactory::Register<ExpandTipsLoopList>();
    engine::ComponentFactory::Register<ExpandLoopList>();
    engine::ComponentFactory::Register<ExpandIrregularLoopList>();
    engine::ComponentFactory::Register<ExpandIrregularProLoopList>();
    engine::ComponentFactory::Register<ExpandNestLoopList>();
    engine::ComponentFactory::Register<FlipPageLoopList>();
}

}  // namespace vaskor::ui
