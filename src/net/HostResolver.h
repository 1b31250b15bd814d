#pragma once
// Turns the host text of Connect into one address. Literal IPv4 and IPv6
// addresses never reach a resolver; names go to the resolver the connection
// was given (the system's by default), which blocks the calling thread.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vaskor::net {

struct IpAddress {
    enum class Family { V4, V6 };
    Family family = Family::V4;
    std::array<uint8_t, 16> bytes{};  // network order; V4 uses the first 4
    uint32_t scopeId = 0;             // V6 link-local scope

    std::string ToString() const;
    // A literal address ("127.0.0.1", "::1", "fe80::1%2"), or nothing.
    static std::optional<IpAddress> Parse(std::string_view text);
};

struct ResolveResult {
    std::optional<IpAddress> address;
    std::string error;  // set when there is no address
};

using HostResolver = std::function<ResolveResult(const std::string& host)>;

// The system's resolver: the first address of the answer, any family.
ResolveResult SystemResolve(const std::string& host);

}  // namespace vaskor::net
