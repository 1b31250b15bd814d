#pragma once
// What an area of the client hands to the application that composes it.
//
// Each area (src/<area>/) has one entry file, <area>_module.h/.cpp, that
// answers its AreaModule: the function that makes its scene components
// creatable by class name, and its script registrar (lua_<area>.cpp), which
// describes the script-visible classes the area owns. The application lists
// the areas once, in layer order; nothing below it knows which areas exist.
//
//   // src/worldmap/worldmap_module.cpp
//   const script::AreaModule& Module() {
//       static const script::AreaModule m{"worldmap", &RegisterComponents, &RegisterWorldmapArea};
//       return m;
//   }

#include <string_view>

namespace engine::lua {
class Registry;
}

namespace vaskor::script {

struct AreaModule {
    std::string_view name;
    // Component classes the engine may create by their full class name (from
    // templates and scenes); null when the area has none.
    void (*registerComponents)() = nullptr;
    // The area's script registrar; null when scripts see nothing of it.
    void (*registerScripts)(engine::lua::Registry&) = nullptr;
};

}  // namespace vaskor::script
