// Checks of the shipped data: the catalogue, the conjugation files and the help texts,
// read as the program reads them, against their formats.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quil {

// The longest line, in characters, of the catalogue and the help texts: the help
// window shows such a line unwrapped, so the tables of the help texts keep their columns.
inline constexpr std::size_t MaxTextLineLength = 99;

// The help texts, read by the help window from the data folder.
inline constexpr std::array<const char*, 2> HelpFileNames = {"help.txt", "conj.txt"};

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

// The checks of a help text (bytes as read), after decoding by its byte-order mark as
// the help window does (UTF-8 without one, or UTF-16 LE or BE): valid UTF-8 or UTF-16,
// no control characters but the line ends (a NUL is one), no line longer than
// MaxTextLineLength characters.
std::vector<TDataIssue> CheckHelpText(const std::string& file, std::string_view bytes);
std::size_t CheckHelpText(const std::string& file, std::string_view bytes, const IssueSink& sink);

} // namespace quil
