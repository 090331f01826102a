#include "se_form.h"

namespace quil {

std::string SeImperfectForm(std::string_view RaForm) {
    // What follows "ra" in each person, longest first: -ramos must not be read as -ras.
    // "se" takes the place of "ra" and the rest stays: -semos, -seis, -ses, -sen, -se.
    static constexpr std::string_view rest[] = {"mos", "is", "s", "n", ""};
    for (std::string_view r : rest) {
        std::size_t tail = 2 + r.size();
        if (RaForm.size() <= tail || !RaForm.ends_with(r) ||
            RaForm.substr(RaForm.size() - tail, 2) != "ra") {
            continue;
        }
        std::string_view before = RaForm.substr(0, RaForm.size() - tail);
        // The vowel of -ara and -iera, with or without its accent.
        if (!(before.ends_with("a") || before.ends_with("e") || before.ends_with("á") ||
              before.ends_with("é"))) {
            return std::string();
        }
        return std::string(before) + "se" + std::string(r);
    }
    return std::string();
}

} // namespace quil
