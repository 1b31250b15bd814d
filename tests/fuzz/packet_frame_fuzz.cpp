// libFuzzer target: any byte stream through the receive side of the game
// connection, cut into two reads at a point the input chooses. Built by
// scripts/fuzz.sh, not by the main build.

#include <cstddef>
#include <cstdint>
#include <span>

#include "net/PacketFrame.h"

namespace {
class Sink final : public vaskor::net::FrameSink {
public:
    size_t total = 0;
    void OnHeader(std::string_view text, int32_t length) override { total += text.size() + (length > 0 ? 1 : 0); }
    void OnBadHeader(std::string_view text) override { total += text.size(); }
    void OnMessage(std::string_view text) override { total += text.size(); }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t cut = data[0] % size;
    std::span<const uint8_t> bytes(data + 1, size - 1);
    vaskor::net::NetSettings settings;
    settings.maxBodyLength = 1 << 16;
    settings.maxInflatedLength = 1 << 20;
    vaskor::net::FrameParser parser(settings);
    Sink sink;
    const size_t first = cut < bytes.size() ? cut : bytes.size();
    if (parser.Feed(bytes.first(first), sink)) parser.Feed(bytes.subspan(first), sink);
    (void)parser.Wanted();
    return 0;
}
