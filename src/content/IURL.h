#pragma once
// One file for the download workers: where it lives below a content-server
// base and its expected MD5. Workers read only these two; they never change
// after the file is made.

#include <string>

namespace vaskor::content {

class IURL {
public:
    virtual ~IURL() = default;
    // Below a content-server base, e.g. "android/<version>/AssetBundles/<bundle>".
    virtual const std::string& DownloadPath() const = 0;
    // Lower-case hexadecimal; empty means "do not check".
    virtual const std::string& Md5() const = 0;
};

}  // namespace vaskor::content
