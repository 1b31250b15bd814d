// libFuzzer target: any text as the count string of each expandable list
// kind; a refused string throws ListError (the binding reports it), nothing
// else may escape, and what is read stays inside the record cap. Built by
// scripts/fuzz.sh.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "ui/lists/CountString.h"

using namespace vaskor::ui;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (CountGrammar g : {CountGrammar::Count, CountGrammar::KindCount, CountGrammar::MixedKinds, CountGrammar::Nested}) {
        try {
            const auto titles = ParseCountString("ShowList", text, g);
            int64_t records = 0;
            for (const auto& t : titles) {
                if (t.count < 0 || t.kind < 0) std::abort();
                records += 1 + int64_t{t.count};
                for (int sub : t.subCounts) {
                    if (sub < 0) std::abort();
                    records += 1 + int64_t{sub};
                }
            }
            if (records > kMaxCountStringRecords) std::abort();
        } catch (const ListError&) {
        }
    }
    return 0;
}
