// libFuzzer target: any text through the table-literal splitter scripts
// call; a malformed text or a repeated key is refused with
// std::invalid_argument (the binding reports it), nothing else may escape.
// Built by scripts/fuzz.sh.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "script/TableLiteralParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vaskor::script::TableLiteralParser p;
    try {
        (void)p.Parse(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const std::invalid_argument&) {
    }
    return 0;
}
