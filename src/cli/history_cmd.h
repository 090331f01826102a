// quillora-cli history: the summary of the history, the log as CSV, or a check of its file.
#pragma once

#include "recall.h"

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

namespace quil {

struct THistoryArgs {
    bool Csv = false;
    bool Check = false;
    std::optional<TMillis> Since; // the start of a local day (ParseLocalDate)
    std::string SinceText;        // as given, for the summary's words
    std::filesystem::path HistoryFile;
    TMillis Now = 0;
};

// Reads the history without changing it or making a file. Returns the exit code: 1 when
// the file is damaged, not a history, or cannot be read.
int RunHistory(const THistoryArgs& args, std::ostream& out, std::ostream& err);

} // namespace quil
