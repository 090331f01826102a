// What the program does before its first window: the command line, its name and icon
// for the desktop, and the folder it reads its data from.
#pragma once

#include "data_folder.h"

#include <QIcon>
#include <QStringList>

#include <filesystem>
#include <optional>
#include <vector>

class QApplication;

namespace quil::ui {

// Answers --help and --version. It runs before the application object, so that both
// work without a display; gives the exit code when it has answered.
std::optional<int> AnswerCommandLine(int& argc, char** argv);

// Whether Qt would look for a display that the environment does not name: platform is the
// one asked for (-platform, else QT_QPA_PLATFORM; empty for Qt's own choice, X11 or
// Wayland), display and waylandDisplay are DISPLAY and WAYLAND_DISPLAY.
bool DisplayMissing(const QString& platform, const QString& display, const QString& waylandDisplay);

// Says in one line that no display was found and how to give one, before the application
// object would abort for want of it; gives the exit code when it has refused.
std::optional<int> RefuseWithoutDisplay(int argc, char** argv);

// Refuses what the command line holds beyond Qt's own options, which the application
// object has taken out; gives the exit code when it refused.
std::optional<int> CheckCommandLine(const QStringList& arguments);

// The version, the desktop entry the windows belong to, and the icon of every window.
void SetUpApplication(QApplication& app);

// The program's icon at every size it is drawn in.
QIcon ProgramIcon();

// The start-up's search for the data, by the core's one rule (FindDataFolder): the working
// directory when it holds verbs.txt, else the learner's own copy, else the data installed
// with the program. Nothing changes the working directory.
void FindDataFolder();

// The data folder the start-up search found, with the folders it looked in; before the
// search ran (a window made without the program's start-up) the working directory,
// searched alone.
TDataFolder DataFolder();

} // namespace quil::ui
