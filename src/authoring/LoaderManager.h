#pragma once
// The loader through which the editor asks for its templates and models by
// asset path. The editor has no asset source of its own: every load answers
// none, and each caller takes its failure path (the grid without a cell
// template builds nothing, the node manager falls back to a cube, a map
// object reports that its model cannot be loaded).

#include <string_view>

namespace vaskor::tools {

struct LoaderManager {
    template <class T>
    static T* Load(std::string_view /*path*/) {
        return nullptr;
    }
};

}  // namespace vaskor::tools
