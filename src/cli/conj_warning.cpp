/*
 * Prints one line naming the conjugation file and why it gave nothing, or no line when it loaded.
 */
#include "conj_warning.h"

#include "command_line.h"

#include <ostream>

namespace quil::cli {

void WarnUnreadConjFile(const TVerb& model, const IniFile& ini, std::ostream& err) {
    if (!ini.Loaded()) {
        err << Program << "warning: verbs/" << model.Infinitive << ".ini: " << ini.Read().Reason
            << "; its forms are left blank\n";
    }
}

} // namespace quil::cli
