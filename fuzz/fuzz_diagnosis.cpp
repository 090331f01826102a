// Any bytes as a verb's conjugation file and a typed answer: the diagnosis must not fail,
// whatever marks, separators or broken UTF-8 the forms and the answer hold.
#include "conjugate.h"
#include "diagnosis.h"
#include "fixture.h"
#include "ini_file.h"
#include "se_form.h"
#include "table.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// The regular pattern, as amar's file has it.
const quil::IniFile& Regular() {
    static const quil::IniFile ini = quil::IniFile::FromText(RegularConjText("am"));
    return ini;
}

} // namespace

// Input: a slot number and option byte, the verb's file, a NUL, the typed answer.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const auto& slots = quil::AllSlots();
    const quil::TSlot& slot = slots[data[0] % slots.size()];
    std::uint8_t options = data[1];
    std::string rest(reinterpret_cast<const char*>(data + 2), size - 2);
    std::size_t nul = rest.find('\0');
    std::string file = rest.substr(0, nul);
    std::string typed = nul == std::string::npos ? std::string() : rest.substr(nul + 1);

    quil::IniFile ini = quil::IniFile::FromText(file);
    const quil::TVerb verb{"jugar", "", (options & 1) ? 'I' : 's'};
    const quil::TVerb model{(options & 1) ? "jugar" : "obligar", "", 'I'};
    quil::TExerciseSettings o;
    o.UseImpPron = options & 2;
    o.NoInd = options & 4;
    o.NoAff = options & 8;
    const quil::TQuestionSlot q{
        slot, (options & 16) ? quil::TForm::Negative : quil::TForm::Affirmative,
        (options & 32) ? quil::TGender::Feminine : quil::TGender::Masculine};
    std::string expected =
        quil::StripMarkers(quil::Conjugate(verb, model, q, q.Form, *q.Gender, o.UseImpPron, ini));
    quil::TFinding f = quil::DiagnoseAnswer(verb, model, ini, Regular(), q, o, expected, typed);
    if ((f.Kind == quil::TFindingKind::None) != f.Text.empty()) {
        __builtin_trap();
    }
    quil::SurfaceFinding(typed, file);
    quil::SeImperfectForm(typed);
    return 0;
}
