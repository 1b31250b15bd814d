#pragma once
// The content area's script registrars (handed to LuaBinder::AddRegistrar).

namespace engine::lua {
class Registry;
}

namespace vaskor::content {

// GameLanguage, SpriteLanguageManager, LanguageText.
void RegisterLanguageArea(engine::lua::Registry& r);

}  // namespace vaskor::content
