// Any bytes as a conjugation file, and the first bytes choosing the verb: every cell of
// the table through Conjugate, DisplayForm and FormColor must not fail.
#include "conjugate.h"
#include "display.h"
#include "grammar.h"
#include "table.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Two bytes choose the verb, the model and the options; an input of exactly two leaves an
    // empty file text, which is still run.
    if (size < 2) {
        return 0;
    }
    // Static, so both tables are built once and not again for each input.
    static const quil::TVerb verbs[] = {
        {"hablar", "", 'R'}, {"buscar", "", 's'}, {"pagar", "", 's'},    {"lanzar", "", 's'},
        {"actuar", "", 's'}, {"pensar", "", 'I'}, {"explicar", "", 'S'}, {"ñar", "", 's'},
        {"ar", "", 'R'},     {"a", "", 's'},      {"", "", '?'},
    };
    static const quil::TVerb models[] = {
        {"amar", "", 'T'},      {"explicar", "", 'S'}, {"obligar", "", 'S'}, {"comenzar", "", '?'},
        {"continuar", "", '?'}, {"pensar", "", 'I'},   {"", "", '?'},        {"ñ", "", '?'}};
    const quil::TVerb& verb = verbs[data[0] % std::size(verbs)];
    const quil::TVerb& model = models[data[1] % std::size(models)];
    std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
    quil::IniFile ini = quil::IniFile::FromText(text);
    quil::TTableOptions options;
    // The bytes that chose the entries also hold the options: 0x4D is 77, and 77 % 11 = 0 picks
    // hablar with Sep set and Sep2 clear. The eight models use only the low three bits of data[1],
    // so its option bits do not affect the model.
    options.Sep = data[0] & 0x40;
    options.Sep2 = data[0] & 0x80;
    options.UseImpPron = data[1] & 0x40;
    options.ColorSame = data[1] & 0x80;
    for (const quil::TForm form : quil::AllForms) {
        for (const quil::TGender gender : quil::AllGenders) {
            for (const quil::TConjCell& cell :
                 quil::ConjTableCells(verb, model, form, gender, options, ini)) {
                quil::StripMarkers(cell.Raw);
            }
        }
    }
    return 0;
}
