/*
 * Opens the history for reading, then prints one of three things: the report of a check, the log
 * as CSV, or a summary. The result of opening is settled first, and the code after the switch runs
 * only for a history that opened well. Results go to the output stream and refusals to the error
 * stream. The exit code also tells whether the output could be written.
 */
#include "history_cmd.h"

#include "data_file.h"
#include "history.h"

#include <cmath>
#include <ostream>

namespace quil {
namespace {

// Rounds to the nearest whole percent, halves upward: 0.875 gives 88%.
std::string Percent(double r) {
    return std::to_string(static_cast<int>(std::lround(r * 100))) + "%";
}

std::string Plural(std::int64_t n, const char* word) {
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

} // namespace

int RunHistory(const THistoryArgs& args, std::ostream& out, std::ostream& err) {
    THistory history(args.HistoryFile);
    const std::string file = PathToUtf8(args.HistoryFile);
    switch (history.OpenToRead()) {
    case THistoryRead::Ok:
        break;
    case THistoryRead::Missing:
        // No history is not an error. With CSV asked for, the output is left to WriteCsv, so that
        // no sentence gets into the data.
        if (args.Csv) {
            history.WriteCsv(out);
        } else {
            out << "No history yet: quillora-cli drill --history starts one in " << file << "\n";
        }
        return 0;
    case THistoryRead::Damaged:
        err << "quillora-cli: the history file " << file << " is damaged (" << history.Why()
            << "); the next drill with --history keeps it aside and starts a new one\n";
        return 1;
    case THistoryRead::NotOurs:
        err << "quillora-cli: " << file << " is not a Quillora history\n";
        return 1;
    case THistoryRead::Newer:
        err << "quillora-cli: the history file " << file
            << " was written by a newer version of Quillora\n";
        return 1;
    case THistoryRead::Unreadable:
        err << "quillora-cli: the history file " << file << " cannot be read (" << history.Why()
            << ")\n";
        return 1;
    }
    // Without a start day the limit is SinceEver; the check below does not use it.
    const TMillis since = args.Since.value_or(SinceEver);
    if (args.Check) {
        const THistoryCheck check = history.Check();
        out << file << ": " << check.Report << "\n";
        return check.Ok ? 0 : 1;
    }
    if (args.Csv) {
        history.WriteCsv(out, since);
        out.flush();
        return out ? 0 : 1;
    }
    const THistorySummary sum = history.Summary(args.Now, since);
    const std::string during = args.Since ? " since " + args.SinceText : "";
    out << "History: " << file << "\n";
    out << "Answers" << during << ": " << sum.Answers << " on " << Plural(sum.Days, "day") << "\n";
    out << "Forms asked" << during << ": " << sum.FormsSeen << "\n";
    out << "Due now: " << sum.DueNow << "\n";
    if (!sum.Weakest.empty()) {
        out << "Weakest forms, with the chance of recalling them now:\n";
        for (const THistorySummary::TWeak& w : sum.Weakest) {
            const std::string p = Percent(w.Retrievability);
            // Right-aligns the percentages in six columns: "7%" gets 4 spaces, "100%" gets 2. The
            // min keeps the unsigned subtraction from wrapping and leaves at least one space.
            out << std::string(6 - std::min<std::size_t>(p.size(), 5), ' ') << p << "  "
                << ItemText(w.Item) << "\n";
        }
    }
    out.flush();
    return out ? 0 : 1;
}

} // namespace quil
