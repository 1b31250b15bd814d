#pragma once
// Process-wide settings of the HTTP client, as the launcher sets them once
// at start-up: connections per host, Nagle's delay, the expect-100-continue
// handshake. The HTTP exchanges read them when they open a connection.
//
// There is deliberately no switch for certificate checks here: TLS peer and
// host verification (and revocation checking where the TLS library does it)
// stay at the client library's secure defaults.

#include <atomic>

namespace engine {

struct HttpSettings {
    static inline std::atomic<int> maxConnectionsPerHost{2};
    static inline std::atomic<bool> useNagleAlgorithm{true};
    static inline std::atomic<bool> expect100Continue{true};
};

}  // namespace engine
