/*
 * Settles the command line, the display, the program's names and icon, and the data folder around
 * the making of the application object. AnswerCommandLine and RefuseWithoutDisplay work on the raw
 * arguments, so they can run before that object exists; CheckCommandLine takes the arguments that
 * are left after it has removed Qt's own. These three give nullopt to go on, or an exit code to
 * stop with. FindDataFolder needs the application object for the program's folder and stores its
 * result in found, which DataFolder hands out from then on.
 */
#include "startup.h"

#include "build_info.h"
#include "data_folder.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace quil::ui {
namespace {

// Called for the short-lived object that answers --version as well as for the real application, so
// both show the same name and version.
void SetNames() {
    QCoreApplication::setApplicationName("Quillora");
    QCoreApplication::setApplicationVersion(ProgramVersion);
}

void Describe(QCommandLineParser& parser) {
    parser.setApplicationDescription(
        "Quillora, a trainer for the conjugation of Spanish verbs in -ar.\n\n"
        "It reads its data (verbs.txt, the folder verbs, help.txt and conj.txt) from the\n"
        "folder it is started in when that holds verbs.txt, else from $XDG_DATA_HOME/quillora\n"
        "when that holds verbs.txt, else from the data installed with the program.");
    parser.addHelpOption();
    parser.addVersionOption();
}

// UTF-16 lets path convert to the system's own encoding; a narrow string would be read in the code
// page on Windows.
std::filesystem::path PathOf(const QString& s) {
    return std::filesystem::path(s.toStdU16String());
}

// What the start-up search found; nothing until it ran.
std::optional<TDataFolder> found;

} // namespace

std::optional<int> AnswerCommandLine(int& argc, char** argv) {
    QStringList arguments;
    // Starts at 0, since parse takes the first entry for the program's name and skips it.
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    QCommandLineParser parser;
    Describe(parser);
    // Qt's own options (-platform, -style, ...) are unknown here; they matter only once
    // the application object is made, and CheckCommandLine then sees the rest.
    parser.parse(arguments);
    const bool version = parser.isSet("version");
    const bool help = parser.isSet("help");
    const bool helpAll = parser.isSet("help-all");
    if (!version && !help && !helpAll) {
        return std::nullopt;
    }
    // Needs no display, unlike QApplication. It is made only when there is something to answer, so
    // otherwise argc and argv reach the real application untouched.
    QCoreApplication core(argc, argv);
    SetNames();
    if (helpAll) {
        parser.process(core); // prints Qt's options too, and exits
    } else if (help) {
        // Ends the process, as showVersion below does, so no exit code is returned here. With both
        // --help and --version given, the help wins.
        parser.showHelp(0);
    }
    parser.showVersion();
}

bool DisplayMissing(const QString& platform, const QString& display,
                    const QString& waylandDisplay) {
    if (platform.isEmpty()) {
        // Either display is enough here: an empty DISPLAY with WAYLAND_DISPLAY set to wayland-0
        // gives false.
        return display.isEmpty() && waylandDisplay.isEmpty();
    }
    // Any other platform asked for (offscreen, Wayland's default socket, ...) is the
    // caller's to know.
    return platform == "xcb" && display.isEmpty();
}

std::optional<int> RefuseWithoutDisplay(int argc, char** argv) {
    QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    // The command line overrides the environment, and the last -platform wins. One at the very
    // end, with no value after it, changes nothing.
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if ((arg == "-platform" || arg == "--platform") && i + 1 < argc) {
            platform = QString::fromLocal8Bit(argv[i + 1]);
        }
    }
    if (!DisplayMissing(platform, qEnvironmentVariable("DISPLAY"),
                        qEnvironmentVariable("WAYLAND_DISPLAY"))) {
        return std::nullopt;
    }
    std::fprintf(stderr, "Quillora found no display to show its window on: start it in a desktop "
                         "session, or set DISPLAY (X11) or WAYLAND_DISPLAY (Wayland).\n");
    return 1;
}

std::optional<int> CheckCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    Describe(parser);
    if (!parser.parse(arguments)) {
        std::fprintf(stderr, "%s\n", qPrintable(parser.errorText()));
        return 1;
    }
    if (!parser.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "Quillora takes no arguments: %s\n",
                     qPrintable(parser.positionalArguments().join(' ')));
        return 1;
    }
    return std::nullopt;
}

QIcon ProgramIcon() {
    // Every size built in.
    QIcon icon;
    // The macro expands to a list of sizes; a size of 32 would load :/icons/quillora-32.png.
    for (int size : {QUIL_WINDOW_ICON_SIZES}) {
        icon.addFile(QString(":/icons/quillora-%1.png").arg(size), QSize(size, size));
    }
    return icon;
}

void SetUpApplication(QApplication& app) {
    SetNames();
    // Ties the windows to the installed desktop entry, so that taskbars group them
    // under its name and icon.
    QGuiApplication::setDesktopFileName(AppId);
    app.setWindowIcon(ProgramIcon());
}

void FindDataFolder() {
    // With the error code, a working directory that no longer exists gives an empty path instead
    // of an exception.
    std::error_code ec;
    found = quil::FindDataFolder(
        std::filesystem::current_path(ec),
        DataFolderFallbacks(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"),
                            PathOf(QCoreApplication::applicationDirPath()), BinToData));
}

TDataFolder DataFolder() {
    if (found) {
        return *found;
    }
    // This answer is not stored in found, so a later FindDataFolder still decides.
    std::error_code ec;
    const std::filesystem::path here = std::filesystem::current_path(ec);
    return {here, DataFolderSearch(here, {})};
}

} // namespace quil::ui
