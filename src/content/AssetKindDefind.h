/*
 * Gives the content kinds their exact text as compile-time constants, with no state or behaviour
 * behind them.
 */
#pragma once
// Names of the content kinds a bundle may belong to ("m_AssetKinds"). Besides
// these, a language name is a kind.

#include <string_view>

namespace vaskor::content {

struct AssetKindDefind {
    static constexpr std::string_view Non = "Non";
    static constexpr std::string_view Default = "Default";
    static constexpr std::string_view Launcher = "Launcher";
    static constexpr std::string_view ClearDefaultAndLauncher = "ClearDefaultAndLauncher";
    static constexpr std::string_view Lua32 = "Lua32";
    static constexpr std::string_view Lua64 = "Lua64";
    static constexpr std::string_view Static = "Static";
    // This kind is also the name of the install-time asset pack, and the kinds starting with
    // "Ondemand" serve as pack names too: the bundle manager looks for a stored pack request under
    // that text, so a changed spelling would no longer find the pack.
    static constexpr std::string_view InstallTime = "InstallTime";
    static constexpr std::string_view OndemandMap = "OndemandMap";
    static constexpr std::string_view OndemandFaction = "OndemandFaction";
    static constexpr std::string_view OndemandExplore = "OndemandExplore";
    static constexpr std::string_view OndemandExplore02 = "OndemandExplore02";
    static constexpr std::string_view OndemandExplore03 = "OndemandExplore03";
    static constexpr std::string_view OndemandZandor = "OndemandZandor";
    static constexpr std::string_view DownWhilePlaying = "DownWhilePlaying";
};

}  // namespace vaskor::content
