#pragma once
// The dependency resolver of the virtual-file cache and the file sync: every
// bundle that the main bundle's manifest says a bundle depends on, directly
// or indirectly, as the asset-bundle manager has it loaded. Nothing while the
// manager has no manifest. One instance is shared by both (the application
// root makes it).

#include <string>
#include <vector>

#include "content/VFileCache.h"

namespace vaskor::content {

class ABDepReslover final : public IDepReslover {
public:
    std::vector<std::string> Resolver(const std::string& bundlePath) override;
};

}  // namespace vaskor::content
