#pragma once
// The named loaders of the scripts (and of a few client parts), by name.
// GetLoader makes a loader on first use of a name; ReleaseLoader resets it
// (handing back everything it holds) and forgets the name. A loader a script
// reset by itself stays in the map, dead, until released. Main thread only.

#include <memory>
#include <string>
#include <unordered_map>

#include "content/AssetsLoader.h"
#include "core/Singleton.h"

namespace vaskor::content {

class AssetsLoaderManager : public core::Singleton<AssetsLoaderManager> {
public:
    AssetsLoaderManager() { mLoaderMap.reserve(40); }

    std::shared_ptr<AssetsLoader> GetLoader(const std::string& name);
    bool HasLoader(const std::string& name) const { return mLoaderMap.count(name) > 0; }
    bool ReleaseLoader(const std::string& name);
    bool ReleaseLoader(const std::shared_ptr<AssetsLoader>& loader);
    void PrintInfo();
    // Releases every loader (tests, shutdown).
    void ReleaseAll();

private:
    std::unordered_map<std::string, std::shared_ptr<AssetsLoader>> mLoaderMap;
};

}  // namespace vaskor::content
