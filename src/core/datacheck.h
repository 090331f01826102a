// Checks of the shipped data: the catalogue and the conjugation files, read as the
// program reads them, against their formats.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quil {

struct TDataIssue {
    std::string File; // relative to the data folder, e.g. "verbs/amar.ini"
    int Line = 0;     // 0 when the issue belongs to the file as a whole
    std::string Message;
};

std::string FormatIssue(const TDataIssue& issue);

// Receives each issue as it is found, so that a file of millions of bad lines is
// reported without being collected first.
using IssueSink = std::function<void(const TDataIssue&)>;

// Every breach found in the data folder `dir`; empty when the data are clean. A file
// that cannot be read is reported with its name and the reason, and the check goes on.
std::vector<TDataIssue> CheckData(const std::string& dir);
// The same, streamed; returns how many issues were found.
std::size_t CheckData(const std::string& dir, const IssueSink& sink);

// The checks of one conjugation file (text as read), for the given model name.
// Model files ("amar", "explicar", "obligar", "comenzar", "continuar") get the rules
// that let their forms be carried over to other verbs.
std::vector<TDataIssue> CheckConjText(const std::string& file, const std::string& text,
                                      const std::string& model);
std::size_t CheckConjText(const std::string& file, std::string_view text, const std::string& model,
                          const IssueSink& sink);

// The checks of a catalogue text.
std::vector<TDataIssue> CheckCatalogueText(const std::string& file, const std::string& text);
std::size_t CheckCatalogueText(const std::string& file, std::string_view text,
                               const IssueSink& sink);

// The two help files, shown by the help window.
inline constexpr const char* HelpFileNames[] = {"help.txt", "conj.txt"};

// The checks of a help file (bytes as read): every line with bytes the help window
// cannot show, after decoding by the byte-order mark (UTF-8, UTF-16 LE or BE).
std::vector<TDataIssue> CheckHelpText(const std::string& file, std::string_view bytes);
std::size_t CheckHelpText(const std::string& file, std::string_view bytes, const IssueSink& sink);

} // namespace quil
