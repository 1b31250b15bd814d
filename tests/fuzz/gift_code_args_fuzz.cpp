// libFuzzer target: any text as the scripts' gift-code request: its fields
// read, the query built (each value percent-encoded, so the query has
// exactly its eight fields), enciphered and deciphered back. Built by
// scripts/fuzz.sh.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/CDKeySDKImpl.h"
#include "platform/GmtEnDeCrypt.h"

using namespace vaskor::platform;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const CDKeyArgs args = CDKeyArgs::FromJson(text);
    const std::string query = args.GetPostData();
    if (std::count(query.begin(), query.end(), '&') != 7 || std::count(query.begin(), query.end(), '=') != 8)
        std::abort();
    (void)args.MaskedPostData();
    const auto code = GmtEnDeCrypt::encrypt(query, "fuzz-cipher-key");
    if (!code) std::abort();
    const auto back = GmtEnDeCrypt::decrypt(*code, "fuzz-cipher-key");
    if (!back || *back != query) std::abort();
    return 0;
}
