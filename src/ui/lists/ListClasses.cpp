#include "ui/lists/ListClasses.h"

#include "engine/ComponentFactory.h"
#include "ui/lists/NormalLoopList.h"
#include "ui/lists/UILoopList.h"

namespace vaskor::ui {

void RegisterListClasses() {
    engine::ComponentFactory::Register<UILoopList>();
    engine::ComponentFactory::Register<NormalLoopList>();
}

}  // namespace vaskor::ui
