// The speech unit as quillora-cli loads it: only for the say command, so that the other
// commands start without Qt, espeak-ng and the sound libraries.
#pragma once

#include "say_entry.h"

#include <string>

namespace quil::cli {

// The say entry of the speech unit beside quillora-cli or installed with it; null, with
// why, when the unit cannot be loaded. The unit stays loaded to the end of the process.
QuilloraSayFunction LoadSayEntry(std::string& why);

} // namespace quil::cli
