// quillora-cli drill: the exercise in a terminal or a pipe, one question a line, and with
// the history each answer remembered.
#pragma once

#include "cli_clock.h"
#include "exercise_settings.h"
#include "recall.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>

namespace quil {

struct TDrillArgs {
    int Questions = DefaultSettings.NQuestions; // below 10 raised to 10, as in the program
    bool Due = false;                           // the forms due now, then new ones (needs History)
    bool History = false;                       // store each answer
    std::optional<std::uint64_t> Seed;          // else the millisecond clock, as the program seeds
    std::filesystem::path HistoryFile;
    std::filesystem::path Data; // the data folder
    std::function<TMillis()> Now = CliNow;
    // Standard input and output are the same terminal: the learner's typing shows after a
    // prompt. Otherwise each answer read is written out after the prompt.
    bool OnScreen = false;
};

// Runs the drill on the catalogue of the data folder: questions to `out`, answers
// from `in` (a line each; an empty line skips the question), the score at the end or at
// the end of the input. Notices of the history go to `err`. Returns the exit code.
int RunDrill(const TDrillArgs& args, std::istream& in, std::ostream& out, std::ostream& err);

} // namespace quil
