// Checks of the shipped data: the catalogue and the conjugation files, read as the
// program reads them, against their formats.
#pragma once

#include <string>
#include <vector>

namespace quil {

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

} // namespace quil
