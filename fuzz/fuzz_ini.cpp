// Any bytes as a conjugation file: the reader and the data checks must not fail.
#include "datacheck.h"
#include "ini_file.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    quil::IniFile ini = quil::IniFile::FromText(text);
    for (const auto& section : ini.Sections()) {
        for (const auto& entry : ini.Entries(section)) {
            ini.ReadString(section.Name, entry.Key, "");
        }
    }
    for (const char* model : {"amar", "explicar", "continuar", "pensar"}) {
        quil::CheckConjText("verbs/x.ini", text, model);
    }
    return 0;
}
