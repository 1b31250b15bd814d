#pragma once
// One file download of an HttpListTask: where to fetch it from, where to put
// it and the MD5 it must have.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/http/Http.h"

namespace vaskor::net {

// How a cell of a list ended.
enum class FinishState : int32_t {
    None = 0,         // downloaded and verified
    ContentIsNull = 1,  // the exchange gave no content
    Md5Error = 2,     // not passed by the list: a rejected file is fetched again
};

std::string_view FinishStateName(FinishState s);

class HttpTaskCell {
public:
    std::string SavePath;
    std::vector<std::string> UrlList;
    int32_t RetryMax = 3;  // not used by the list (two attempts per URL)
    std::function<void(HttpTaskCell& cell, const HttpOutcome& http)> ErrorHandler;
    std::function<void(HttpTaskCell& cell, FinishState state)> FinishedHandler;
    // Expected MD5, 32 lower-case hexadecimal digits; empty: no check.
    std::string MD5;
    // The creator's own object (the hot update keeps the bundle's record here).
    std::any Param;
    bool NeedRemoteIP = false;
    // Set by the list when the cell's last exchange delivered the whole file
    // and its MD5 was not the expected one: the server's file does not match
    // the list it was named by (a retry over the network cannot mend that).
    bool Md5Mismatch = false;
};

using HttpTaskCellPtr = std::shared_ptr<HttpTaskCell>;

}  // namespace vaskor::net
