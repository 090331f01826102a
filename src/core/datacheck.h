// Checks of the shipped data: the catalogue, the conjugation files and the help texts,
// read as the program reads them, against their formats.
#pragma once

#include <array>
#include <cstddef>
#include <string>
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

// Every breach found in the data folder `dir`; empty when the data are clean.
std::vector<TDataIssue> CheckData(const std::string& dir);

// The checks of one conjugation file (text as read), for the given model name.
// Model files ("amar", "explicar", "obligar", "comenzar", "continuar") get the rules
// that let their forms be carried over to other verbs.
std::vector<TDataIssue> CheckConjText(const std::string& file, const std::string& text,
                                      const std::string& model);

// The checks of a catalogue text.
std::vector<TDataIssue> CheckCatalogueText(const std::string& file, const std::string& text);

// The checks of a help text: UTF-8 (a UTF-8 byte-order mark allowed), no control
// characters but the line ends, no line longer than MaxTextLineLength characters.
std::vector<TDataIssue> CheckHelpText(const std::string& file, const std::string& text);

} // namespace quil
