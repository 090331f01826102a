// The warning of table and export for a conjugation file that gives nothing.
#pragma once

#include "ini_file.h"
#include "verbs.h"

#include <iosfwd>

namespace quil::cli {

// A conjugation file that gives nothing leaves its verbs' forms blank; say so, since a
// blank table with no word of why would pass for a verb without forms.
void WarnUnreadConjFile(const TVerb& model, const IniFile& ini, std::ostream& err);

} // namespace quil::cli
