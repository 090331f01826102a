// What a run leaves for the next one while "Remember my progress" is on: the exercise
// selection with its tenses and the number of questions, as the text entries of the
// settings file. The menu marks are the window's own; it keeps them by their names.
#pragma once

#include "exercise_settings.h"

#include <filesystem>
#include <map>
#include <string>

namespace quil {

inline constexpr const char* SettingsFileName = "quillora.conf";

// $XDG_CONFIG_HOME/quillora/quillora.conf, else ~/.config/quillora/quillora.conf; empty
// when neither variable is usable (a relative XDG_CONFIG_HOME is ignored, as the XDG rules
// say).
std::filesystem::path SettingsFile(const char* xdgConfigHome, const char* home);

// Key ("Exercise/Questions", "Exercise/Regular", "Tenses/indicative_present", ...) and text
// ("20", "true", "false").
using TSettingsEntries = std::map<std::string, std::string>;

// The selection, its tenses and the number of questions of these settings.
TSettingsEntries ExerciseEntries(const TExerciseSettings& Settings);

// Those three read back onto `Base`. A value missing or unreadable keeps Base's; a
// selection the dialog's OK would refuse is not taken (selection and tenses stay Base's);
// a number of questions below 10 is raised to 10, as the command raises it.
TExerciseSettings ExerciseFromEntries(const TSettingsEntries& Entries,
                                      const TExerciseSettings& Base = DefaultSettings);

} // namespace quil
