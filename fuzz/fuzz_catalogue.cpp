// Any bytes as verbs.txt: reading, looking up and choosing models must not fail.
#include "conj_file.h"
#include "datacheck.h"
#include "verbs.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    quil::TVerbs verbs;
    int count = 0;
    quil::ReadVerbsText(text, verbs, count);
    // The trap turns a wrong count into a crash that libFuzzer reports, and it must come before
    // the loop, which indexes verbs up to count.
    if (count < 0 || count > quil::MaxVerbs) {
        __builtin_trap();
    }
    for (int k = 0; k < count; ++k) {
        // The results are dropped, since only a crash counts here.
        quil::TVerb model = quil::GetModelVerb(verbs, count, verbs[k]);
        quil::FindVerb(verbs[k].Infinitive, verbs, count);
        quil::IsSafeModelName(model.Infinitive);
    }
    quil::CheckCatalogueText("verbs.txt", text);
    return 0;
}
