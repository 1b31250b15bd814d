/*
 * Converts addresses between text and IpAddress and asks the system resolver for names. Both Parse
 * and SystemResolve fill the same structure: bytes in network order, the family, and for IPv6 a
 * scope id.
 */
#include "net/HostResolver.h"

#include <arpa/inet.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstring>

namespace vaskor::net {

// The scope id is not printed: "fe80::1%2" comes back as "fe80::1".
std::string IpAddress::ToString() const {
    char buf[INET6_ADDRSTRLEN] = {};
    inet_ntop(family == Family::V4 ? AF_INET : AF_INET6, bytes.data(), buf, sizeof buf);
    return buf;
}

std::optional<IpAddress> IpAddress::Parse(std::string_view text) {
    if (text.empty() || text.size() > 64) return std::nullopt;
    std::string s(text);
    IpAddress a;
    // IPv4 is tried first, and success can return at once because V4 is the default family.
    if (inet_pton(AF_INET, s.c_str(), a.bytes.data()) == 1) return a;
    std::string scope;
    // inet_pton does not accept a scope suffix, so it is cut off first: "fe80::1%2" leaves
    // "fe80::1" and scope "2".
    if (auto pct = s.find('%'); pct != std::string::npos) {
        scope = s.substr(pct + 1);
        s.resize(pct);
    }
    if (inet_pton(AF_INET6, s.c_str(), a.bytes.data()) != 1) return std::nullopt;
    a.family = Family::V6;
    if (!scope.empty()) {
        char* end = nullptr;
        unsigned long n = std::strtoul(scope.c_str(), &end, 10);
        // A fully numeric scope is used as the interface index itself; other text is looked up as
        // an interface name, where index 0 means there is no such interface.
        if (end && *end == '\0') {
            a.scopeId = static_cast<uint32_t>(n);
        } else {
            a.scopeId = if_nametoindex(scope.c_str());
            if (a.scopeId == 0) return std::nullopt;
        }
    }
    return a;
}

ResolveResult SystemResolve(const std::string& host) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // Fixing the socket type keeps getaddrinfo from listing the same address once per type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    const int rc = getaddrinfo(host.c_str(), nullptr, &hints, &list);
    if (rc != 0) return {std::nullopt, std::string("cannot resolve ") + host + ": " + gai_strerror(rc)};
    ResolveResult r;
    for (addrinfo* ai = list; ai; ai = ai->ai_next) {
        IpAddress a;
        if (ai->ai_family == AF_INET) {
            std::memcpy(a.bytes.data(), &reinterpret_cast<sockaddr_in*>(ai->ai_addr)->sin_addr, 4);
        } else if (ai->ai_family == AF_INET6) {
            auto* s6 = reinterpret_cast<sockaddr_in6*>(ai->ai_addr);
            a.family = IpAddress::Family::V6;
            std::memcpy(a.bytes.data(), &s6->sin6_addr, 16);
            a.scopeId = s6->sin6_scope_id;
        } else {
            // Entries of other families are skipped, so a successful lookup can still end without
            // an address.
            continue;
        }
        r.address = a;
        break;
    }
    freeaddrinfo(list);
    if (!r.address) r.error = "no address for " + host;
    return r;
}

}  // namespace vaskor::net
