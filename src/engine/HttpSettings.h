#pragma once
// Process-wide settings of the HTTP client, as the launcher sets them once
// at start-up: connections per host, Nagle's delay, the expect-100-continue
// handshake. The HTTP exchanges read them when they open a connection.
//
// There is deliberately no switch for certificate checks here: TLS peer and
// host verification (and revocation checking where the TLS library does it)
// stay at the client library's secure defaults.

#include <atomic>
#include <string_view>

namespace engine {

struct HttpSettings {
    static inline std::atomic<int> maxConnectionsPerHost{2};
    static inline std::atomic<bool> useNagleAlgorithm{true};
    static inline std::atomic<bool> expect100Continue{true};
};

// The protocols a request may be redirected to. A request that starts on
// https follows https redirects only: content is trusted for coming over a
// verified connection, and a redirect to plain http would drop that without
// a word. A plain http request may move to either.
inline const char* RedirectProtocolsFor(std::string_view url) {
    constexpr std::string_view secure = "https://";
    if (url.size() < secure.size()) return "http,https";
    for (size_t i = 0; i < secure.size(); ++i) {
        char c = url[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != secure[i]) return "http,https";
    }
    return "https";
}

}  // namespace engine
