// The second imperfect subjunctive, in -se, derived from the -ra form.
#pragma once

#include <string>
#include <string_view>

namespace quil {

// The -se form of an imperfect subjunctive in -ra, the accent kept on its vowel:
// hablara > hablase, habláramos > hablásemos, estuvieran > estuviesen. Only the last
// word changes, so a whole answer ('ellos no hablaran') and a raw form with markers
// ('habl--áramos') work too. "" when the text does not end in a -ra form.
std::string SeImperfectForm(std::string_view RaForm);

} // namespace quil
