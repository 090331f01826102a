// quillora-cli check: every breach of the data formats, with file and line.
#include "commands.h"
#include "conj_file.h"
#include "data_file.h"
#include "datacheck.h"
#include "verbs.h"

#include <ostream>
#include <set>
#include <string>

namespace quil::cli {
namespace {

struct CheckArgs {};

int RunCheck(const CheckArgs&, const std::filesystem::path& data, std::ostream& out,
             std::ostream&) {
    std::size_t found = CheckData(
        PathToUtf8(data), [&out](const TDataIssue& issue) { out << FormatIssue(issue) << "\n"; });
    // Returning here keeps ReadVerbs and the closing summary for data without issues; the 1
    // becomes the exit code.
    if (found > 0) {
        out << found << " problem" << (found == 1 ? "" : "s") << " found\n";
        return 1;
    }
    TVerbs verbs;
    int count = 0;
    ReadVerbs(data, verbs, count);
    // Verbs that share a model add its name once, so the size counts distinct models, not verbs:
    // three verbs with two models between them give 2.
    std::set<std::string> models;
    for (int k = 0; k < count; ++k) {
        models.insert(GetModelVerb(verbs, count, verbs[k]).Infinitive);
    }
    out << "data clean: " << count << " verbs, " << models.size() << " conjugation files and "
        << HelpFileNames.size() << " help texts checked\n";
    return 0;
}

} // namespace

// RunCheck's parameters make Add pass it the data folder but no input stream. ReadsData keeps its
// default of true, so RunChosen finds that folder first.
void AddCheck(TCommandLine& commandLine) {
    commandLine.Add<CheckArgs>(
        {.Name = "check",
         .Help = "Check the data and report every breach of its formats with file and line;\n"
                 "the exit code is 1 when there is one.",
         .Synopsis = {"[--data DIR]"},
         .WrongArguments = "check takes no verb"},
        RunCheck);
}

} // namespace quil::cli
