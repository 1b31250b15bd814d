// libFuzzer target: any text as the host of a game-server Connect, through
// the literal-address reader; an address that reads must print to a text
// that reads back as the same address. Built by scripts/fuzz.sh.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "net/HostResolver.h"

using vaskor::net::IpAddress;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto a = IpAddress::Parse(text);
    if (!a) return 0;
    const auto again = IpAddress::Parse(a->ToString());
    if (!again || again->family != a->family || again->bytes != a->bytes) std::abort();
    return 0;
}
