#pragma once
// Device and push tokens identify a device to the push services; logs carry
// only their length and last four characters.

#include <string>
#include <string_view>

namespace vaskor::platform {

// "<empty>" or "len=64 ...ab12" (the whole token is never shown; a token of
// four characters or fewer shows none of them).
inline std::string TokenForLog(std::string_view token) {
    if (token.empty()) return "<empty>";
    std::string out = "len=" + std::to_string(token.size());
    if (token.size() > 4) out += " ..." + std::string(token.substr(token.size() - 4));
    return out;
}

}  // namespace vaskor::platform
