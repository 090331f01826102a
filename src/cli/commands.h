// The commands of quillora-cli, each in a file of its own that adds it to the command line:
// its name and usage, its options, and the function that runs it (table_command.cpp shows
// one). A new command is its file, listed in CMakeLists.txt, and its Add function declared
// and listed here.
#pragma once

#include "command_line.h"

namespace quil::cli {

void AddTable(TCommandLine& commandLine);
void AddExport(TCommandLine& commandLine);
void AddCheck(TCommandLine& commandLine);
void AddSay(TCommandLine& commandLine);
void AddDrill(TCommandLine& commandLine);
void AddHistory(TCommandLine& commandLine);

// In the order of the usage.
inline constexpr void (*Commands[])(TCommandLine&) = {AddTable, AddExport, AddCheck, AddSay,
                                                              AddDrill, AddHistory};

} // namespace quil::cli
