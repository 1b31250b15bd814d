/*
 * Registers the text components with the engine's ComponentFactory, one call per class.
 */
#include "ui/text/TextClasses.h"

#include "engine/ComponentFactory.h"
#include "ui/text/EmojiUtil.h"
#include "ui/text/OutlineEx.h"
#include "ui/text/TextEllipsis.h"
#include "ui/text/TextGradient.h"
#include "ui/text/TextWidgets.h"
#include "ui/text/ThousandsText.h"
#include "ui/text/WukRichText.h"

namespace vaskor::ui {

// The class is passed as a template argument and no name is given here, so a new text component
// needs its header included above and its own line in this list.
void RegisterTextClasses() {
    using engine::ComponentFactory;
    ComponentFactory::Register<WukRichText>();
    ComponentFactory::Register<WukAssetIdentify>();
    ComponentFactory::Register<OutlineEx>();
    ComponentFactory::Register<TextGradient>();
    ComponentFactory::Register<TextGradientUpDown>();
    ComponentFactory::Register<TextEllipsis>();
    ComponentFactory::Register<ThousandsText>();
    ComponentFactory::Register<TextWriter>();
    ComponentFactory::Register<TextScroll>();
    ComponentFactory::Register<UIFontGarbled>();
    ComponentFactory::Register<GetEmojiCode>();
}

}  // namespace vaskor::ui
