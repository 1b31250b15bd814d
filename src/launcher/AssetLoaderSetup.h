#pragma once
// The environment step's asset-loader part: the loader component on the
// launcher's object (initialised again after a Reset, never added twice),
// installed as the launcher panels' template loader, so that panels are
// loaded as copies through the loader and handed back to it when closed.

namespace engine {
class GameObject;
}

namespace vaskor::content {
class GameLoader;
}

namespace vaskor::launcher {

// Adds (or re-initialises) the loader on `owner` and installs the panel
// template loader. Before that, when no current manifest has been published
// yet (the hot update normally chooses it first), the persistent manifest,
// else the package's, becomes the current one so that bundles can be found.
content::GameLoader* SetupAssetLoader(engine::GameObject* owner);

// Panels load as copies through GameLoader::Instance() and are handed back to it.
void InstallPanelTemplateLoader();

}  // namespace vaskor::launcher
