// libFuzzer target: any bytes as a chat line (UTF-8, as scripts pass it):
// through the tag parser, with and without tags enabled, then set on a
// rich-text graphic under a canvas, which cuts, parses and lays it out and
// runs a frame. Built by scripts/fuzz.sh.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "FuzzEngine.h"
#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/TextUnits.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "ui/text/WukRichText.h"
#include "ui/text/WukRichTextParser.h"

using vaskor::ui::WukRichText;
using vaskor::ui::WukRichTextParser;

namespace {

WukRichText* Graphic() {
    static WukRichText* rich = [] {
        vaskor::fuzz::ScratchDir();
        engine::Screen::Set(1920, 1080, 320);
        engine::GameObject* canvas = engine::ui::CreateUIObject("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        engine::GameObject* go = engine::ui::CreateUIObject("Chat", canvas->transform());
        engine::ui::GetRectTransform(go)->SetSizeDelta({400, 200});
        auto* r = go->AddComponent<WukRichText>();
        r->set_font(static_cast<engine::ui::Font*>(engine::KeepAsset(std::make_shared<engine::ui::Font>("Chat"))));
        r->set_maxChars(2000);
        engine::Engine::Tick();
        return r;
    }();
    return rich;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::u16string units = engine::Utf8ToUtf16(text);
    WukRichTextParser parser;
    for (bool tags : {true, false}) {
        WukRichTextParser::Result r;
        parser.Parse(units, {"Emote/{0}.png", "Anim/{0}.prefab", "Icon/{0}.png"}, tags, r);
        if (r.mask.size() != r.text.size()) std::abort();
    }
    WukRichText* rich = Graphic();
    rich->set_text(text);
    engine::Engine::Tick();
    return 0;
}
