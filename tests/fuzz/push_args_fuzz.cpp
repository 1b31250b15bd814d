// libFuzzer target: any text as each of the push service's messages to the
// push object (alias and tag results, notices, custom messages). A text
// that is not a JSON object throws std::runtime_error (the receiver logs
// it); anything else must not escape. Built by scripts/fuzz.sh.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "platform/JPushArgs.h"

using namespace vaskor::platform;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        (void)JPushAliasArgs::FromJson(text);
        (void)JPushTagArgs::FromJson(text);
        (void)JPushNotifyArgs::FromJson(text);
        (void)JPushMessageArgs::FromJson(text);
    } catch (const std::runtime_error&) {
    }
    return 0;
}
